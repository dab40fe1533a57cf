#pragma once

#include "board/Arrange.h"
#include "board/BoardModel.h"
#include "board/Geometry.h"
#include "board/Random.h"

#include <vector>

namespace tess {

// The puzzle's grid and per-panel tables as the board rules see them: blind is
// BlindTable, connect is ConnectTable, both indexed (picture row, column).
struct PanelGrid {
    int px = 5;
    int py = 5;
    PanelTable* blind = nullptr;
    PanelTable* connect = nullptr;
};

// ---- Dealing ----------------------------------------------------------------

// Renumbers ConnectTable into groups 1..n (4-connected areas of equal value, in
// reading order of their first panel; single panels become 0) and returns n.
int NumberGroups(PanelTable& connect, int px, int py);

// Whether the board cell (X + dx, Y + dy) lets picture panel (c, r) be dealt to
// (X, Y): false when that neighbour would fit the panel there.
bool NeighbourAllows(const Board& board, const PanelGrid& grid, int X, int Y, int c, int r, int dx, int dy);
// Whether picture panel (c, r) may be dealt to board cell (X, Y): on the board,
// outside the home rectangle, on an empty cell and beside no panel it fits.
bool CanDealAt(const Board& board, const BoardGeometry& geo, const PanelGrid& grid, int X, int Y, int c,
               int r);

// Deal steps from the blind reset to the loose panels: turns BlindPlaced back
// into BlindFree, empties the board and its ring, deals the groups largest first
// (99 attempts each), lays the corner group at home and deals the loose panels.
// The groups must already be numbered (groupCount = NumberGroups' result).
// Returns false when a group found no place, when a loose panel has no cell
// left, or when the board does not fit the grid: the caller deals again on the
// larger board.
bool DealPanels(Board& board, const BoardGeometry& geo, const PanelGrid& grid, int groupCount,
                Random& random);

// ---- Settling -----------------------------------------------------------------

// The joining path without its side effects: settles blind panels, joins
// neighbours and returns the new join count (Px + Py + pairs).
int SettleJoins(Board& board, const BoardGeometry& geo, const PanelGrid& grid);

// The simple path's completion test (Joint off).
bool IsCompleteAsBlock(const Board& board, const BoardGeometry& geo, const PanelGrid& grid);

// Arrange: packs every unjoined panel, in reading order, into the first free
// cells (the other orders are in board/Arrange.h).
void ArrangePanels(Board& board, const BoardGeometry& geo);

// ---- Resuming ------------------------------------------------------------------

// Whether a board read back from elsewhere can be played on as it is: every
// panel lies on the board exactly once; a face-down panel has no identity
// until blind records it as placed; flags hold join and blind bits only, and
// every join is matched by its neighbour's and ties two panels that belong
// side by side. Anything less could lose a panel or carry the pointer off
// with half a group.
bool IsWholeBoard(const Board& board, const BoardGeometry& geo, const PanelGrid& grid);

// The count SettleJoins returns for a board already settled: Px + Py and one
// for each joined pair.
int CountJoins(const Board& board, const BoardGeometry& geo, const PanelGrid& grid);

// ---- Dragging -----------------------------------------------------------------

// The panels the pointer carries.
struct HeldGroup {
    DragList cells{};
    DragList offsets{}; // each panel's column offset in srcCol, row offset in srcRow
    int count = 0;
    int col = 0; // the pointer cell
    int row = 0;
};

// Pointer position (pixels on Pict) to board cell and to picture cell.
int PointerColumn(const BoardGeometry& geo, double x);
int PointerRow(const BoardGeometry& geo, double y);
int PictureColumn(const BoardGeometry& geo, double x);
int PictureRow(const BoardGeometry& geo, double y);

// Picks up the group of the panel at (c0, r0), emptying its cells. Does nothing
// and returns false while a group is held or when (c0, r0) is off the board or
// empty.
bool PickUpGroup(Board& board, const BoardGeometry& geo, int c0, int r0, HeldGroup& held);

// One cell to draw with DrawCell.
struct CellDraw {
    BoardCell cell;
    int col = 0;
    int row = 0;
    bool selected = false;
    bool operator==(const CellDraw&) const = default;
};

// A move of the held group to the pointer cell (col, row): the cells to draw,
// in order (held panels first, then the cells they left), and the new pointer
// cell in held.
std::vector<CellDraw> MoveHeldGroup(const Board& board, const BoardGeometry& geo, HeldGroup& held, int col,
                                    int row);

// A release at (col, row): writes the group onto the board and empties held,
// or refuses (returns false) and changes nothing.
bool DropHeldGroup(Board& board, const BoardGeometry& geo, HeldGroup& held, int col, int row);

// ---- Editor marks --------------------------------------------------------------

// Whether (c, r) is a panel of the picture; editor clicks elsewhere are ignored.
bool IsPictureCell(const PanelGrid& grid, int c, int r);

// EditBlind press on picture panel (c, r): toggles it blind. Returns false when
// the toggle would leave no ordinary panel; the toggle is then undone.
bool ToggleBlindPanel(const PanelGrid& grid, int c, int r);

// The editor's join drag (EditConnect).
struct ConnectDrag {
    bool dragging = false;
    int mark = 0;    // the group being marked
    int lastCol = 0; // the panel marked last
    int lastRow = 0;
};
// Starts a join drag on panel (c, r); with ctrl on a grouped panel the drag
// extends that group.
void ConnectPress(const PanelGrid& grid, ConnectDrag& drag, int c, int r, bool ctrl);
// Adds panel (c, r) to the group being marked.
void ConnectMove(const PanelGrid& grid, ConnectDrag& drag, int c, int r);
// Ends the drag and renumbers the groups. Returns false when the drag joined
// the whole picture into one group; the last marked cell is then taken out.
bool ConnectRelease(const PanelGrid& grid, ConnectDrag& drag);

// ---- Clear animation ------------------------------------------------------------

// Frame k (0..30) of the clear animation: where the picture is drawn, and
// whether the whole background must be laid first.
struct ClearFrameRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool clearBackground = false;
    bool operator==(const ClearFrameRect&) const = default;
};
ClearFrameRect ClearAnimationFrame(int frame, int px, int py, int cellW, int cellH, int pictureW,
                                   int pictureH, int surfaceW, int surfaceH);

} // namespace tess
