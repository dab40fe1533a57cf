/*
 * Derives the board layout from the picture's pixel size, the panel grid and the drawing surface.
 * The picture's longer side is fitted to PictureSpan units of a 480-unit square, and that square
 * is split into BoardCols by BoardRows cells. The cells are then stretched over the surface in
 * whole pixels, with the leftover pixels shared on both sides.
 */
#include "board/Geometry.h"

#include "board/Arith.h"

namespace tess {

void LayoutBoard(BoardGeometry& g, const LayoutInput& in) {
    const double wt = double(in.pictureWidth) * in.twipsPerPixelX;
    const double ht = double(in.pictureHeight) * in.twipsPerPixelY;
    const auto wp = float(Idiv(wt, in.twipsPerPixelX));
    const auto hp = float(Idiv(ht, in.twipsPerPixelY));
    const auto span = float(g.PictureSpan);

    // The picture's extent on the 480-unit board, in single precision.
    float spanW = span;
    float spanH = span;
    // The shorter side is scaled in proportion: a 400 x 200 picture with a span of 240 gives spanW
    // 240 and spanH 120.
    if (wt > ht)
        spanH = hp / (wp / span);
    else
        spanW = wp / (hp / span);

    g.BoardCols = int(Idiv(480, double(Idiv(spanW, in.px))));
    g.BoardRows = int(Idiv(480, double(Idiv(spanH, in.py))));
    const int w = in.surfaceWidth;
    const int h = in.surfaceHeight;
    g.CellW = int(Idiv(w, g.BoardCols));
    g.CellH = int(Idiv(h, g.BoardRows));
    g.BoardLeft = int(Idiv(w - g.BoardCols * g.CellW, 2));
    g.BoardTop = int(Idiv(h - g.BoardRows * g.CellH, 2));
    g.HomeCol = int(Idiv(g.BoardCols - in.px, 2));
    g.HomeRow = int(Idiv(g.BoardRows - in.py, 2));
    g.PictureLeft = int(Idiv(w - g.CellW * in.px, 2));
    g.PictureTop = int(Idiv(h - g.CellH * in.py, 2));
    g.SrcPanelW = float(wt / in.twipsPerPixelX / in.px);
    g.SrcPanelH = float(ht / in.twipsPerPixelY / in.py);
    // Set when the surface has room for more than one spare cell beyond the board on some side.
    g.WideMargin = w > (g.BoardCols + 2) * g.CellW || h > (g.BoardRows + 2) * g.CellH;
}

bool InBoard(const BoardGeometry& g, int col, int row, int margin) {
    return col >= -margin && col < g.BoardCols + margin && row >= -margin && row < g.BoardRows + margin;
}

} // namespace tess
