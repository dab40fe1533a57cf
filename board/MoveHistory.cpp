/*
 * Keeps moves as differences against a private copy of the last settled position and replays them
 * in either direction. record compares the new position with that copy, stores what differs and
 * moves the copy forward. undo and redo write a step's before or after values into both the
 * caller's tables and the copy, so the next record compares against the position the caller
 * actually holds. done_ splits steps_ into applied steps below it and redoable steps from it on.
 */
#include "board/MoveHistory.h"

#include <algorithm>
#include <cstring>

namespace tess {

void MoveHistory::reset(const Board& board, const PanelTable& blind, int joinCount) {
    steps_.clear();
    done_ = 0;
    settled_ = board;
    settledBlind_ = blind;
    settledJoins_ = joinCount;
}

bool MoveHistory::record(const Board& board, const PanelTable& blind, int joinCount,
                         const BoardGeometry& geo) {
    Step step;
    const int lastRow = std::min(geo.BoardRows, Board::kHigh),
              lastCol = std::min(geo.BoardCols, Board::kHigh);
    // Each row's byte compare spans lastCol + 2 cells from kLow. A row that matches byte for byte
    // is skipped without the cell-by-cell check.
    const std::size_t rowBytes = sizeof(BoardCell) * std::size_t(lastCol + 2);
    // A move touches a few rows of the board; whole rows are compared first.
    static_assert(sizeof(BoardCell) == 3 * sizeof(std::int16_t), "cells compare as bytes");
    for (int row = Board::kLow; row <= lastRow; ++row) {
        if (std::memcmp(&board(row, Board::kLow), &settled_(row, Board::kLow), rowBytes) == 0) continue;
        for (int col = Board::kLow; col <= lastCol; ++col)
            if (!(board(row, col) == settled_(row, col)))
                step.cells.push_back(
                    CellChange{std::int16_t(row), std::int16_t(col), settled_(row, col), board(row, col)});
    }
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
    // The whole table is copied, since every entry that differs is already in the step.
    settledBlind_ = blind;
    settledJoins_ = joinCount;
    // Recording after an undo drops the undone steps, so they can no longer be redone.
    steps_.resize(done_);
    // done_ equals the size here, so dropping the oldest step keeps the count at kMaxSteps.
    if (steps_.size() == kMaxSteps) steps_.pop_front();
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    return true;
}

bool MoveHistory::undo(Board& board, PanelTable& blind, int& joinCount) {
    if (!canUndo()) return false;
    // Undo reverses the step just below done_; redo applies the step at done_ and then advances.
    --done_;
    lastApplied_ = done_;
    apply(steps_[done_], false, board, blind, joinCount);
    return true;
}

bool MoveHistory::redo(Board& board, PanelTable& blind, int& joinCount) {
    if (!canRedo()) return false;
    lastApplied_ = done_;
    apply(steps_[done_], true, board, blind, joinCount);
    ++done_;
    return true;
}

std::vector<std::pair<int, int>> MoveHistory::changedCells() const {
    std::vector<std::pair<int, int>> cells;
    // reset leaves lastApplied_ untouched, so it can point past an emptied history.
    if (lastApplied_ >= steps_.size()) return cells;
    for (const CellChange& c : steps_[lastApplied_].cells)
        cells.emplace_back(c.col, c.row);
    return cells;
}

void MoveHistory::apply(const Step& step, bool forward, Board& board, PanelTable& blind, int& joinCount) {
    for (const CellChange& c : step.cells) {
        const BoardCell& value = forward ? c.after : c.before;
        board(c.row, c.col) = value;
        // Updating the copy too keeps the next record from counting this undo or redo as a new
        // move.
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
