#pragma once

namespace tess {

// What LayoutBoard needs to know: the picture, the grid and the surface.
struct LayoutInput {
    int pictureWidth = 0;  // pixels
    int pictureHeight = 0; // pixels
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    int px = 5;
    int py = 5;
    int surfaceWidth = 0; // drawable pixels of Pict
    int surfaceHeight = 0;
};

// How board cells and picture panels map onto pixels of the board surface. The
// board is laid out on a square of 480 units in which the picture's longer side
// measures PictureSpan units; the cells are then stretched over the surface in
// whole pixels.
struct BoardGeometry {
    int PictureSpan = 240;
    int BoardCols = 0;
    int BoardRows = 0;
    int CellW = 0;
    int CellH = 0;
    int BoardLeft = 0;
    int BoardTop = 0;
    int HomeCol = 0;
    int HomeRow = 0;
    int PictureLeft = 0;
    int PictureTop = 0;
    float SrcPanelW = 0;
    float SrcPanelH = 0;
    bool WideMargin = false;

    bool operator==(const BoardGeometry&) const = default;
};

// Recomputes every field but PictureSpan from the input.
void LayoutBoard(BoardGeometry& g, const LayoutInput& in);

// True when -margin <= col < BoardCols + margin and likewise for row.
bool InBoard(const BoardGeometry& g, int col, int row, int margin);

} // namespace tess
