#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace tess {

// Conversion between the program's text and code page 932 (the Japanese
// Windows variant of Shift_JIS), the encoding of a puzzle file's settings text.
// Both directions refuse rather than guess: a character code page 932 cannot
// hold, or a byte sequence that is not code page 932, gives no result, so that
// a saved message is never quietly changed and a damaged file is noticed.
// The single bytes 0x80, 0xA0, 0xFD, 0xFE and 0xFF read as Windows reads them
// (U+0080 and U+F8F0 to U+F8F3) and are written back the same.
std::optional<QByteArray> EncodeCp932(const QString& text);
std::optional<QString> DecodeCp932(const QByteArray& bytes);

// The text with each character that Japanese input methods here type under a
// code point code page 932 writes as another character (the wave dash 〜,
// which the code page keeps as the full-width tilde ～, and the like) put in
// the form the code page keeps. Every other character is left as it is, one
// for one, so places in the text stay where they were.
QString MendForCp932(const QString& text);

// Where in the text (start, length, in UTF-16 units) the characters are that
// code page 932 cannot hold at all, in order.
QList<QPair<int, int>> Cp932UnheldRanges(const QString& text);

} // namespace tess
