/*
 * Pure size rules that turn screen metrics in twips into window rectangles: each adds the frame to
 * the drawable sides and centres with Idiv, keeping no state.
 */
#include "app/WindowGeometry.h"

#include "board/Arith.h"

namespace tess {

TwipsRect StartupWindowRect(const ScreenMetrics& m) {
    const int w = m.screenWidth;
    // At 15 twips per pixel on 1920 x 1080, h is 16200 - 420 = 15780, which is below w's 28800, so
    // the drawable side is 15780.
    int h = m.screenHeight - 420;
    if (w < h) h = w;
    TwipsRect r;
    r.width = h + m.frameWidth;
    r.height = h + m.frameHeight;
    r.left = int(Idiv(m.screenWidth - r.width, 2));
    r.top = int(Idiv(m.screenHeight - r.height, 2));
    return r;
}

TwipsRect SizedWindowRect(const ScreenMetrics& m, int w, int h, bool keepPosition, const TwipsRect& current) {
    if (w < 480 * m.twipsPerPixelX) w = 480 * m.twipsPerPixelX;
    if (h < 480 * m.twipsPerPixelY) h = 480 * m.twipsPerPixelY;
    // These two lines make both sides the smaller one; the screen limits below clamp each side on
    // its own, so near them the rectangle may not be square.
    if (w < h) h = w;
    if (h < w) w = h;
    if (w > m.screenWidth - m.frameWidth) w = m.screenWidth - m.frameWidth;
    if (h > m.screenHeight - m.frameHeight - 420) h = m.screenHeight - m.frameHeight - 420;
    TwipsRect r = current;
    r.width = w + m.frameWidth;
    r.height = h + m.frameHeight;
    if (!keepPosition) {
        r.left = int(Idiv(m.screenWidth - (w + m.frameWidth), 2));
        r.top = int(Idiv(m.screenHeight - 420 - (h + m.frameHeight), 2));
    }
    return r;
}

int SmallerSide(const ScreenMetrics& m, int windowWidth) {
    const int tx = m.twipsPerPixelX;
    // A 7200-twip drawable at 15 gives (7200 + 465) / 480 = 15, less one, so 6720 twips or 448
    // pixels.
    return int((Idiv(windowWidth - m.frameWidth + 31 * tx, 32 * tx) - 1) * 32 * tx);
}

int BiggerSide(const ScreenMetrics& m, int windowWidth) {
    const int tx = m.twipsPerPixelX;
    return int((Idiv(windowWidth - m.frameWidth, 32 * tx) + 1) * 32 * tx);
}

FitResult FitWindowRect(const ScreenMetrics& m, int pictureWidth, int pictureHeight) {
    const int minW = 480 * m.twipsPerPixelX, minH = 480 * m.twipsPerPixelY;
    double w = double(pictureWidth) * m.twipsPerPixelX;
    double h = double(pictureHeight) * m.twipsPerPixelY;
    if (w < minW && h < minH) {
        w = minW;
        h = minH;
    }
    const double maxW = m.screenWidth - m.frameWidth;
    const double maxH = m.screenHeight - m.frameHeight;
    if (w > maxW) {
        // Width shrinks first and height by the same ratio: 45000 x 15000 against a maxW of 28800
        // becomes 28800 x 9600.
        h = double(RoundHalfEven(h / (w / maxW)));
        w = maxW;
    }
    if (h > maxH) {
        w = double(RoundHalfEven(w / (h / maxH)));
        h = maxH;
    }
    FitResult f;
    f.rect.width = int(w) + m.frameWidth;
    f.rect.height = int(h) + m.frameHeight;
    f.rect.left = int(Idiv(m.screenWidth - f.rect.width, 2));
    f.rect.top = int(Idiv(m.screenHeight - f.rect.height, 2));
    // Any fit that lands exactly on 480 x 480 counts as 1, whether it was raised to it or not.
    f.fitState = (int(w) == minW && int(h) == minH) ? 1 : 2;
    return f;
}

} // namespace tess
