#pragma once

#include "base/MessageCodes.h"
#include "base/PuzzleSettings.h"
#include "document/PlayRecords.h"

#include <QString>

namespace tess {

// The text and style a message key shows.
struct MessageText {
    QString text;
    int style = StyleOk;
    bool operator==(const MessageText&) const = default;
};

// The catalogue of every message the game shows, keyed by short names such as
// "Save" or "LoadErr". A stored text starts with one style character ("o", "i",
// "!", "?", and "c" for a question answered yes, no or cancel) that is never
// shown; an unknown key is shown as itself with the
// warning icon. "Prop" describes the open puzzle.
MessageText LookUpMessage(const QString& key, const PuzzleSettings& settings);

// The lines プロパティ adds under the puzzle's: the game's time and moves,
// then the puzzle's best time, fewest moves and completions (dashes and 0
// before its first completion). Each line starts with a line break.
QString PlayLines(qint64 elapsedMs, int moves, const std::optional<PuzzleRecord>& record);
// A play time in hours, minutes and whole seconds, as PlayLines shows it.
QString PlayTimeText(qint64 ms);

// The title of every message box.
inline QString MessageTitle() {
    return QStringLiteral("TSN");
}

// Version text of the About box: major.minor(2 digits).revision(2 digits).
QString VersionText(int major, int minor, int revision);
// This program's version in that form, from the project's version.
QString ProgramVersion();

// The one way a message box reaches the screen, so that tests can answer boxes
// and read what would have been shown.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Shows text with a style code under title; returns the answer code, or 0
    // when no box could be shown.
    virtual int show(const QString& text, int style, const QString& title) = 0;
};

} // namespace tess
