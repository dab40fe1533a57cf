#pragma once

#include "base/PuzzleSettings.h"
#include "base/ReplacingFile.h"
#include "document/PuzzleFormat.h"

#include <QImage>
#include <QSize>
#include <QString>

// The game's side of puzzle files: reading and saving them through the scratch
// files of the Dat folder below the program folder (or of the folder the game
// moves them to), where Dmy2.dat keeps the file bytes of the current puzzle
// picture for the next save and Dmy1.dat holds the settings text while a file
// is read or written.
//
// A load reads and checks the whole file before it changes anything; a save
// builds the whole file before it replaces the old one. The game's open
// puzzle (app/PuzzleDocument.h) takes a loaded puzzle, its picture and its
// content key only once the load is Ok, and reads again once its scratch
// files have moved when the failure was theirs (scratchFailed).
//
// appDir is the program folder with a trailing "/".
namespace tess {

// The scratch files in scratchDir, or in the Dat folder below appDir when
// scratchDir is empty. The game moves them to a private folder of its own
// when Dat cannot be written.
QString ScratchFolder(const QString& appDir, const QString& scratchDir = QString());
QString SettingsScratchPath(const QString& appDir, const QString& scratchDir = QString());
QString PictureScratchPath(const QString& appDir, const QString& scratchDir = QString());

// The key of a puzzle's content: the same bytes give the same key wherever
// the file lies, and any edit gives another. The game in play on a puzzle
// and the player's record of it are kept under this key.
QByteArray PuzzleContentKey(const QByteArray& fileBytes);

struct LoadedPuzzle {
    LoadStatus status = LoadStatus::LoadErr;
    // Why the load failed, in English, for logs and the tsn tool.
    QString reason;
    // The whole new puzzle: grid, flags, every setting and both tables.
    PuzzleSettings settings;
    // The picture as decoded to be shown (DecodePicture), its own size, and
    // the bytes it was decoded from, for decoding it whole when it is shown
    // at its own size.
    QImage picture;
    QSize pictureSize;
    QByteArray pictureBytes;
    // The key of the file's bytes (PuzzleContentKey), under which the game
    // in play on this puzzle is kept.
    QByteArray contentKey;
    // The failure was a scratch file's (a folder that cannot be written, a
    // full disk), not the puzzle's.
    bool scratchFailed = false;

    const char* messageKey() const { return MessageKey(status); }
};

// Reads the puzzle file at path into a new puzzle that starts from current
// (a key the file lacks keeps its current value). Only a regular file is
// read. On failure nothing outside the result has changed, and no settings
// text is left in Dat/Dmy1.dat. On success Dat/Dmy2.dat has been replaced by
// the puzzle's picture, or removed when the puzzle forbids editing.
LoadedPuzzle ReadPuzzleFile(const QString& path, const QString& appDir, const PuzzleSettings& current,
                            const QString& scratchDir = QString());

// Saves settings with the picture of Dat/Dmy2.dat as the puzzle file at path;
// makeFlg false saves it with editing forbidden. The old file at path is
// replaced only by a complete new one: on failure (no picture scratch, a
// message code page 932 cannot hold, a file that cannot be written) it is left
// as it was, and reason says why.
bool WritePuzzleFile(const QString& path, const PuzzleSettings& settings, bool makeFlg, const QString& appDir,
                     QString* reason, const QString& scratchDir = QString());

// A scratch copy that replaces the file at path only once it is whole: it is
// written beside the file first and put in its place by commit; one never
// committed is removed. It is not forced to the disk, since a copy a crash
// loses is made again by the next load, and forcing a large picture to the
// disk would stand between a load and its board.
class ScratchCopy {
  public:
    explicit ScratchCopy(const QString& path);
    bool write(const QByteArray& bytes, QString* reason);
    bool commit(QString* reason);

  private:
    QString path_;
    ReplacingFile file_;
};

// Writes and commits a scratch copy at once.
bool ReplaceScratchCopy(const QString& path, const QByteArray& bytes, QString* reason);

// The window caption of an open puzzle file: its name as shown and
// " - Tessarune".
QString DocumentCaption(const QString& path);

// Whether a picture of this size can become a puzzle: an empty string, or the
// key of the refusal message ("Bmp1" when one side is more than three times
// the other, else "Bmp2" when a side is below 32 pixels).
QString PictureRefusalKey(QSize size);

} // namespace tess
