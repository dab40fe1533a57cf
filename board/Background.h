#pragma once

#include "base/PuzzleSettings.h"
#include "board/Render.h"
#include "surface/Surface.h"

#include <QByteArray>
#include <QImage>
#include <functional>

namespace tess {

// The picture behind the board, laid out once per picture, layout and window
// size into a surface of the board surface's size, pixel for pixel. Cells on
// the ring around the board reach past its edges; the part of their copies
// that lies outside is cut off on the board anyway, so no margin is held. With
// no picture to show the background is plain: its surface's colour alone,
// which the painter fills in, so that no surface the board's size is held
// (and filled, at start-up) for one colour. The
// decoded picture may be let go once it is laid out: the file's bytes stay,
// and the next layout decodes them again through the decoder it was given,
// since decoding pictures is no part of the board.
class Background {
  public:
    using Decoder = std::function<QImage(const QByteArray& bytes)>;
    explicit Background(Decoder decode) : decode_(std::move(decode)) {}

    // A background read from its file: the picture and the bytes it was decoded from.
    void setPicture(const QImage& picture, const QByteArray& bytes);
    // Lets the decoded picture go; the next layout decodes it again and keeps it.
    void release();
    // Lays out the settings' background for a board surface of this logical
    // size and device pixel ratio, or clears the surface when there is none
    // to show.
    void layOut(const PuzzleSettings& settings, int boardWidth, int boardHeight, double ratio = 1.0);
    // Laid out with no picture: the surface is a single pixel of its colour.
    bool plain() const { return plain_; }
    // A layout waits for the board surface's first paint.
    void setPending() { pending_ = true; }
    bool pending() const { return pending_; }

    const QImage& picture() const { return picture_; }
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }

  private:
    Decoder decode_;
    QImage picture_;
    QByteArray bytes_;
    PictureLevels levels_;
    Surface surface_;
    bool pending_ = false;
    bool plain_ = false;
};

} // namespace tess
