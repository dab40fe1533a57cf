#pragma once

#include "document/KeptGame.h"
#include "document/PlayRecords.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace tess {

// What the game remembers of the puzzle in play beyond this run: the game in
// progress and the puzzle's record, both found by the puzzle file's content,
// so that a copy of the file finds them too. A puzzle the editor has changed
// is no file's content: it has no key, and nothing is kept or recorded for it
// until a file is read again. Each side remembers nothing until it is given a
// folder.
class PuzzleProgress {
  public:
    void keepGamesIn(const QString& folder);
    void keepRecordsIn(const QString& folder);

    // The puzzle read from a file of this content is now in play.
    void setPuzzle(const QByteArray& contentKey);
    // The puzzle in play is no longer a file's content.
    void leavePuzzle();

    // A game handed to keep goes somewhere: games are kept, and the puzzle
    // in play is a file's.
    bool keepsGames() const { return kept_ && !key_.isEmpty(); }
    void keep(const KeptGame& game);
    // A completed puzzle has no game in progress.
    void forgetGame();
    std::optional<KeptGame> keptGame();

    std::optional<PuzzleRecord> record();
    void complete(qint64 elapsedMs, int moves);

  private:
    QByteArray key_;
    std::unique_ptr<KeptGames> kept_;
    std::unique_ptr<PuzzleRecords> records_;
};

} // namespace tess
