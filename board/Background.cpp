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
        // On a denser screen the tiles are laid at their own size and the
        // whole enlarged smoothly, so that they still meet without a seam.
        Surface flat;
        Surface& tiles = ratio == 1.0 ? surface_ : flat;
        if (ratio != 1.0) flat.resize(sw, sh, 1.0);
        for (int m = 0; m < rows; ++m)
            for (int n = 0; n < columns; ++n)
                tiles.blit(x0 + n * w, y0 + m * h, tile, tile.rect());
        if (ratio != 1.0)
            surface_.blitDevice(QRect(0, 0, sw, sh), SmoothScaled(flat.image(), surface_.image().size()),
                                QPoint());
        return;
    }
    default:
        surface_.clear();
        return;
    }
    // The source reduced by averaging, or enlarged bilinearly, to the
    // surface's device pixels.
    surface_.blitDevice(QRect(0, 0, sw, sh), SmoothScaled(picture_, source, surface_.image().size()),
                        QPoint());
}

} // namespace tess
