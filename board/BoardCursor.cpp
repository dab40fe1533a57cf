// Walking the keyboard's cursor over the board and finding the groups a
// player still has to bring home.

#include "board/BoardCursor.h"

#include <algorithm>
#include <array>

namespace tess {

namespace {

// A neighbour of a cell and the flag a cell carries when it is joined to it.
struct Join {
    int dx = 0;
    int dy = 0;
    CellFlag flag = JoinRight;
};

// Each join names the flag the current cell itself carries toward that neighbour, in the order
// right, down, left, up.
constexpr std::array<Join, 4> kJoins{
    {{1, 0, JoinRight}, {0, 1, JoinDown}, {-1, 0, JoinLeft}, {0, -1, JoinUp}}};

// Marks every cell of the board with the number of its group, in reading
// order of the groups' first cells; -1 for an empty cell.
class GroupMap {
  public:
    // Scanning in reading order, each non-empty cell not yet marked starts a new group, so group
    // numbers, firsts_ and cells_ all follow reading order. The max(0, ...) keeps a board of no
    // cells from asking for a negative size.
    explicit GroupMap(const Board& board, const BoardGeometry& geo)
        : cols_(geo.BoardCols), marks_(std::size_t(std::max(0, geo.BoardCols * geo.BoardRows)), -1) {
        for (int row = 0; row < geo.BoardRows; ++row)
            for (int col = 0; col < geo.BoardCols; ++col)
                if (!board(row, col).isEmpty() && at(col, row) < 0) fill(board, geo, col, row);
    }
    // Valid only for 0 <= col < BoardCols and 0 <= row < BoardRows; the ring cells have no mark.
    int at(int col, int row) const { return marks_[std::size_t(row * cols_ + col)]; }
    const std::vector<QPoint>& firsts() const { return firsts_; }
    const std::vector<QPoint>& cells(int group) const { return cells_[std::size_t(group)]; }

  private:
    // Breadth-first fill: members grows while it is walked, and each cell is marked before it is
    // queued, so no cell is taken twice. A join is followed when the current cell's own flag
    // points at the neighbour, whatever the neighbour's flags say.
    void fill(const Board& board, const BoardGeometry& geo, int col, int row) {
        const int group = int(firsts_.size());
        firsts_.push_back(QPoint(col, row));
        std::vector<QPoint> members{QPoint(col, row)};
        marks_[std::size_t(row * cols_ + col)] = group;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const QPoint p = members[i];
            const BoardCell& cell = board(p.y(), p.x());
            for (const Join& j : kJoins) {
                const int c = p.x() + j.dx, r = p.y() + j.dy;
                if ((cell.flags & j.flag) == 0 || !InBoard(geo, c, r, 0) || board(r, c).isEmpty() ||
                    at(c, r) >= 0)
                    continue;
                marks_[std::size_t(r * cols_ + c)] = group;
                members.push_back(QPoint(c, r));
            }
        }
        cells_.push_back(std::move(members));
    }

    int cols_;
    std::vector<int> marks_;
    std::vector<QPoint> firsts_;
    std::vector<std::vector<QPoint>> cells_;
};

// A single panel at its home cell is enough. A face-down blind panel (srcCol -1) never counts. For
// example, with HomeCol 3 and srcCol 2 the panel must lie in column 5.
bool AtHome(const Board& board, const BoardGeometry& geo, const std::vector<QPoint>& cells) {
    return std::any_of(cells.begin(), cells.end(), [&](const QPoint& p) {
        const BoardCell& cell = board(p.y(), p.x());
        return cell.srcCol >= 0 && p.x() == geo.HomeCol + cell.srcCol && p.y() == geo.HomeRow + cell.srcRow;
    });
}

} // namespace

void BoardCursor::show(const BoardGeometry& geo) {
    // Only the first show places the cursor at home; later shows keep where it was.
    if (!placed_) moveTo(geo, geo.HomeCol, geo.HomeRow);
    placed_ = true;
    visible_ = true;
}

void BoardCursor::moveTo(const BoardGeometry& geo, int col, int row) {
    // std::max keeps the upper bound at or above zero, as std::clamp requires, even on a board
    // with no columns or rows.
    col_ = std::clamp(col, 0, std::max(0, geo.BoardCols - 1));
    row_ = std::clamp(row, 0, std::max(0, geo.BoardRows - 1));
}

bool BoardCursor::jumpToLooseGroup(const Board& board, const BoardGeometry& geo, bool forward) {
    const std::vector<QPoint> loose = LooseGroups(board, geo);
    if (loose.empty()) return false;
    const auto before = [](const QPoint& a, const QPoint& b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    };
    const QPoint here(col_, row_);
    QPoint to;
    // The comparisons are strict, so a group whose first cell is under the cursor is skipped. With
    // loose groups at (2,0) and (5,3), moving forward from (4,3) reaches (5,3), and from (6,3) it
    // wraps to (2,0).
    if (forward) {
        const auto next =
            std::find_if(loose.begin(), loose.end(), [&](const QPoint& p) { return before(here, p); });
        to = next != loose.end() ? *next : loose.front();
    } else {
        const auto prev =
            std::find_if(loose.rbegin(), loose.rend(), [&](const QPoint& p) { return before(p, here); });
        to = prev != loose.rend() ? *prev : loose.back();
    }
    moveTo(geo, to.x(), to.y());
    return true;
}

std::vector<QPoint> LooseGroups(const Board& board, const BoardGeometry& geo) {
    // The groups are rebuilt from the board on every call.
    const GroupMap map(board, geo);
    std::vector<QPoint> loose;
    for (int g = 0; g < int(map.firsts().size()); ++g)
        if (!AtHome(board, geo, map.cells(g))) loose.push_back(map.firsts()[std::size_t(g)]);
    return loose;
}

} // namespace tess
