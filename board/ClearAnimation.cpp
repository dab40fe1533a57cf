// The frames of the clear animation: the solved picture moving in 30 steps from
// its size on the board to its own size, both centred on the surface.

#include "board/Play.h"

#include <cstdint>

namespace tess {

namespace {

constexpr std::int32_t kLastFrame = 30;

// The measure at frame k between its board-size value and its picture-size
// value; the division truncates toward zero, so a negative left or top (a
// picture larger than the surface) moves the same way as a positive one.
int Between(std::int32_t atBoard, std::int32_t atPicture, std::int32_t k) {
    return (atBoard * (kLastFrame - k) + atPicture * k) / kLastFrame;
}

} // namespace

ClearFrameRect ClearAnimationFrame(int frame, int px, int py, int cellW, int cellH, int pictureW,
                                   int pictureH, int surfaceW, int surfaceH) {
    const std::int32_t wb = px * cellW;
    const std::int32_t hb = py * cellH;
    const std::int32_t lb = (surfaceW - wb) / 2;
    const std::int32_t tb = (surfaceH - hb) / 2;
    const std::int32_t ln = (surfaceW - pictureW) / 2;
    const std::int32_t tn = (surfaceH - pictureH) / 2;

    ClearFrameRect f;
    f.left = Between(lb, ln, frame);
    f.top = Between(tb, tn, frame);
    f.width = Between(wb, pictureW, frame);
    f.height = Between(hb, pictureH, frame);
    // A picture that shrinks would leave the edges of larger frames behind.
    f.clearBackground = frame == 0 || pictureW < wb || pictureH < hb;
    return f;
}

} // namespace tess
