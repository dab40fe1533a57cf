#pragma once

#include "app/PlayClock.h"
#include "app/PuzzleProgress.h"
#include "base/Clock.h"
#include "base/PuzzleSettings.h"
#include "board/BoardModel.h"
#include "board/Geometry.h"
#include "board/MoveHistory.h"
#include "board/Play.h"

#include <optional>
#include <utility>
#include <vector>

namespace tess {

struct KeptGame;

// One game, from its deal or its resume to its end: the board in play, the
// group in hand, the joins, the moves and their history, the play time, and
// the keeping of the game and of its record. Every way into play makes a new
// session, which claims the puzzle's key as it is made, so that the keeping,
// the clock and the history come with each game and no way in can forget
// one of them.
class PlaySession {
  public:
    // A game on the puzzle as it stands, kept through progress.
    PlaySession(PuzzleProgress& progress, const PuzzleSettings& puzzle, const QString& appDir,
                const Clock& clock);

    Board& board() { return board_; }
    const Board& board() const { return board_; }
    HeldGroup& held() { return held_; }
    const HeldGroup& held() const { return held_; }
    int joinCount() const { return joinCount_; }
    int moves() const { return moves_; }
    qint64 playedMs() const { return clock_.elapsedMs(); }
    void setClockRunning(bool running) { clock_.setRunning(running); }
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // Another running game keeps this puzzle: this one is not kept.
    bool keptElsewhere() const { return progress_->keptElsewhere(); }
    // No claim could be made on this puzzle: this game is not kept either.
    bool claimImpossible() const { return progress_->claimImpossible(); }
    // The puzzle was saved: the game goes on under the saved file's key.
    void rekey(const PuzzleSettings& puzzle, const QString& appDir) { progress_->beginGame(puzzle, appDir); }

    // The deal is settled with this many joins: the history starts from it,
    // with no move and no time played.
    void dealt(const PanelTable& blind, int joins);
    // A kept game taken up on geo, laid out with the kept game's span: its
    // board, its blind panels as they were found, and the moves and time it
    // had. False, with nothing changed, when the kept game does not fit the
    // puzzle.
    bool resume(const KeptGame& kept, const BoardGeometry& geo, PuzzleSettings& puzzle);
    // A settled move of the player's with the joins it left: a step of the
    // history, and a move when it changed the board.
    void settled(const PanelTable& blind, int joins, const BoardGeometry& geo);
    // Takes a step back or forward; false when there is none. Each step is a
    // move of its own.
    bool step(bool forward, PanelTable& blind);
    // The cells the last step changed, (column, row).
    std::vector<std::pair<int, int>> changedCells() const { return history_.changedCells(); }

    // The kept game: from the deal's first move, or at once for a deal that
    // replaces the game in progress (最初から).
    void keep(const BoardGeometry& geo, const PuzzleSettings& puzzle, bool viewing);
    void keepAtOnce(const BoardGeometry& geo, const PuzzleSettings& puzzle, bool viewing);
    // The puzzle is complete: the game leaves the kept games, and a game the
    // player made a move in goes into the puzzle's record.
    void complete();

  private:
    friend struct GameTestView;

    PuzzleProgress* progress_;
    PlayClock clock_;
    Board board_;
    HeldGroup held_;
    int joinCount_ = 0;
    MoveHistory history_;
    int moves_ = 0;
};

} // namespace tess
