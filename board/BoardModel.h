#pragma once

#include "base/Grid.h"

#include <array>
#include <cstdint>

namespace tess {

// Join and blind bits of a board cell's flags.
enum CellFlag : std::int16_t {
    JoinRight = 1,
    JoinDown = 2,
    JoinLeft = 4,
    JoinUp = 8,
    BlindFlag = 16,
};

// One cell of the play board: which picture panel lies there and how it is
// joined. An empty cell holds -1 in all three fields; a blind panel that has not
// yet taken an identity holds -1 as its source and exactly BlindFlag as flags.
struct BoardCell {
    std::int16_t srcCol = -1;
    std::int16_t srcRow = -1;
    std::int16_t flags = -1;

    bool isEmpty() const { return flags == -1; }
    bool operator==(const BoardCell&) const = default;
};

// The play board, Board(row, column). Rows -1..BoardRows and columns
// -1..BoardCols are in use; the outer ring is always empty. The larger board of
// a restarted deal can reach 160 cells in one direction (a 1:3 picture cut 16
// times along its short side), so the grid runs to 161 rather than stopping at
// 99 and cutting such a board short. At 160 kB it is held on the heap.
class Board : public Grid<BoardCell, -1, 161, GridCells::OnHeap> {
  public:
    Board() { fill(BoardCell{}); }
};

// The held group: the panels themselves, and each one's (column, row) offset
// from the pointer cell. 257 entries hold a whole 16 x 16 picture.
constexpr int kDragListSize = 257;
using DragList = std::array<BoardCell, kDragListSize>;

// Empties the cell of board column col and row row.
inline void Ainit(Board& board, int col, int row) {
    board(row, col) = BoardCell{};
}

} // namespace tess
