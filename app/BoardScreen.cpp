/*
 * Draws the board surface for each game mode and the frames of the clear animation, and loads and
 * lays out the background. The painter is built from pict_ and background_, which are declared
 * before it, so both exist when it is made. The blind-face strip is drawn only when first needed.
 */
#include "app/BoardScreen.h"

#include "base/RegularFile.h"
#include "board/Arith.h"
#include "board/Artwork.h"
#include "board/Play.h"
#include "document/picture/PictureDecoding.h"
#include "editor/MessageRenderer.h"

namespace tess {

namespace {

// The background's picture decoded again from its file's bytes, once it was let go.
QImage DecodeBackground(const QByteArray& bytes) {
    // The format and the failure reason are dropped; bytes that do not decode give a null image.
    QImage image;
    QByteArray format;
    QString reason;
    DecodePictureWhole(bytes, &image, &format, &reason);
    return image;
}

} // namespace

// The background can rebuild its picture from the kept bytes through DecodeBackground.
BoardScreen::BoardScreen() : background_(DecodeBackground), painter_(pict_, background_) {}

const QImage& BoardScreen::blindStrip() {
    // The strip stays null until first asked for, then it is kept.
    if (imgBlind_.isNull()) imgBlind_ = BlindFaces();
    return imgBlind_;
}

BoardView BoardScreen::view(const PuzzleSettings& settings, const BoardGeometry& geo, const Board& board,
                            const QImage& picture) {
    bool blind = false;
    // The scan stops at the first non-zero blind entry.
    for (int r = 0; r < settings.Py && !blind; ++r)
        for (int c = 0; c < settings.Px && !blind; ++c)
            blind = settings.BlindTable(r, c) != 0;
    // With no blind panel, imgBlind_ is passed as it stands, null if it has never been drawn.
    return BoardView{settings, geo, board, picture, blind ? blindStrip() : imgBlind_};
}

void BoardScreen::paint(GameMode mode, const BoardView& v, bool animating, int fitState, bool message) {
    switch (mode) {
    case GameMode::Play:
    case GameMode::Dialog:
        painter_.paintBoard(v);
        break;
    case GameMode::View:
    case GameMode::Edit:
    case GameMode::EditBlind:
    case GameMode::EditConnect:
        // The editor views restore the back buffer, then draw the picture, its grid and the mode's
        // banner over it.
        painter_.CopyBackBuffer();
        painter_.DrawPictureGrid(v, mode);
        painter_.DrawStatusBanner(mode);
        break;
    case GameMode::Cleared:
    case GameMode::EditText:
        // While the clear animation runs, clearFrame owns the surface, so nothing is drawn here.
        if (animating) break;
        if (fitState == 1) painter_.CopyBackBuffer();
        // The picture is centred: a surface 800 wide and a picture 600 wide give a left edge of
        // 100.
        drawWholePicture(QRect(QPoint(int(Idiv(pict_.width() - v.picture.width(), 2)),
                                      int(Idiv(pict_.height() - v.picture.height(), 2))),
                               v.picture.size()),
                         v.picture);
        if (message) DrawMessageText(pict_, v.settings);
        break;
    case GameMode::Loading:
        break;
    }
}

void BoardScreen::clearFrame(int frame, const BoardView& v) {
    const ClearFrameRect f =
        ClearAnimationFrame(frame, v.settings.Px, v.settings.Py, v.geo.CellW, v.geo.CellH, v.picture.width(),
                            v.picture.height(), pict_.width(), pict_.height());
    // A frame that says so first restores the background under the picture.
    if (f.clearBackground) painter_.CopyBackBuffer();
    // The source is chosen for the frame's size in device pixels, so the picture is sampled at the
    // screen's resolution.
    const QImage& source = clearLevels_.forTarget(
        v.picture, pict_.toDevice(QRect(0, 0, f.width, f.height)).size(), pict_.image().size());
    drawWholePicture(QRect(f.left, f.top, f.width, f.height), source);
}

// Unscaled at a ratio of 1 and a whole pixel, only the rows that land on the
// surface are copied; scaled, only the part that lands on it is scaled. The
// built-in logo is pixel art, taken nearest pixel at every size.
void BoardScreen::drawWholePicture(const QRect& to, const QImage& picture) {
    // The built-in picture is copied pixel by pixel; any other is scaled smoothly.
    if (IsBuiltinPicture(picture))
        pict_.copy(QRectF(to), picture);
    else
        pict_.drawSmooth(QRectF(to), picture);
}

void BoardScreen::loadBack(PuzzleSettings& settings) {
    if (!settings.Back.isEmpty()) {
        // Reading is capped at kMaxPictureFileBytes.
        const std::optional<QByteArray> bytes = ReadRegularFile(settings.Back, kMaxPictureFileBytes);
        QImage loaded;
        QByteArray format;
        QString reason;
        // Whole: its tiles are laid at its own size.
        if (bytes && DecodePictureWhole(*bytes, &loaded, &format, &reason)) {
            // The bytes are kept with the picture so it can be decoded again later.
            background_.setPicture(loaded, *bytes);
            layOutBack(settings);
            return;
        }
    }
    // An empty name, an unreadable file or bytes that do not decode all clear Back, and the layout
    // goes on without a picture.
    settings.Back.clear();
    layOutBack(settings);
}

void BoardScreen::layOutBack(const PuzzleSettings& settings) {
    background_.layOut(settings, pict_.width(), pict_.height(), pict_.ratio());
}

bool BoardScreen::setRatio(double ratio, const PuzzleSettings& settings) {
    // A ratio of zero or less, or one equal to the current ratio, changes nothing and returns
    // false.
    if (ratio <= 0 || ratio == pict_.ratio()) return false;
    pict_.resize(pict_.width(), pict_.height(), ratio);
    layOutBack(settings);
    return true;
}

} // namespace tess
