// What a change of the board means: face-down panels taking the identity their
// known neighbours imply, neighbours that lie correctly being joined, and
// the completion test of a game without joining.

#include "board/Play.h"

#include <array>

namespace tess {

namespace {

struct Step {
    int dx = 0;
    int dy = 0;
};

// Gives the first face-down panel in reading order that a known neighbour can
// place its identity. Returns false when no panel could be settled.
bool SettleFirstBlind(Board& board, const BoardGeometry& geo, PanelTable& blind) {
    static constexpr std::array<Step, 4> kRightLeftBelowAbove{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (int row = 0; row < geo.BoardRows; ++row) {
        for (int col = 0; col < geo.BoardCols; ++col) {
            BoardCell& cell = board(row, col);
            if (cell.flags != BlindFlag || cell.srcCol != -1) continue;
            for (const Step& d : kRightLeftBelowAbove) {
                if (!InBoard(geo, col + d.dx, row + d.dy, 0)) continue;
                const BoardCell& n = board(row + d.dy, col + d.dx);
                if (n.isEmpty() || n.srcCol == -1) continue;
                const int c = n.srcCol - d.dx;
                const int r = n.srcRow - d.dy;
                if (blind(r, c) != BlindFree) continue;
                cell.srcCol = std::int16_t(c);
                cell.srcRow = std::int16_t(r);
                blind(r, c) = BlindPlaced;
                return true;
            }
        }
    }
    return false;
}

void AddFlag(BoardCell& cell, CellFlag flag) {
    cell.flags = std::int16_t(cell.flags | flag);
}

} // namespace

int SettleJoins(Board& board, const BoardGeometry& geo, const PanelGrid& grid) {
    // Each panel that takes an identity can settle a face-down panel already
    // passed, so the scan starts again from the top after every one.
    while (SettleFirstBlind(board, geo, *grid.blind)) {
    }

    // Counting from Px + Py makes a whole picture, with its (Px - 1) * Py +
    // Px * (Py - 1) correct pairs, come to exactly 2 * Px * Py.
    int count = grid.px + grid.py;
    for (int row = 0; row < geo.BoardRows; ++row) {
        for (int col = 0; col < geo.BoardCols; ++col) {
            BoardCell& cell = board(row, col);
            if (cell.isEmpty() || cell.srcCol == -1) continue;
            BoardCell& right = board(row, col + 1);
            if (right.srcCol == cell.srcCol + 1 && right.srcRow == cell.srcRow) {
                AddFlag(cell, JoinRight);
                AddFlag(right, JoinLeft);
                ++count;
            }
            BoardCell& below = board(row + 1, col);
            if (below.srcCol == cell.srcCol && below.srcRow == cell.srcRow + 1) {
                AddFlag(cell, JoinDown);
                AddFlag(below, JoinUp);
                ++count;
            }
        }
    }
    return count;
}

bool IsCompleteAsBlock(const Board& board, const BoardGeometry& geo, const PanelGrid& grid) {
    for (int r0 = 0; r0 < geo.BoardRows; ++r0) {
        for (int c0 = 0; c0 < geo.BoardCols; ++c0) {
            if (board(r0, c0).isEmpty()) continue;
            // The first panel in reading order must be the picture's top-left
            // corner of a block that holds every panel in its place; face-down
            // panels fill the blind positions in any order.
            for (int r = 0; r < grid.py; ++r) {
                for (int c = 0; c < grid.px; ++c) {
                    if (!InBoard(geo, c0 + c, r0 + r, 0)) return false;
                    const BoardCell& cell = board(r0 + r, c0 + c);
                    if (cell.isEmpty()) return false;
                    if (cell.flags != BlindFlag && (cell.srcCol != c || cell.srcRow != r)) return false;
                }
            }
            return true;
        }
    }
    return false;
}

} // namespace tess
