// The checks a board read back from a kept game passes before it is played
// on: it comes from a file, and a file may say anything.

#include "board/Play.h"

#include <vector>

namespace tess {

namespace {

// Every flag bit a placed cell may carry; a cell with any other bit set is refused.
constexpr int kCellBits = JoinRight | JoinDown | JoinLeft | JoinUp | BlindFlag;

// Whether the join bit flag of the cell at (col, row) is matched by back on
// its neighbour (dx, dy), and the two belong side by side.
bool JoinMatches(const Board& board, int col, int row, int dx, int dy, int flag, int back) {
    // An unjoined side only requires that the neighbour is empty or does not join back. A joined
    // side requires that the neighbour joins back and holds the adjacent source panel. For
    // example, a cell from source (3,2) joined right needs its right neighbour to come from (4,2).
    // The srcCol >= 0 test keeps a face-down cell from ever being joined.
    const BoardCell& cell = board(row, col);
    const BoardCell& n = board(row + dy, col + dx);
    const bool joined = (cell.flags & flag) != 0;
    if (!joined) return n.isEmpty() || (n.flags & back) == 0;
    return !n.isEmpty() && (n.flags & back) != 0 && cell.srcCol >= 0 && n.srcCol == cell.srcCol + dx &&
           n.srcRow == cell.srcRow + dy;
}

} // namespace

bool IsWholeBoard(const Board& board, const BoardGeometry& geo, const PanelGrid& grid) {
    // Geometry outside 1..Board::kHigh in either direction fails before any cell is read.
    if (geo.BoardCols < 1 || geo.BoardRows < 1 || geo.BoardCols > Board::kHigh ||
        geo.BoardRows > Board::kHigh)
        return false;
    const PanelTable& blind = *grid.blind;
    // Counts how often each source panel appears on the board, indexed row * px + col.
    std::vector<int> seen(std::size_t(grid.px * grid.py), 0);
    int faceDown = 0;
    for (int row = Board::kLow; row <= Board::kHigh; ++row)
        for (int col = Board::kLow; col <= Board::kHigh; ++col) {
            const BoardCell& cell = board(row, col);
            if (cell.isEmpty()) continue;
            // Each occupied cell must lie inside the geometry and carry no negative or unknown
            // flags.
            if (!InBoard(geo, col, row, 0) || cell.flags < 0 || (cell.flags & ~kCellBits) != 0) return false;
            if (cell.srcCol == -1) {
                // A face-down cell has no source: both coordinates are -1 and its flags are
                // exactly BlindFlag, so it has no joins.
                if (cell.srcRow != -1 || cell.flags != BlindFlag) return false;
                ++faceDown;
                continue;
            }
            if (cell.srcCol < 0 || cell.srcCol >= grid.px || cell.srcRow < 0 || cell.srcRow >= grid.py)
                return false;
            const std::int16_t b = blind(cell.srcRow, cell.srcCol);
            // A cell shows BlindFlag exactly when its source's blind entry is nonzero, and no
            // placed cell may come from a source marked BlindFree.
            if (((cell.flags & BlindFlag) != 0) != (b != 0) || b == BlindFree) return false;
            ++seen[std::size_t(cell.srcRow * grid.px + cell.srcCol)];
            // Every side is checked from both cells, so a one-sided join fails at whichever cell
            // is visited first.
            if (!JoinMatches(board, col, row, 1, 0, JoinRight, JoinLeft) ||
                !JoinMatches(board, col, row, -1, 0, JoinLeft, JoinRight) ||
                !JoinMatches(board, col, row, 0, 1, JoinDown, JoinUp) ||
                !JoinMatches(board, col, row, 0, -1, JoinUp, JoinDown))
                return false;
        }
    int free = 0;
    for (int r = 0; r < grid.py; ++r)
        for (int c = 0; c < grid.px; ++c) {
            const std::int16_t b = blind(r, c);
            // Each blind entry must be 0, BlindFree or BlindPlaced. A free source must be absent
            // from the board, and every other source must appear exactly once.
            if (b != 0 && b != BlindFree && b != BlindPlaced) return false;
            if (b == BlindFree) ++free;
            if (seen[std::size_t(r * grid.px + c)] != (b == BlindFree ? 0 : 1)) return false;
        }
    // Face-down cells must match free sources one for one; with 3 free panels, exactly 3 face-down
    // cells pass.
    return faceDown == free;
}

int CountJoins(const Board& board, const BoardGeometry& geo, const PanelGrid& grid) {
    // Starts from px + py and adds one for each right or down join, so each join is counted once.
    // For px 4, py 3, five right joins and two down joins, the count is 14.
    int count = grid.px + grid.py;
    for (int row = 0; row < geo.BoardRows; ++row)
        for (int col = 0; col < geo.BoardCols; ++col) {
            const BoardCell& cell = board(row, col);
            if (cell.isEmpty()) continue;
            if (cell.flags & JoinRight) ++count;
            if (cell.flags & JoinDown) ++count;
        }
    return count;
}

} // namespace tess
