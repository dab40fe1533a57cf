// Carrying panels over the board: mapping the pointer to cells, picking up a
// panel with everything joined to it, following the pointer cell by cell and
// putting the group down on free cells.

#include "board/Play.h"

#include "board/Arith.h"

#include <array>

namespace tess {

namespace {

// A neighbour of a cell and the flag the neighbour carries when it is joined
// back to that cell.
struct JoinStep {
    int dx = 0;
    int dy = 0;
    CellFlag flag = JoinRight;
};

// The cells drawn by one move event, over the board and its ring, so that no
// cell is drawn twice in one event.
class DrawnCells {
  public:
    explicit DrawnCells(const BoardGeometry& geo)
        : stride_(geo.BoardCols + 2), marks_(std::size_t(stride_) * std::size_t(geo.BoardRows + 2), false) {}
    void mark(int col, int row) { marks_[index(col, row)] = true; }
    bool marked(int col, int row) const { return marks_[index(col, row)]; }

  private:
    std::size_t index(int col, int row) const {
        return std::size_t(row + 1) * std::size_t(stride_) + std::size_t(col + 1);
    }
    int stride_;
    std::vector<bool> marks_;
};

} // namespace

int PointerColumn(const BoardGeometry& geo, double x) {
    return int(Idiv(x - geo.BoardLeft, geo.CellW));
}

int PointerRow(const BoardGeometry& geo, double y) {
    return int(Idiv(y - geo.BoardTop, geo.CellH));
}

// One cell is added before the division and taken off after it, so that the
// truncation toward zero does not fold the strip left of the picture into its
// first column.
int PictureColumn(const BoardGeometry& geo, double x) {
    return int(Idiv(x + geo.CellW - geo.PictureLeft, geo.CellW)) - 1;
}

int PictureRow(const BoardGeometry& geo, double y) {
    return int(Idiv(y + geo.CellH - geo.PictureTop, geo.CellH)) - 1;
}

bool PickUpGroup(Board& board, const BoardGeometry& geo, int c0, int r0, HeldGroup& held) {
    static constexpr std::array<JoinStep, 4> kLeftAboveRightBelow{
        {{-1, 0, JoinRight}, {0, -1, JoinDown}, {1, 0, JoinLeft}, {0, 1, JoinUp}}};
    if (held.count != 0 || !InBoard(geo, c0, r0, 0) || board(r0, c0).isEmpty()) return false;

    held.cells[0] = board(r0, c0);
    held.offsets[0] = BoardCell{0, 0, 0};
    Ainit(board, c0, r0);
    // Every taken cell is emptied at once, so no panel is taken twice and the
    // list never outgrows the picture's panels.
    int last = 0;
    for (int i = 0; i <= last; ++i) {
        const int c = c0 + held.offsets[std::size_t(i)].srcCol;
        const int r = r0 + held.offsets[std::size_t(i)].srcRow;
        for (const JoinStep& d : kLeftAboveRightBelow) {
            const int nc = c + d.dx;
            const int nr = r + d.dy;
            if (!InBoard(geo, nc, nr, 0)) continue;
            const BoardCell& n = board(nr, nc);
            if (n.isEmpty() || (n.flags & d.flag) == 0) continue;
            ++last;
            held.cells[std::size_t(last)] = n;
            held.offsets[std::size_t(last)] = BoardCell{std::int16_t(nc - c0), std::int16_t(nr - r0), 0};
            Ainit(board, nc, nr);
        }
    }
    held.count = last + 1;
    held.col = c0;
    held.row = r0;
    return true;
}

std::vector<CellDraw> MoveHeldGroup(const Board& board, const BoardGeometry& geo, HeldGroup& held, int col,
                                    int row) {
    std::vector<CellDraw> draws;
    if (held.count == 0) return draws;
    draws.reserve(std::size_t(held.count) * 2);
    DrawnCells drawn(geo);
    for (int i = 0; i < held.count; ++i) {
        const int c = col + held.offsets[std::size_t(i)].srcCol;
        const int r = row + held.offsets[std::size_t(i)].srcRow;
        if (!InBoard(geo, c, r, 1)) continue;
        draws.push_back({held.cells[std::size_t(i)], c, r, true});
        drawn.mark(c, r);
    }
    for (int i = 0; i < held.count; ++i) {
        const int c = held.col + held.offsets[std::size_t(i)].srcCol;
        const int r = held.row + held.offsets[std::size_t(i)].srcRow;
        if (!InBoard(geo, c, r, 1) || drawn.marked(c, r)) continue;
        draws.push_back({board(r, c), c, r, false});
    }
    held.col = col;
    held.row = row;
    return draws;
}

bool DropHeldGroup(Board& board, const BoardGeometry& geo, HeldGroup& held, int col, int row) {
    if (held.count == 0) return false;
    for (int i = 0; i < held.count; ++i) {
        const int c = col + held.offsets[std::size_t(i)].srcCol;
        const int r = row + held.offsets[std::size_t(i)].srcRow;
        if (!InBoard(geo, c, r, 0) || !board(r, c).isEmpty()) return false;
    }
    for (int i = 0; i < held.count; ++i)
        board(row + held.offsets[std::size_t(i)].srcRow, col + held.offsets[std::size_t(i)].srcCol) =
            held.cells[std::size_t(i)];
    held.count = 0;
    return true;
}

} // namespace tess
