#pragma once

#include "base/RegularFile.h"

#include <QString>

// Media files as a puzzle names them: the stored form of their paths and
// where a stored path leads. Pictures, tunes and sounds are ordinary files; a
// device, a pipe or a folder named as one reads as a missing file, so that
// neither an endless read nor a blocking open can stall the game.
//
// appDir, wherever it appears, is the program folder with a trailing "/".
namespace tess {

// Media paths below the program folder are stored as "#" and the rest of the
// path with "\" separators, so that a moved program folder still finds them.
QString ToStoredPath(const QString& path, const QString& appDir);

// Whether a puzzle file can name a media file at path: its stored form must be
// one line of code page 932 text that leads back to the same file, so no line
// break anywhere, and no "\" in a name below the program folder, where "\"
// stands between folders.
bool StorableMediaPath(const QString& path, const QString& appDir);

// Where a stored path leads. A "#" path names a file below the program
// folder: one whose normalised form climbs out of it names nothing there, and
// its folders and file are found whatever their letter case, since puzzles
// were written where case does not matter.
enum class MediaState { Found, Missing, NotRegular, OutsideProgramFolder };
struct MediaLookup {
    QString path;
    MediaState state = MediaState::Missing;
};
MediaLookup LookUpStoredPath(const QString& stored, const QString& appDir);

// The path a stored path names, whether or not a file is there.
QString ResolveStoredPath(const QString& stored, const QString& appDir);
// As ResolveStoredPath, but empty unless a regular file is there: a puzzle
// whose media file went missing (or names something that is not a file)
// loads without it.
QString FromStoredPath(const QString& stored, const QString& appDir);

// Why a stored path reads as missing, in English, for the tsn tool; empty
// when a regular file is there or nothing is named.
QString MediaProblem(const MediaLookup& lookup);

} // namespace tess
