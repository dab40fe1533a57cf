#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tess {

// Conversion between the program's text and code page 932 (the Japanese
// Windows variant of Shift_JIS), the encoding of a puzzle file's settings text.
// Both directions refuse rather than guess: a character code page 932 cannot
// hold, or a byte sequence that is not code page 932, gives no result, so that
// a saved message is never quietly changed and a damaged file is noticed.
std::optional<QByteArray> EncodeCp932(const QString& text);
std::optional<QString> DecodeCp932(const QByteArray& bytes);

} // namespace tess
