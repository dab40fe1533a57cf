#pragma once

#include "base/GameMode.h"
#include "base/PuzzleSettings.h"
#include "board/BoardModel.h"
#include "board/Geometry.h"
#include "surface/Surface.h"

#include <QImage>
#include <vector>

namespace tess {

class Background;

// What the board drawing reads: the puzzle, its layout, the board in play and
// the pictures.
struct BoardView {
    const PuzzleSettings& settings;
    const BoardGeometry& geo;
    const Board& board;
    const QImage& picture;    // Img
    const QImage& blindFaces; // ImgBlind
};

// Draws the board surface: cells, the whole picture with its group lines, the
// status banner and the background under them. Panels are copied from a copy of
// the picture scaled once, smoothly (SmoothScaled), to the board's cell size in
// device pixels, so that a
// repaint of thousands of cells is plain row copies rather than thousands of
// scalings, and a high-density screen shows the picture at its own
// resolution; the scaled copy is made again only when the picture, the cell
// size or the surface's ratio changes.
class BoardPainter {
  public:
    BoardPainter(Surface& pict, const Background& back) : pict_(pict), back_(back) {}

    // One board cell: the panel, its blind face or the bare background, with a
    // frame line on every side that is not joined (FC2 when selected, else FC1).
    void DrawCell(const BoardView& v, const BoardCell& cell, int col, int row, bool selected);
    // The background under the whole surface.
    void CopyBackBuffer();
    // The whole picture at board scale with blind faces and, outside View, the
    // lines between groups.
    void DrawPictureGrid(const BoardView& v, GameMode mode);
    // The status text of the mode, centred in the top quarter with a black edge.
    void DrawStatusBanner(GameMode mode);
    // Play and Dialog: the background with every panel of the board.
    void paintBoard(const BoardView& v);
    // Stronger outlines for players who see the frame lines poorly: inside
    // each frame line of a cell a light band and then a dark band, so that
    // every edge of a panel or a group stands out on light and dark pictures
    // alike. Off, the cells are drawn exactly as without the option.
    void setStrongOutlines(bool on) { strongOutlines_ = on; }
    bool strongOutlines() const { return strongOutlines_; }
    // The width of each band for a cell of this size: thicker on larger cells,
    // never more than a sixth of the cell.
    static int outlineBand(int cellW, int cellH);

  private:
    QSize deviceCell(const BoardView& v) const;
    const QImage& panelAtlas(const BoardView& v);
    const QImage& blindFace(const BoardView& v);
    void drawPanel(const BoardView& v, int srcCol, int srcRow, bool blind, int left, int top);
    void drawOutlineBands(const QRect& cell, int flags);
    void drawBackground(const QRect& r);

    Surface& pict_;
    const Background& back_;
    QImage atlas_;
    qint64 atlasKey_ = 0;
    QSize atlasCell_;
    QSize atlasGrid_;
    QImage face_;
    qint64 faceKey_ = 0;
    int faceNo_ = -1;
    QSize faceSize_;
    bool strongOutlines_ = false;
};

// Smaller copies of a picture for drawing it scaled down: sampling a picture
// of many megapixels runs at the speed of main memory, while a copy about the
// size of the target stays in the processor's cache. The first copy is the
// picture itself in the surfaces' pixel format, or the picture shrunk to fit
// within a cap; the others are halved from it. They are made once per picture
// and cap, the halved ones only once a target smaller than the first asks.
class PictureLevels {
  public:
    // The smallest copy at least as large as target in both directions, or the
    // first copy when the target is larger still. An empty cap keeps the
    // picture's own size as the first copy.
    const QImage& forTarget(const QImage& picture, QSize target, QSize cap = QSize());
    // The first copy alone.
    const QImage& full(const QImage& picture, QSize cap = QSize());

  private:
    void build(const QImage& picture, QSize cap);

    qint64 key_ = 0;
    QSize cap_;
    bool halved_ = false;
    std::vector<QImage> levels_;
};

} // namespace tess
