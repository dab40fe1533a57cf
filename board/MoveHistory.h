#pragma once

#include "base/Grid.h"
#include "board/BoardModel.h"
#include "board/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace tess {

// The moves of one game, to take back and to make again. A step holds only
// the cells and blind entries a move changed, each with its value before and
// after, so that a long game costs a few bytes a move rather than a board a
// move. The history keeps its own copy of the last settled board and compares
// the next one against it: whatever changed the board between two settled
// positions (a drop and its joins, the blind panels it placed, an arrange) is
// one step, and nothing in the rules has to report what it touched. A step
// is applied only to the board it was recorded on, which is why every change
// made outside the history (a deal, a resumed game) starts it afresh.
class MoveHistory {
  public:
    // The oldest steps are forgotten beyond this many; no game of 256 panels
    // comes near it.
    static constexpr std::size_t kMaxSteps = 10000;

    // Forgets every step; the position given is the start of the game.
    void reset(const Board& board, const PanelTable& blind, int joinCount);
    // The board has settled after a move: what changed since the last settled
    // position becomes a step, and the steps undone before it are dropped.
    // Only the board of geo and its ring are compared, since no panel lies
    // beyond them. Returns false when the move changed nothing.
    bool record(const Board& board, const PanelTable& blind, int joinCount, const BoardGeometry& geo);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // Puts the board back one step, or forward one step; false and nothing
    // changed when there is none.
    bool undo(Board& board, PanelTable& blind, int& joinCount);
    bool redo(Board& board, PanelTable& blind, int& joinCount);
    // The board cells, (column, row) each, that the last undo or redo
    // changed: all that needs drawing again after it.
    std::vector<std::pair<int, int>> changedCells() const;

  private:
    struct CellChange {
        std::int16_t row = 0;
        std::int16_t col = 0;
        BoardCell before;
        BoardCell after;
    };
    struct BlindChange {
        std::int16_t row = 0;
        std::int16_t col = 0;
        std::int16_t before = 0;
        std::int16_t after = 0;
    };
    struct Step {
        std::vector<CellChange> cells;
        std::vector<BlindChange> blind;
        int joinsBefore = 0;
        int joinsAfter = 0;
    };
    void apply(const Step& step, bool forward, Board& board, PanelTable& blind, int& joinCount);

    std::deque<Step> steps_;
    std::size_t done_ = 0;
    std::size_t lastApplied_ = 0;
    Board settled_;
    PanelTable settledBlind_{};
    int settledJoins_ = 0;
};

} // namespace tess
