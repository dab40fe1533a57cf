#include "app/WindowSizer.h"

#include "board/Arith.h"

#include <algorithm>

namespace tess {

void WindowSizer::SetDotsPerInch(double dpi) {
    twipsPerPixelX_ = twipsPerPixelY_ = int(roundHalfEven(1440.0 / dpi));
}

void WindowSizer::MeasureFrame() {
    const QRect outer = window_.windowRect();
    const QSize drawable = window_.drawableSize();
    frameWidth_ = (outer.width() - drawable.width()) * twipsPerPixelX_;
    frameHeight_ = (outer.height() - drawable.height()) * twipsPerPixelY_;
}

ScreenMetrics WindowSizer::Metrics() const {
    const QSize screen = window_.screenSize();
    return ScreenMetrics{screen.width() * twipsPerPixelX_,
                         screen.height() * twipsPerPixelY_,
                         twipsPerPixelX_,
                         twipsPerPixelY_,
                         frameWidth_,
                         frameHeight_};
}

TwipsRect WindowSizer::WindowTwips() const {
    const QRect r = window_.windowRect();
    return TwipsRect{r.x() * twipsPerPixelX_, r.y() * twipsPerPixelY_, r.width() * twipsPerPixelX_,
                     r.height() * twipsPerPixelY_};
}

QSize WindowSizer::DrawableTwips() const {
    const TwipsRect now = WindowTwips();
    return QSize(now.width - frameWidth_, now.height - frameHeight_);
}

// The board surface always fills the client area; its size follows from the
// window rectangle the game asked for, whenever the window system gets round
// to delivering the matching resize event.
QSize WindowSizer::DrawablePixels() const {
    const QRect outer = window_.windowRect();
    return QSize(std::max(1, (outer.width() * twipsPerPixelX_ - frameWidth_) / twipsPerPixelX_),
                 std::max(1, (outer.height() * twipsPerPixelY_ - frameHeight_) / twipsPerPixelY_));
}

void WindowSizer::PlaceWindow(const TwipsRect& r) {
    window_.setWindowRect(QRect(r.left / twipsPerPixelX_, r.top / twipsPerPixelY_, r.width / twipsPerPixelX_,
                                r.height / twipsPerPixelY_));
}

TwipsRect WindowSizer::StartUpRect() {
    saved_ = StartupWindowRect(Metrics());
    return saved_;
}

TwipsRect WindowSizer::SizedRect(int width, int height, bool keepPosition) const {
    return SizedWindowRect(Metrics(), width, height, keepPosition, WindowTwips());
}

QSize WindowSizer::StandardSize() const {
    return QSize(480 * twipsPerPixelX_, 480 * twipsPerPixelY_);
}

QSize WindowSizer::SmallerSize() const {
    const int side = SmallerSide(Metrics(), WindowTwips().width);
    return QSize(side, side);
}

QSize WindowSizer::BiggerSize() const {
    const int side = BiggerSide(Metrics(), WindowTwips().width);
    return QSize(side, side);
}

QSize WindowSizer::LargestSize() const {
    const ScreenMetrics m = Metrics();
    return QSize(m.screenWidth - frameWidth_, m.screenHeight - frameHeight_ - 420);
}

FitResult WindowSizer::BeginFit(int pictureWidth, int pictureHeight) {
    if (fitState_ == 0) saved_ = WindowTwips();
    return FitWindowRect(Metrics(), pictureWidth, pictureHeight);
}

void WindowSizer::EndFit(int fitState) {
    if (fitState_ == 0) fitState_ = fitState;
}

TwipsRect WindowSizer::LeaveFit() {
    fitState_ = 0;
    return saved_;
}

} // namespace tess
