#include "board/MoveHistory.h"

namespace tess {

void MoveHistory::reset(const Board& board, const PanelTable& blind, int joinCount) {
    steps_.clear();
    done_ = 0;
    settled_ = board;
    settledBlind_ = blind;
    settledJoins_ = joinCount;
}

bool MoveHistory::record(const Board& board, const PanelTable& blind, int joinCount) {
    Step step;
    for (int row = Board::kLow; row <= Board::kHigh; ++row)
        for (int col = Board::kLow; col <= Board::kHigh; ++col)
            if (!(board(row, col) == settled_(row, col)))
                step.cells.push_back(
                    CellChange{std::int16_t(row), std::int16_t(col), settled_(row, col), board(row, col)});
    for (int row = PanelTable::kLow; row <= PanelTable::kHigh; ++row)
        for (int col = PanelTable::kLow; col <= PanelTable::kHigh; ++col)
            if (blind(row, col) != settledBlind_(row, col))
                step.blind.push_back(BlindChange{std::int16_t(row), std::int16_t(col),
                                                 settledBlind_(row, col), blind(row, col)});
    if (step.cells.empty() && step.blind.empty()) return false;
    step.joinsBefore = settledJoins_;
    step.joinsAfter = joinCount;

    for (const CellChange& c : step.cells)
        settled_(c.row, c.col) = c.after;
    settledBlind_ = blind;
    settledJoins_ = joinCount;
    steps_.resize(done_);
    if (steps_.size() == kMaxSteps) steps_.erase(steps_.begin());
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    return true;
}

bool MoveHistory::undo(Board& board, PanelTable& blind, int& joinCount) {
    if (!canUndo()) return false;
    --done_;
    apply(steps_[done_], false, board, blind, joinCount);
    return true;
}

bool MoveHistory::redo(Board& board, PanelTable& blind, int& joinCount) {
    if (!canRedo()) return false;
    apply(steps_[done_], true, board, blind, joinCount);
    ++done_;
    return true;
}

void MoveHistory::apply(const Step& step, bool forward, Board& board, PanelTable& blind, int& joinCount) {
    for (const CellChange& c : step.cells) {
        const BoardCell& value = forward ? c.after : c.before;
        board(c.row, c.col) = value;
        settled_(c.row, c.col) = value;
    }
    for (const BlindChange& b : step.blind) {
        const std::int16_t value = forward ? b.after : b.before;
        blind(b.row, b.col) = value;
        settledBlind_(b.row, b.col) = value;
    }
    joinCount = forward ? step.joinsAfter : step.joinsBefore;
    settledJoins_ = joinCount;
}

} // namespace tess
