/*
 * Turns pointer presses, moves and releases on the board into changes, depending on the game mode.
 * In play it converts the position to a board column and row and picks up, carries or drops the
 * session's held group. In the blind and glued-group editors it converts the position to a picture
 * cell and edits the settings' tables. connect_ carries the glued-group drag from press through
 * move to release. view_ is called for a fresh BoardView each time something is drawn.
 */
#include "app/BoardPointer.h"

#include "board/BoardCursor.h"

#include <utility>

namespace tess {

BoardPointer::BoardPointer(PlaySession& session, const BoardGeometry& geo, PuzzleSettings& settings,
                           BoardPainter& painter, std::function<BoardView()> view)
    : session_(session), geo_(geo), settings_(settings), painter_(painter), view_(std::move(view)) {}

// Built on each call and pointing into settings_'s tables, so edits made through it land in the
// puzzle's settings.
PanelGrid BoardPointer::grid() const {
    return PanelGrid{settings_.Px, settings_.Py, &settings_.BlindTable, &settings_.ConnectTable};
}

// col and row are written even off the picture; only the return value says whether they name a
// picture cell.
bool BoardPointer::pictureCell(double x, double y, int& col, int& row) const {
    col = PictureColumn(geo_, x);
    row = PictureRow(geo_, y);
    return IsPictureCell(grid(), col, row);
}

PointerOutcome BoardPointer::press(GameMode mode, bool ctrl, double x, double y) {
    int c = 0, r = 0;
    switch (mode) {
    case GameMode::Play:
        // A press in play always returns None; whether a group was picked up shows in
        // session_.held().
        PickUpGroup(session_.board(), geo_, PointerColumn(geo_, x), PointerRow(geo_, y), session_.held());
        return PointerOutcome::None;
    case GameMode::View:
        return PointerOutcome::LeaveView;
    case GameMode::EditBlind:
        if (!pictureCell(x, y, c, r)) return PointerOutcome::None;
        {
            // The grid is redrawn whether or not the toggle was allowed; a refusal is reported as
            // BlindRefused.
            const bool toggled = ToggleBlindPanel(grid(), c, r);
            painter_.DrawPictureGrid(view_(), mode);
            return toggled ? PointerOutcome::Marked : PointerOutcome::BlindRefused;
        }
    case GameMode::EditConnect:
        if (!pictureCell(x, y, c, r)) return PointerOutcome::None;
        ConnectPress(grid(), connect_, c, r, ctrl);
        painter_.DrawPictureGrid(view_(), mode);
        return PointerOutcome::None;
    default:
        return PointerOutcome::None;
    }
}

void BoardPointer::move(GameMode mode, double x, double y) {
    int c = 0, r = 0;
    // A move draws only while a group is held, painting each cell MoveHeldGroup reports against
    // one view.
    if (mode == GameMode::Play && session_.held().count > 0) {
        const BoardView v = view_();
        for (const CellDraw& d : MoveHeldGroup(session_.board(), geo_, session_.held(),
                                               PointerColumn(geo_, x), PointerRow(geo_, y)))
            painter_.DrawCell(v, d.cell, d.col, d.row, d.selected);
    } else if (mode == GameMode::EditConnect && connect_.dragging && pictureCell(x, y, c, r)) {
        ConnectMove(grid(), connect_, c, r);
        painter_.DrawPictureGrid(view_(), mode);
    }
}

PointerOutcome BoardPointer::release(GameMode mode, double x, double y) {
    if (mode == GameMode::Play && session_.held().count > 0) {
        // Only a drop that DropHeldGroup accepts counts as Dropped; a refused drop returns None.
        return DropHeldGroup(session_.board(), geo_, session_.held(), PointerColumn(geo_, x),
                             PointerRow(geo_, y))
                   ? PointerOutcome::Dropped
                   : PointerOutcome::None;
    }
    // A release marks a glued group only while a drag is under way; otherwise nothing happens.
    if (mode == GameMode::EditConnect && connect_.dragging)
        return ConnectRelease(grid(), connect_) ? PointerOutcome::Marked : PointerOutcome::ConnectRefused;
    return PointerOutcome::None;
}

void BoardPointer::putBack(GameMode mode, int col, int row) {
    const QRect r = CellRect(geo_, col, row);
    // The group is carried to the cell's centre (left 80, CellW 40 gives x 100) so its cells are
    // drawn there, then dropped. The drop's result is ignored, so nothing settles.
    move(mode, r.left() + geo_.CellW / 2.0, r.top() + geo_.CellH / 2.0);
    DropHeldGroup(session_.board(), geo_, session_.held(), col, row);
}

} // namespace tess
