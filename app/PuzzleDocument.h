#pragma once

#include "app/PuzzleProgress.h"
#include "base/PuzzleSettings.h"
#include "document/PuzzleFile.h"
#include "document/ScratchPlace.h"

#include <QImage>
#include <QString>
#include <optional>

namespace tess {

// The open puzzle: its settings and picture, the file it came from or was
// last saved to, the scratch files that carry its picture to the next save,
// and what is remembered of it beyond the run (its kept game and record, in
// PuzzleProgress). Reading, importing and saving change it only once they
// have succeeded; the game shows the messages and deals.
class PuzzleDocument {
  public:
    // appDir is the program folder, with a trailing "/".
    explicit PuzzleDocument(const QString& appDir);

    const QString& appDir() const { return appDir_; }
    // The puzzle as it is played or edited.
    PuzzleSettings& puzzle() { return puzzle_; }
    const PuzzleSettings& puzzle() const { return puzzle_; }
    // The built-in picture until a puzzle or picture is read, as decoded to
    // be shown: a large photo may be decoded smaller than it is
    // (DecodePicture's shown bound).
    const QImage& picture() const;
    // The picture's own size, whatever size it was decoded at: the board is
    // laid out and the window fitted by it.
    QSize pictureSize() const;
    // The picture at its own size, decoded whole from its bytes the first
    // time a picture decoded smaller is shown at its own size (after the
    // clear, and under the message editor); it is the picture from then on.
    const QImage& wholePicture();
    // The picture to show at the board's scale: decoded again, larger, when
    // the shown bound has grown past it (a larger screen came).
    const QImage& shownPicture();
    // The puzzle file it came from or was last saved to; empty for a
    // picture not saved yet or the built-in picture.
    const QString& path() const { return path_; }
    PuzzleProgress& progress() { return progress_; }
    // The window's caption.
    QString caption() const;

    // The game's own scratch folder below Dat, claimed once at start.
    void claimScratch() { scratch_.claim(); }
    QString scratchDir() const { return scratch_.folder(); }
    QString pictureScratch() const { return scratch_.pictureScratch(); }
    // Where the scratch files went when Dat could not take them: the folder
    // left, why, and the new one.
    struct ScratchMove {
        QString left, why, now;
    };

    // Reads the puzzle file at path and, once the whole file has read, makes
    // it the open puzzle. The scratch files move aside once if Dat fails them.
    LoadedPuzzle load(const QString& path, std::optional<ScratchMove>* moved);
    // The picture at path as a new puzzle's picture. False when it could not
    // be read or copied; refusal names the message when the size rules
    // refuse it, and nothing has changed then.
    bool importPicture(const QString& path, QString* refusal, std::optional<ScratchMove>* moved);
    // Saves the puzzle as fileName; makeFlg false forbids editing.
    bool save(const QString& fileName, bool makeFlg);

  private:
    friend struct GameTestView;

    bool moveScratchAside(const QString& why, std::optional<ScratchMove>* moved);

    QString appDir_;
    PuzzleSettings puzzle_;
    // Null until it is first asked for or read: the built-in picture is drawn
    // only by a start that shows it, never by one that opens a puzzle.
    mutable QImage picture_;
    // For a picture decoded smaller than its own size: its key, own size
    // and bytes.
    qint64 shownKey_ = 0;
    QSize ownSize_;
    QByteArray pictureBytes_;
    void takePicture(const QImage& picture, QSize ownSize, const QByteArray& bytes);
    QString path_;
    ScratchPlace scratch_;
    PuzzleProgress progress_;
};

} // namespace tess
