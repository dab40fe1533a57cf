#include "board/Background.h"

#include "board/Arith.h"

namespace tess {

void Background::setPicture(const QImage& picture, const QByteArray& bytes) {
    picture_ = picture;
    bytes_ = bytes;
}

void Background::release() {
    if (bytes_.isEmpty()) return;
    picture_ = QImage();
    levels_ = PictureLevels();
}

void Background::layOut(const PuzzleSettings& settings, int boardWidth, int boardHeight, double ratio) {
    pending_ = false;
    const int sw = boardWidth, sh = boardHeight;
    if (picture_.isNull() && !bytes_.isEmpty() && !settings.Back.isEmpty()) picture_ = decode_(bytes_);
    plain_ = settings.Back.isEmpty() || picture_.isNull();
    if (plain_) {
        surface_.resize(1, 1, ratio);
        return;
    }
    // A surface made afresh is all plain colour already: at start-up this
    // layout stands between the decoded picture and the first frame.
    if (surface_.width() != sw || surface_.height() != sh || surface_.ratio() != ratio)
        surface_.resize(sw, sh, ratio);
    const int w = picture_.width(), h = picture_.height();
    int mode = settings.BackMode;
    if (mode == 0) mode = (w < 480 || h < 480) ? 3 : 1;
    QRect source;
    switch (mode) {
    case 1:
        source = h < w ? QRect(int(Idiv(w - h, 2)), 0, h, h) : QRect(0, int(Idiv(h - w, 2)), w, w);
        break;
    case 2:
        source = QRect(0, 0, w, h);
        break;
    case 3: {
        const QImage& tile = levels_.full(picture_);
        const int rows = int(Idiv(sh + h - 1, h)), columns = int(Idiv(sw + w - 1, w));
        // Centred: the tiles overhang the board by half the excess on each side.
        const int x0 = -int(Idiv(columns * w - sw, 2)), y0 = -int(Idiv(rows * h - sh, 2));
        for (int m = 0; m < rows; ++m)
            for (int n = 0; n < columns; ++n)
                surface_.blit(x0 + n * w, y0 + m * h, tile, tile.rect());
        return;
    }
    default:
        surface_.clear();
        return;
    }
    // Source pixels as they are, taken nearest-neighbour from the whole
    // picture at the device resolution: a smoothed copy would show colours
    // the picture does not have.
    surface_.sampleNearest(QRect(0, 0, sw, sh), levels_.full(picture_), source);
}

} // namespace tess
