#pragma once

#include "base/PuzzleSettings.h"
#include "base/SystemNames.h"
#include "document/PuzzleFormat.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <fcntl.h>
#include <unistd.h>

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

// The bytes of a GIF file of one colour: a two-colour palette and every
// pixel written as its own LZW code, with a clear code after each pair so
// that the codes stay three bits wide. Its logical screen is the frame's size
// unless another is given.
inline QByteArray GifBytes(int w, int h, QColor c, QSize screen = QSize()) {
    QByteArray gif("GIF89a");
    const auto word = [&](int v) { gif += char(v & 0xFF), gif += char(v >> 8); };
    word(screen.isValid() ? screen.width() : w);
    word(screen.isValid() ? screen.height() : h);
    gif += char(0x80), gif += char(0), gif += char(0);
    gif += char(c.red()), gif += char(c.green()), gif += char(c.blue());
    gif += char(0), gif += char(0), gif += char(0);
    gif += char(0x2C);
    word(0);
    word(0);
    word(w);
    word(h);
    gif += char(0);
    gif += char(2); // the smallest code size: clear is 4, end is 5
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            codes += char(bits & 0xFF);
    };
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0) put(4);
        put(0);
    }
    put(5);
    if (count > 0) codes += char(bits & 0xFF);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    gif += char(0);
    gif += char(0x3B);
    return gif;
}

// The bytes of a picture file in a format Qt writes ("PNG", "JPEG", "BMP"),
// of a picture or of one colour.
inline QByteArray PictureBytes(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

inline QByteArray PictureBytes(int w, int h, QColor c, const char* format) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return PictureBytes(img, format);
}

// The bytes of a puzzle file of these settings and picture bytes.
inline QByteArray PuzzleBytes(const QString& appDir, const PuzzleSettings& s, const QByteArray& picture) {
    const auto text = EncodeSettingsText(s, appDir, nullptr);
    return *EncodePuzzle(s, s.EditAllowed, *text, picture);
}

// The file at path opened as QFile would open it, by the path's own bytes
// (see base/SystemNames.h), so that a name that is not text is that file.
inline bool OpenByName(QFile& f, const QString& path, QIODevice::OpenMode mode) {
    const int flags = mode & QIODevice::WriteOnly ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    const int fd = ::open(SystemName(path).constData(), flags | O_CLOEXEC, 0666);
    if (fd >= 0 && f.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
    if (fd >= 0) ::close(fd);
    return false;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f;
    return OpenByName(f, path, QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile f;
    return OpenByName(f, path, QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tess::test
