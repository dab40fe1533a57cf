#pragma once

// Small file and picture helpers shared by the document tests.

#include "tests/support/PuzzleFiles.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtTest>

namespace tess::testing {

inline QByteArray ReadAll(const QString& path) {
    return test::ReadFile(path);
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QVERIFY(test::WriteFile(path, bytes));
}

// A small picture with structure in it, so that a wrong decode shows.
inline QImage TestImage(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, (x ^ y) & 0xFF));
    return img;
}

// The picture as a file of the given format ("JPEG", "BMP", "PNG").
inline QByteArray Encoded(const QImage& img, const char* format) {
    return test::PictureBytes(img, format);
}

} // namespace tess::testing
