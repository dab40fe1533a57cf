#pragma once

#include "document/PuzzleFormat.h"
#include "document/PuzzleSettings.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace tess::test {

// The bytes of a BMP file of one colour.
inline QByteArray BmpBytes(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "BMP");
    return bytes;
}

// The bytes of a puzzle file of these settings and picture bytes.
inline QByteArray PuzzleBytes(const QString& appDir, const PuzzleSettings& s, const QByteArray& picture) {
    const auto text = EncodeSettingsText(s, appDir, nullptr);
    return *EncodePuzzle(s, s.EditAllowed, *text, picture);
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tess::test
