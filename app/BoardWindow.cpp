/*
 * Keeps the main window and the board surface in step with the size rules of WindowSizer. place
 * moves the window and remakes the surface only when the drawable pixel size changes or no surface
 * image exists yet. size also lays out the board; applySize adds the background and a paint. It
 * does this under a BusyGuard, so the resize events that its own placement raises return early in
 * resized.
 */
#include "app/BoardWindow.h"

#include <utility>

namespace tess {

BoardWindow::BoardWindow(WindowPort& window, Surface& surface, BusyFlag& busy, Steps steps)
    : window_(window), surface_(surface), busy_(busy), steps_(std::move(steps)), sizer_(window) {}

// A window not yet shown is sized by sizeForFirstShow, and its surface made
// once, then.
void BoardWindow::placeAtStart(bool beforeFirstShow) {
    const double dpi = window_.logicalDpi();
    // A resolution of zero or less leaves the earlier one in use.
    if (dpi > 0) {
        sizer_.setDotsPerInch(dpi);
        Surface::setDotsPerInch(dpi);
    }
    // The frame is measured first because the start-up rectangle depends on it.
    sizer_.measureFrame();
    const TwipsRect first = sizer_.startUpRect();
    if (beforeFirstShow)
        sizer_.placeWindow(first);
    else
        place(first);
}

void BoardWindow::sizeForFirstShow() {
    const QSize drawable = sizer_.drawableTwips();
    size(drawable.width(), drawable.height(), true);
}

void BoardWindow::place(const TwipsRect& r) {
    sizer_.placeWindow(r);
    const QSize pixels = sizer_.drawablePixels();
    // The isNull test covers the first call, when no image exists yet.
    if (surface_.width() != pixels.width() || surface_.height() != pixels.height() ||
        surface_.image().isNull())
        surface_.resize(pixels.width(), pixels.height());
}

void BoardWindow::size(int width, int height, bool keepPosition) {
    place(sizer_.sizedRect(width, height, keepPosition));
    steps_.layOutBoard();
}

void BoardWindow::applySize(int width, int height, bool keepPosition) {
    const BusyGuard busy(busy_);
    size(width, height, keepPosition);
    steps_.layOutBack();
    steps_.paint();
}

void BoardWindow::resized() {
    if (window_.isMinimized()) return;
    // A window fitted to the picture is fitted again instead of taking the new size.
    if (sizer_.fitState() != 0) {
        fitToPicture();
        return;
    }
    // Resize events raised while this class is placing the window are ignored here.
    if (busy_.isSet()) return;
    const QSize drawable = sizer_.drawableTwips();
    applySize(drawable.width(), drawable.height(), true);
}

void BoardWindow::fitToPicture() {
    // A minimised window is restored before fitting, so the fit is measured on a visible window.
    if (window_.isMinimized()) window_.showNormal();
    const BusyGuard busy(busy_);
    const QSize picture = steps_.pictureSize();
    const FitResult fit = sizer_.beginFit(picture.width(), picture.height());
    place(fit.rect);
    sizer_.endFit(fit.fitState);
    steps_.layOutBack();
}

void BoardWindow::maximiseAsked() {
    if (window_.isMinimized()) return;
    if (sizer_.fitState() != 0) {
        fitToPicture();
        return;
    }
    const TwipsRect now = sizer_.windowTwips();
    const QSize largest = sizer_.largestSize();
    // A second request while the window still has the largest rectangle gives back the one saved
    // before.
    if (beforeMaximise_ &&
        now == SizedWindowRect(sizer_.metrics(), largest.width(), largest.height(), false, now)) {
        place(*beforeMaximise_);
        beforeMaximise_.reset();
        resized();
        return;
    }
    // The current rectangle is saved before taking the largest size, with keepPosition false.
    beforeMaximise_ = now;
    applySize(largest);
}

void BoardWindow::describe(MenuState& s) const {
    const QRect window = window_.windowRect();
    s.fitState = sizer_.fitState();
    // Pixels times twips per pixel: 800 pixels at 15 is 12000 twips.
    s.windowWidth = window.width() * sizer_.twipsPerPixelX();
    s.windowHeight = window.height() * sizer_.twipsPerPixelY();
    s.screenHeight = window_.screenSize().height() * sizer_.twipsPerPixelY();
    s.twipsPerPixelX = sizer_.twipsPerPixelX();
    s.frameWidth = sizer_.frameWidth();
}

void BoardWindow::leaveFit() {
    // A window that is not fitted has nothing to restore.
    if (sizer_.fitState() == 0) return;
    const TwipsRect saved = sizer_.leaveFit();
    window_.showNormal();
    place(saved);
    // resized lays out and draws the board for the restored size.
    resized();
}

} // namespace tess
