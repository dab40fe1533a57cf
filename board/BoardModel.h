#pragma once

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

// Values of BlindTable.
enum BlindState : std::int16_t {
    BlindFree = 1,
    BlindPlaced = 2,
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

// A square grid of values indexed (row, column) with both indices running from
// Lo to Hi inclusive, so that neighbour look-ups one step outside the used area
// find a real entry.
template <typename T, int Lo, int Hi> class Grid {
  public:
    static constexpr int kLow = Lo;
    static constexpr int kHigh = Hi;
    static constexpr int kSize = Hi - Lo + 1;

    T& operator()(int row, int col) { return data_[index(row, col)]; }
    const T& operator()(int row, int col) const { return data_[index(row, col)]; }
    static bool contains(int row, int col) { return row >= Lo && row <= Hi && col >= Lo && col <= Hi; }
    void fill(const T& v) { data_.fill(v); }
    bool operator==(const Grid&) const = default;

  private:
    static std::size_t index(int row, int col) {
        return static_cast<std::size_t>(row - Lo) * kSize + static_cast<std::size_t>(col - Lo);
    }
    std::array<T, static_cast<std::size_t>(kSize) * kSize> data_{};
};

// The play board, Board(row, column). Rows -1..BoardRows and columns
// -1..BoardCols are in use; the outer ring is always empty. The larger board of
// a restarted deal can reach 160 cells in one direction (a 1:3 picture cut 16
// times along its short side), so the grid runs to 161 rather than stopping at
// 99 and cutting such a board short.
class Board : public Grid<BoardCell, -1, 161> {
  public:
    Board() { fill(BoardCell{}); }
};

// Per-panel tables of the puzzle, indexed (picture row, picture column), both
// -1..16. The ring one step around the picture always holds 0.
using PanelTable = Grid<std::int16_t, -1, 16>;

// The held group: the panels themselves, and each one's (column, row) offset
// from the pointer cell. 257 entries hold a whole 16 x 16 picture.
constexpr int kDragListSize = 257;
using DragList = std::array<BoardCell, kDragListSize>;

// Empties the cell of board column col and row row.
inline void Ainit(Board& board, int col, int row) {
    board(row, col) = BoardCell{};
}

} // namespace tess
