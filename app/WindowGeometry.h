#pragma once

namespace tess {

// A window rectangle in twips.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// The screen and window measures the size rules work from, all in twips but
// the twips per pixel. Sizes are 32-bit so that screens wider than 2184 pixels
// work.
struct ScreenMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    int frameWidth = 0;  // FrameWidth: how much wider the window is than Pict's drawable area
    int frameHeight = 0; // FrameHeight
};

// The window rectangle of start-up: a square drawable area whose side is the
// smaller of the screen width and the screen height less 420 twips, centred on
// the whole screen.
TwipsRect StartupWindowRect(const ScreenMetrics& m);

// The window rectangle for a requested drawable size: at least 480 pixels,
// square with the smaller side, within the screen above its 420-twip strip;
// centred above that strip unless the current position is kept.
TwipsRect SizedWindowRect(const ScreenMetrics& m, int width, int height, bool keepPosition,
                          const TwipsRect& current);

// The requested drawable sides of the window menu's sizes, from the current
// window width (twips).
int SmallerSide(const ScreenMetrics& m, int windowWidth); // the largest multiple of 32 pixels below
int BiggerSide(const ScreenMetrics& m, int windowWidth);  // the smallest multiple of 32 pixels above

// The fit of the window to a picture of the given size in pixels: its own size,
// at least 480 x 480 pixels when smaller both ways, shrunk to the screen with its
// aspect kept. fitState is 1 for the 480 x 480 minimum, else 2.
struct FitResult {
    TwipsRect rect;
    int fitState = 2;
    bool operator==(const FitResult&) const = default;
};
FitResult FitWindowRect(const ScreenMetrics& m, int pictureWidth, int pictureHeight);

} // namespace tess
