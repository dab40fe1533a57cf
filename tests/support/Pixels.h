#pragma once

#include <QImage>

namespace tess::test {

// How many pixels of the image are exactly this colour.
inline int CountPixels(const QImage& img, QRgb color) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == color;
    return n;
}

} // namespace tess::test
