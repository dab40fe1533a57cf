#pragma once

#include "base/PuzzleSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// The settings text of a puzzle file: its key lines, their value forms, the
// two tables and the completion message, as text and in code page 932.
// docs/file-format.md describes the same for other tools.
//
// appDir, wherever it appears, is the program folder with a trailing "/".
namespace tess {

// The two table forms of the settings text.
QString BlindList(const PuzzleSettings& settings);
QString ConnectString(const PuzzleSettings& settings);

// The longest completion message a puzzle may carry, in bytes of code page
// 932: far beyond any real message, and short enough that the message editor
// and the drawing of the message stay quick. A file with a longer one is
// refused, and nothing writes one.
constexpr qsizetype kMaxMessageBytes = 65536;

// The message's length as a puzzle file stores it, in bytes of code page 932,
// or -1 when the message holds a character code page 932 cannot hold.
qsizetype StoredMessageBytes(const QString& message);

// The settings text exactly as a puzzle file stores it, as text, and encoded
// in code page 932. The encoding fails when the text holds a character code
// page 932 cannot hold, when a media path cannot be stored (see
// StorableMediaPath) or when the message is longer than kMaxMessageBytes;
// reason, when given, then says which.
QString SettingsText(const PuzzleSettings& settings, const QString& appDir);
std::optional<QByteArray> EncodeSettingsText(const PuzzleSettings& settings, const QString& appDir,
                                             QString* reason);

// Reads a restored settings block (the settings text in code page 932, with
// the zero padding of its last record) into settings, which already holds
// the grid: the key lines up to "TEXT", which keyLines receives in order, the
// message after it, and both tables. False with the reason when the text
// cannot be read; settings may then hold part of it.
bool DecodeSettingsText(QByteArray block, const QString& appDir, PuzzleSettings& settings,
                        QList<std::pair<QString, QString>>& keyLines, QString* reason);

} // namespace tess
