/*
 * Converts between the port's pixel rectangles and the twips the geometry rules work in, and
 * remembers the twips per pixel, the frame, the last sized rectangle and the rectangle to go back
 * to after a fit. setDotsPerInch must come before measureFrame, which multiplies the pixel frame
 * by the twips per pixel that setDotsPerInch sets. beginFit, endFit and leaveFit share fitState_
 * and saved_.
 */
#include "app/WindowSizer.h"

#include "board/Arith.h"

#include <algorithm>

namespace tess {

void WindowSizer::setDotsPerInch(double dpi) {
    // 96 dots per inch gives 1440 / 96 = 15; 144 gives 10.
    twipsPerPixelX_ = twipsPerPixelY_ = int(RoundHalfEven(1440.0 / dpi));
}

void WindowSizer::measureFrame() {
    const QRect outer = window_.windowRect();
    const QSize drawable = window_.drawableSize();
    frameWidth_ = (outer.width() - drawable.width()) * twipsPerPixelX_;
    frameHeight_ = (outer.height() - drawable.height()) * twipsPerPixelY_;
}

ScreenMetrics WindowSizer::metrics() const {
    const QSize screen = window_.screenSize();
    return ScreenMetrics{screen.width() * twipsPerPixelX_,
                         screen.height() * twipsPerPixelY_,
                         twipsPerPixelX_,
                         twipsPerPixelY_,
                         frameWidth_,
                         frameHeight_};
}

TwipsRect WindowSizer::windowTwips() const {
    const QRect r = window_.windowRect();
    return TwipsRect{r.x() * twipsPerPixelX_, r.y() * twipsPerPixelY_, r.width() * twipsPerPixelX_,
                     r.height() * twipsPerPixelY_};
}

QSize WindowSizer::drawableTwips() const {
    const TwipsRect now = windowTwips();
    return QSize(now.width - frameWidth_, now.height - frameHeight_);
}

// The board surface always fills the client area; its size follows from the
// window rectangle the game asked for, whenever the window system gets round
// to delivering the matching resize event.
QSize WindowSizer::drawablePixels() const {
    const QRect outer = window_.windowRect();
    // An outer width of 500 pixels with a 300-twip frame at 15 gives (7500 - 300) / 15 = 480; a
    // window no wider than its frame still yields 1.
    return QSize(std::max(1, (outer.width() * twipsPerPixelX_ - frameWidth_) / twipsPerPixelX_),
                 std::max(1, (outer.height() * twipsPerPixelY_ - frameHeight_) / twipsPerPixelY_));
}

void WindowSizer::placeWindow(const TwipsRect& r) {
    // Whole-number division drops any twips short of a full pixel.
    window_.setWindowRect(QRect(r.left / twipsPerPixelX_, r.top / twipsPerPixelY_, r.width / twipsPerPixelX_,
                                r.height / twipsPerPixelY_));
}

TwipsRect WindowSizer::startUpRect() {
    saved_ = StartupWindowRect(metrics());
    return saved_;
}

TwipsRect WindowSizer::sizedRect(int width, int height, bool keepPosition) {
    const TwipsRect now = windowTwips();
    // A sized_.width above 0 means the rules have run once; after they gave a 7500-twip rectangle
    // with a 300-twip frame, a request for 7200 in place returns 7500 unchanged at the current
    // position.
    if (keepPosition && sized_.width > 0 && width == sized_.width - frameWidth_ &&
        height == sized_.height - frameHeight_)
        return TwipsRect{now.left, now.top, sized_.width, sized_.height};
    sized_ = SizedWindowRect(metrics(), width, height, keepPosition, now);
    return sized_;
}

QSize WindowSizer::standardSize() const {
    return QSize(480 * twipsPerPixelX_, 480 * twipsPerPixelY_);
}

QSize WindowSizer::smallerSize() const {
    const int side = SmallerSide(metrics(), windowTwips().width);
    return QSize(side, side);
}

QSize WindowSizer::biggerSize() const {
    const int side = BiggerSide(metrics(), windowTwips().width);
    return QSize(side, side);
}

QSize WindowSizer::largestSize() const {
    const ScreenMetrics m = metrics();
    return QSize(m.screenWidth - frameWidth_, m.screenHeight - frameHeight_ - 420);
}

FitResult WindowSizer::beginFit(int pictureWidth, int pictureHeight) {
    // Only the first fit saves the window, so fitting again keeps the unfitted rectangle for
    // leaveFit.
    if (fitState_ == 0) saved_ = windowTwips();
    return FitWindowRect(metrics(), pictureWidth, pictureHeight);
}

void WindowSizer::endFit(int fitState) {
    if (fitState_ == 0) fitState_ = fitState;
}

TwipsRect WindowSizer::leaveFit() {
    fitState_ = 0;
    return saved_;
}

} // namespace tess
