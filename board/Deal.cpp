// Dealing a game: numbering the joined panel groups and laying every panel of
// the picture at random onto the board, away from the home rectangle and from
// every panel it would fit.

#include "board/Play.h"

#include <algorithm>
#include <array>

namespace tess {

namespace {

// The deal gives a group this many random offsets before it gives up on the
// board; the attempt after the last is made but its outcome is never used.
constexpr int kGroupAttempts = 99;

// A group value is moved this far up while NumberGroups works, so that values
// still waiting for their new number (above it) never meet new numbers (at most
// 256, one per panel).
constexpr int kPending = 1000;

struct Position {
    int col = 0;
    int row = 0;
};

// The four neighbours in the order both NumberGroups and CanDealAt look at them.
constexpr std::array<Position, 4> kRightBelowLeftAbove{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

Position RandomCell(const BoardGeometry& geo, Random& random) {
    const int col = int(random.next() * geo.BoardCols);
    const int row = int(random.next() * geo.BoardRows);
    return {col, row};
}

// The cell of panel (c, r) as the deal writes it. A blind panel keeps its
// identity only where the deal already knows it (inside a group); otherwise it
// lies face-down and takes whichever free blind identity its first correct
// neighbour implies.
BoardCell DealtCell(PanelTable& blind, int c, int r, bool knownIdentity) {
    if (blind(r, c) == 0) return BoardCell{std::int16_t(c), std::int16_t(r), 0};
    if (!knownIdentity) return BoardCell{-1, -1, BlindFlag};
    blind(r, c) = BlindPlaced;
    return BoardCell{std::int16_t(c), std::int16_t(r), BlindFlag};
}

// The board must lie inside the grid with its ring, and hold at least one cell.
bool BoardFitsGrid(const BoardGeometry& geo) {
    return geo.BoardCols > 0 && geo.BoardRows > 0 && geo.BoardCols <= Board::kHigh &&
           geo.BoardRows <= Board::kHigh;
}

bool AnyCellAllows(const Board& board, const BoardGeometry& geo, const PanelGrid& grid, int c, int r) {
    for (int y = 0; y < geo.BoardRows; ++y)
        for (int x = 0; x < geo.BoardCols; ++x)
            if (CanDealAt(board, geo, grid, x, y, c, r)) return true;
    return false;
}

// Random cells until one takes the panel. The board normally has room to
// spare, but a board that leaves the panel no cell at all would keep this
// drawing for ever; after a good many misses the whole board is checked once
// and the deal gives up if no cell is left.
bool DealLoosePanel(Board& board, const BoardGeometry& geo, const PanelGrid& grid, Random& random, int c,
                    int r) {
    const long long missesBeforeCheck = 4LL * geo.BoardCols * geo.BoardRows;
    for (;;) {
        for (long long i = 0; i < missesBeforeCheck; ++i) {
            const Position cell = RandomCell(geo, random);
            if (CanDealAt(board, geo, grid, cell.col, cell.row, c, r)) {
                board(cell.row, cell.col) = DealtCell(*grid.blind, c, r, false);
                return true;
            }
        }
        if (!AnyCellAllows(board, geo, grid, c, r)) return false;
    }
}

// Places group g at a random offset in its own shape. Returns false when 99
// attempts found no place.
bool DealGroup(Board& board, const BoardGeometry& geo, const PanelGrid& grid, Random& random, int g) {
    std::vector<Position> panels;
    for (int r = 0; r < grid.py; ++r)
        for (int c = 0; c < grid.px; ++c)
            if ((*grid.connect)(r, c) == g) panels.push_back({c, r});

    Position offset;
    for (int attempt = 1;; ++attempt) {
        offset = RandomCell(geo, random);
        const bool fits = std::all_of(panels.begin(), panels.end(), [&](const Position& p) {
            return CanDealAt(board, geo, grid, offset.col + p.col, offset.row + p.row, p.col, p.row);
        });
        if (attempt > kGroupAttempts) return false;
        if (fits) break;
    }
    for (const Position& p : panels)
        board(offset.row + p.row, offset.col + p.col) = DealtCell(*grid.blind, p.col, p.row, true);
    return true;
}

} // namespace

int NumberGroups(PanelTable& connect, int px, int py) {
    Grid<int, -1, 16> work;
    for (int r = 0; r < py; ++r)
        for (int c = 0; c < px; ++c)
            work(r, c) = connect(r, c) > 0 ? connect(r, c) + kPending : connect(r, c);

    std::array<Position, kDragListSize> queue{};
    int next = 1;
    for (int r0 = 0; r0 < py; ++r0) {
        for (int c0 = 0; c0 < px; ++c0) {
            const int v = work(r0, c0);
            if (v <= kPending) continue;
            int queued = 1;
            queue[0] = {c0, r0};
            work(r0, c0) = next;
            for (int taken = 0; taken < queued; ++taken) {
                for (const Position& d : kRightBelowLeftAbove) {
                    const int c = queue[taken].col + d.col;
                    const int r = queue[taken].row + d.row;
                    if (c < 0 || c >= px || r < 0 || r >= py || work(r, c) != v) continue;
                    queue[queued++] = {c, r};
                    work(r, c) = next;
                }
            }
            if (queued > 1)
                ++next;
            else
                work(r0, c0) = 0;
        }
    }
    for (int r = 0; r < py; ++r)
        for (int c = 0; c < px; ++c)
            connect(r, c) = std::int16_t(work(r, c));
    return next - 1;
}

bool NeighbourAllows(const Board& board, const PanelGrid& grid, int X, int Y, int c, int r, int dx, int dy) {
    const BoardCell& n = board(Y + dy, X + dx);
    const PanelTable& blind = *grid.blind;
    if (n.isEmpty()) return true;
    if (blind(r, c) == BlindFree) {
        if (n.srcCol == -1) return true;
        return blind(n.srcRow - dy, n.srcCol - dx) != BlindFree;
    }
    // A face-down neighbour fits if this panel's own neighbour there is a blind
    // panel it could still become. A blind panel that a group brought with its
    // identity is judged by that identity like any other panel, so that nothing
    // is dealt beside it ready to join.
    if (n.flags == BlindFlag && n.srcCol == -1) return blind(r + dy, c + dx) != BlindFree;
    return !(n.srcCol == c + dx && n.srcRow == r + dy);
}

bool CanDealAt(const Board& board, const BoardGeometry& geo, const PanelGrid& grid, int X, int Y, int c,
               int r) {
    if (X < 0 || X > geo.BoardCols - 1 || Y < 0 || Y > geo.BoardRows - 1) return false;
    if (geo.HomeCol <= X && X < geo.HomeCol + grid.px && geo.HomeRow <= Y && Y < geo.HomeRow + grid.py)
        return false;
    if (!board(Y, X).isEmpty()) return false;
    for (const Position& d : kRightBelowLeftAbove) {
        if (!InBoard(geo, X + d.col, Y + d.row, 0)) continue;
        if (!NeighbourAllows(board, grid, X, Y, c, r, d.col, d.row)) return false;
    }
    return true;
}

bool DealPanels(Board& board, const BoardGeometry& geo, const PanelGrid& grid, int groupCount,
                Random& random) {
    PanelTable& blind = *grid.blind;
    const PanelTable& connect = *grid.connect;
    if (!BoardFitsGrid(geo)) return false;

    for (int r = 0; r < grid.py; ++r)
        for (int c = 0; c < grid.px; ++c)
            if (blind(r, c) == BlindPlaced) blind(r, c) = BlindFree;
    for (int row = -1; row <= geo.BoardRows; ++row)
        for (int col = -1; col <= geo.BoardCols; ++col)
            Ainit(board, col, row);

    int lastGroup = groupCount;
    for (int r = 0; r < grid.py; ++r)
        for (int c = 0; c < grid.px; ++c)
            lastGroup = std::max<int>(lastGroup, connect(r, c));
    std::vector<int> sizes(std::size_t(lastGroup) + 1, 0);
    for (int r = 0; r < grid.py; ++r)
        for (int c = 0; c < grid.px; ++c)
            if (connect(r, c) > 0) ++sizes[std::size_t(connect(r, c))];

    const int right = grid.px - 1;
    const int bottom = grid.py - 1;
    const int g0 = connect(0, 0);
    const bool cornerGroupExists =
        g0 > 0 && connect(0, right) == g0 && connect(bottom, 0) == g0 && connect(bottom, right) == g0;
    const int cornerGroup = cornerGroupExists ? g0 : 0;
    if (cornerGroupExists) sizes[std::size_t(g0)] = 0;

    for (;;) {
        // max_element keeps the first of equal sizes: the lowest group number.
        const auto largest = std::max_element(sizes.begin() + 1, sizes.end());
        if (largest == sizes.end() || *largest == 0) break;
        *largest = 0;
        if (!DealGroup(board, geo, grid, random, int(largest - sizes.begin()))) return false;
    }

    // The corner group goes home before any loose panel is dealt, so that the
    // loose panels see it: a face-down panel of the group must not find a known
    // loose panel beside it that would give it another position's identity.
    if (cornerGroup != 0) {
        for (int r = 0; r < grid.py; ++r)
            for (int c = 0; c < grid.px; ++c)
                if (connect(r, c) == cornerGroup)
                    board(geo.HomeRow + r, geo.HomeCol + c) = DealtCell(blind, c, r, false);
    }
    // A panel outside every group, whatever its mark, is dealt loose: none may
    // be left off the board.
    for (int r = 0; r < grid.py; ++r)
        for (int c = 0; c < grid.px; ++c)
            if (connect(r, c) <= 0 && !DealLoosePanel(board, geo, grid, random, c, r)) return false;
    return true;
}

} // namespace tess
