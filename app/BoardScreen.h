#pragma once

#include "base/GameMode.h"
#include "base/PuzzleSettings.h"
#include "board/Background.h"
#include "board/Geometry.h"
#include "board/Render.h"
#include "surface/Surface.h"

#include <QImage>

namespace tess {

// The board as it reaches the screen: the surface `Pict`, the painter that
// draws boards on it, the background laid out behind it, the strip of blind
// faces and the pictures of the clear animation. It draws what a mode shows;
// which mode, board and puzzle that is stays the game's to say.
class BoardScreen {
  public:
    BoardScreen();

    Surface& surface() { return pict_; }
    const Surface& surface() const { return pict_; }
    BoardPainter& painter() { return painter_; }
    const BoardPainter& painter() const { return painter_; }
    Background& background() { return background_; }
    const Background& background() const { return background_; }

    // The strip of blind faces, drawn the first time a puzzle has a blind
    // panel or the editor shows a face: most puzzles have none, and drawing
    // the strip costs start-up milliseconds.
    const QImage& blindStrip();
    // The board to draw, with the blind faces only when a panel is blind.
    BoardView view(const PuzzleSettings& settings, const BoardGeometry& geo, const Board& board,
                   const QImage& picture);

    // What mode shows: the board in play, the whole picture with the grid,
    // or the picture alone with its message once the clear animation is
    // over. fitState 1 shows the background round a picture smaller than
    // the window.
    void paint(GameMode mode, const BoardView& v, bool animating, int fitState, bool message);
    // One frame of the clear animation, the picture sampled at the screen's
    // own resolution.
    void clearFrame(int frame, const BoardView& v);

    // The puzzle's background read from its file and laid out; a file that
    // does not read as a picture is dropped from settings.
    void loadBack(PuzzleSettings& settings);
    void layOutBack(const PuzzleSettings& settings);
    // The surface at another device pixel ratio, drawn again by the caller.
    bool setRatio(double ratio, const PuzzleSettings& settings);

  private:
    friend struct GameTestView;

    // The whole picture, or a smaller copy of it, drawn into to.
    void drawWholePicture(const QRect& to, const QImage& picture);

    QImage imgBlind_;
    Surface pict_;
    Background background_;
    BoardPainter painter_;
    PictureLevels clearLevels_;
};

} // namespace tess
