#pragma once

#include "board/BoardModel.h"
#include "board/Geometry.h"

#include <QPoint>
#include <QRect>
#include <vector>

namespace tess {

// The keyboard's place on the board. The arrow keys walk it cell by cell and
// it never leaves the board, so that a player who cannot see the pointer
// always knows which cell a key acts on. It is shown only once a key has been
// pressed and hidden again when the mouse is used, so a mouse player never
// sees it. While a group picked up by a key is held it also keeps the cell
// the group came from: Esc puts the group back there, and that cell is
// always free because picking the group up emptied it. Plain rules over the
// board: the game moves panels with the same functions the mouse uses.
class BoardCursor {
  public:
    int col() const { return col_; }
    int row() const { return row_; }
    bool visible() const { return visible_; }
    // Shows the cursor; the first time on the top-left cell of home, where
    // the picture is put together.
    void show(const BoardGeometry& geo);
    void hide() { visible_ = false; }

    // Moves by (dx, dy), or to (col, row), stopping at the board's edge.
    void step(const BoardGeometry& geo, int dx, int dy) { moveTo(geo, col_ + dx, row_ + dy); }
    void moveTo(const BoardGeometry& geo, int col, int row);
    // Brings the cursor back onto a board that has been laid out smaller.
    void keepOnBoard(const BoardGeometry& geo) { moveTo(geo, col_, row_); }

    // A group held by the keyboard, and where it was picked up.
    bool holding() const { return holding_; }
    QPoint origin() const { return origin_; }
    void beginHold() {
        holding_ = true;
        origin_ = QPoint(col_, row_);
    }
    void endHold() { holding_ = false; }

    // Moves to the first cell of the loose group after (forward) or before
    // the cursor's cell in reading order, going round the board's end; false
    // when no group is loose.
    bool jumpToLooseGroup(const Board& board, const BoardGeometry& geo, bool forward);

  private:
    int col_ = 0;
    int row_ = 0;
    bool visible_ = false;
    bool placed_ = false;
    bool holding_ = false;
    QPoint origin_;
};

// The groups of joined panels not yet at home, each by its first cell in
// reading order, in reading order. A group is at home when one of its panels
// lies where the finished picture puts it (HomeCol + srcCol, HomeRow +
// srcRow): the corner group is dealt there and the picture grows from it.
std::vector<QPoint> LooseGroups(const Board& board, const BoardGeometry& geo);

// Board cell (col, row) in pixels of the board surface.
inline QRect CellRect(const BoardGeometry& geo, int col, int row) {
    return QRect(geo.BoardLeft + col * geo.CellW, geo.BoardTop + row * geo.CellH, geo.CellW, geo.CellH);
}

} // namespace tess
