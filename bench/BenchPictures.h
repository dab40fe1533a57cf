#pragma once

#include <QImage>

namespace tess::bench {

// A picture with no two neighbouring pixels alike and no flat areas, so that
// scaling and copying it costs what a photograph would.
inline QImage Picture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(x * 255 / w, y * 255 / h, (x ^ y) & 0xFF);
    }
    return img;
}

} // namespace tess::bench
