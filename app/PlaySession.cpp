/*
 * Runs the state changes of one game. Construction claims the puzzle through progress, dealt or
 * resume restarts the history and the clock, settled and step advance the move count, and keep and
 * complete hand the game over to progress.
 */
#include "app/PlaySession.h"

#include "app/KeptBoard.h"

namespace tess {

PlaySession::PlaySession(PuzzleProgress& progress, const PuzzleSettings& puzzle, const QString& appDir,
                         const Clock& clock)
    : progress_(&progress), clock_(clock) {
    progress_->beginGame(puzzle, appDir);
}

void PlaySession::dealt(const PanelTable& blind, int joins) {
    joinCount_ = joins;
    // The history starts from board_ as it stands, so the dealt panels must be on the board before
    // this call.
    history_.reset(board_, blind, joinCount_);
    moves_ = 0;
    clock_.reset(0);
}

bool PlaySession::resume(const KeptGame& kept, const BoardGeometry& geo, PuzzleSettings& puzzle) {
    const std::optional<ResumedBoard> resumed = ResumeBoard(kept, geo, puzzle);
    if (!resumed) return false;
    NumberGroups(puzzle.ConnectTable, puzzle.Px, puzzle.Py);
    puzzle.BlindTable = resumed->blind;
    board_ = resumed->board;
    // Any group held in hand before the resume is dropped.
    held_ = HeldGroup();
    joinCount_ = resumed->joins;
    history_.reset(board_, resumed->blind, joinCount_);
    moves_ = kept.moves;
    clock_.reset(kept.elapsedMs);
    return true;
}

void PlaySession::settled(const PanelTable& blind, int joins, const BoardGeometry& geo) {
    joinCount_ = joins;
    // Only a step the history records counts as a move.
    if (history_.record(board_, blind, joinCount_, geo)) moves_ = NextMoveCount(moves_);
}

bool PlaySession::step(bool forward, PanelTable& blind) {
    if (!(forward ? history_.redo(board_, blind, joinCount_) : history_.undo(board_, blind, joinCount_)))
        return false;
    // Undo and redo advance the count the same way a settled move does.
    moves_ = NextMoveCount(moves_);
    return true;
}

void PlaySession::keep(const BoardGeometry& geo, const PuzzleSettings& puzzle, bool viewing) {
    // Nothing is kept before the game's first move.
    if (moves_ > 0) keepAtOnce(geo, puzzle, viewing);
}

void PlaySession::keepAtOnce(const BoardGeometry& geo, const PuzzleSettings& puzzle, bool viewing) {
    if (progress_->keepsGames())
        progress_->keep(KeepBoard(board_, geo, puzzle, viewing, moves_, clock_.elapsedMs()));
}

// A board complete as dealt was no game of the player's, and is not recorded.
void PlaySession::complete() {
    // The kept game is dropped even when no move was made.
    progress_->forgetGame();
    if (moves_ > 0) progress_->complete(clock_.elapsedMs(), moves_);
}

} // namespace tess
