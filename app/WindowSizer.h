#pragma once

#include "app/WindowGeometry.h"
#include "app/WindowPort.h"

#include <QSize>

namespace tess {

// The main window's size rules and what they remember, in twips as the sizes
// have always been reckoned: the twips per pixel of the screen, the frame the
// window adds round the board, and the rectangle a window fitted to the
// picture goes back to. It reads and places the window through the window
// port; laying out and drawing what the window shows stays with the game.
class WindowSizer {
  public:
    explicit WindowSizer(WindowPort& window) : window_(window) {}

    // The twips per pixel of a screen of this many dots per inch.
    void setDotsPerInch(double dpi);
    // The frame from the window as it is now.
    void measureFrame();

    ScreenMetrics metrics() const;
    // The window's outer rectangle as it is now.
    TwipsRect windowTwips() const;
    // The drawable size, in twips, that the window as it is now leaves.
    QSize drawableTwips() const;
    // The same in pixels, at least one each way: the board surface's size.
    QSize drawablePixels() const;
    void placeWindow(const TwipsRect& r);

    // The rectangle of start-up, which is also the one to go back to.
    TwipsRect startUpRect();
    // The window rectangle for a requested drawable size. A request for the
    // drawable size the rules gave last time, in place, is that same
    // rectangle: the rules square a size before they keep it within the
    // screen, so near the screen's limits they would shrink their own
    // result, and a play rectangle given back would not be the one left.
    TwipsRect sizedRect(int width, int height, bool keepPosition);
    // The drawable sizes the window menu asks for.
    QSize standardSize() const;
    QSize smallerSize() const;
    QSize biggerSize() const;
    QSize largestSize() const;

    // The fit of the window to a picture. A window not fitted yet is kept as
    // the one to go back to; its state is recorded by EndFit once the window
    // is placed, so that a resize while it is placed is not taken for one of
    // a fitted window.
    FitResult beginFit(int pictureWidth, int pictureHeight);
    void endFit(int fitState);
    // Ends the fit, returning the rectangle to go back to.
    TwipsRect leaveFit();

    // References, so that a reader may keep them across a change of screen.
    int twipsPerPixelX() const { return twipsPerPixelX_; }
    int twipsPerPixelY() const { return twipsPerPixelY_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    // 0 unless fitted to the picture; then FitResult's fitState.
    int fitState() const { return fitState_; }
    TwipsRect savedRect() const { return saved_; }
    void saveRect(const TwipsRect& r) { saved_ = r; }

  private:
    WindowPort& window_;
    int twipsPerPixelX_ = 15;
    int twipsPerPixelY_ = 15;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    TwipsRect saved_;
    TwipsRect sized_; // what the rules gave last
    int fitState_ = 0;
};

} // namespace tess
