#include "board/Render.h"

#include "board/Arith.h"
#include "board/Artwork.h"
#include "board/Background.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace tess {

namespace {

struct Banner {
    const char* text;
    std::int32_t colour;
};

bool BannerFor(GameMode mode, Banner& out) {
    switch (mode) {
    case GameMode::View:
        out = {QT_TRANSLATE_NOOP("tess::BoardPainter", "完成図表示中"), 0x00FFFF};
        return true;
    case GameMode::Edit:
        out = {QT_TRANSLATE_NOOP("tess::BoardPainter", "編集中"), 0xFFFFFF};
        return true;
    case GameMode::EditBlind:
        out = {QT_TRANSLATE_NOOP("tess::BoardPainter", "？パネルをクリックしてください"), 0x00FF00};
        return true;
    case GameMode::EditConnect:
        out = {QT_TRANSLATE_NOOP("tess::BoardPainter", "接合パネルをドラッグしてください"), 0xFFFF00};
        return true;
    default:
        return false;
    }
}

} // namespace

// The picture scaled once to the cells' device size: a cell covers this many
// device pixels at most, a pixel fewer where its edges round inwards.
QSize BoardPainter::deviceCell(const BoardView& v) const {
    return QSize(DeviceSpan(v.geo.CellW, pict_.ratio()), DeviceSpan(v.geo.CellH, pict_.ratio()));
}

const QImage& BoardPainter::panelAtlas(const BoardView& v) {
    const QSize cell = deviceCell(v);
    const QSize grid(v.settings.Px, v.settings.Py);
    if (atlasKey_ != v.picture.cacheKey() || atlasCell_ != cell || atlasGrid_ != grid) {
        atlasKey_ = v.picture.cacheKey();
        atlasCell_ = cell;
        atlasGrid_ = grid;
        const QSize size(cell.width() * grid.width(), cell.height() * grid.height());
        // The picture is reduced or enlarged as a whole, so that joined
        // panels meet without a seam; the built-in logo is pixel art and
        // keeps its hard edges.
        if (v.picture.isNull() || size.isEmpty())
            atlas_ = QImage();
        else if (IsBuiltinPicture(v.picture))
            atlas_ = v.picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         .convertToFormat(QImage::Format_RGB32);
        else
            atlas_ = SmoothScaled(v.picture, size);
    }
    return atlas_;
}

const QImage& BoardPainter::blindFace(const BoardView& v) {
    const QSize size = deviceCell(v);
    if (faceKey_ != v.blindFaces.cacheKey() || faceNo_ != v.settings.BlindNo || faceSize_ != size) {
        faceKey_ = v.blindFaces.cacheKey();
        faceNo_ = v.settings.BlindNo;
        faceSize_ = size;
        // The face is the 31 x 31 square at its place in the strip, although
        // the faces lie 32 pixels apart.
        face_ = v.blindFaces.isNull() || size.isEmpty()
                    ? QImage()
                    : v.blindFaces.copy(32 * v.settings.BlindNo, 0, 31, 31)
                          .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                          .convertToFormat(QImage::Format_RGB32);
    }
    return face_;
}

void BoardPainter::drawPanel(const BoardView& v, int srcCol, int srcRow, bool blind, int left, int top) {
    const QRect cell(left, top, v.geo.CellW, v.geo.CellH);
    const QSize size = deviceCell(v);
    if (blind)
        pict_.blitDevice(cell, blindFace(v), QPoint(0, 0));
    else
        pict_.blitDevice(cell, panelAtlas(v), QPoint(srcCol * size.width(), srcRow * size.height()));
}

void BoardPainter::DrawCell(const BoardView& v, const BoardCell& cell, int col, int row, bool selected) {
    const std::int32_t frame = selected ? v.settings.FC2 : v.settings.FC1;
    const int w = v.geo.CellW, h = v.geo.CellH;
    const int left = v.geo.BoardLeft + col * w;
    const int top = v.geo.BoardTop + row * h;
    if (cell.isEmpty()) {
        drawBackground(QRect(left, top, w, h));
        return;
    }
    drawPanel(v, cell.srcCol, cell.srcRow, cell.flags > 15, left, top);
    if (!(cell.flags & JoinRight)) pict_.line(left + w - 1, top, left + w - 1, top + h, frame);
    if (!(cell.flags & JoinDown)) pict_.line(left, top + h - 1, left + w, top + h - 1, frame);
    if (!(cell.flags & JoinLeft)) pict_.line(left, top, left, top + h, frame);
    if (!(cell.flags & JoinUp)) pict_.line(left, top, left + w, top, frame);
    if (strongOutlines_) drawOutlineBands(QRect(left, top, w, h), cell.flags);
}

int BoardPainter::outlineBand(int cellW, int cellH) {
    return std::clamp(std::min(cellW, cellH) / 16, 1, 3);
}

// The bands lie inside the frame line (which keeps its colour, so that a held
// group still reads as held) along every side that is not joined. Towards a
// joined side a band runs on to the cell's edge, where the neighbour's band
// takes it up: along a group's outer edge the bands outline the group.
void BoardPainter::drawOutlineBands(const QRect& cell, int flags) {
    const int band = outlineBand(cell.width(), cell.height());
    if (cell.width() < 2 + 4 * band || cell.height() < 2 + 4 * band) return;
    const bool left = !(flags & JoinLeft), up = !(flags & JoinUp);
    const bool right = !(flags & JoinRight), down = !(flags & JoinDown);
    // Each band is drawn on the open sides of a rectangle, the light one's
    // one pixel inside the frame line, the dark one's inside the light band.
    const auto bands = [&](int inset, const QColor& colour) {
        const QRect r(QPoint(cell.left() + (left ? inset : 0), cell.top() + (up ? inset : 0)),
                      QPoint(cell.right() - (right ? inset : 0), cell.bottom() - (down ? inset : 0)));
        if (up) pict_.fillRect(QRect(r.left(), r.top(), r.width(), band), colour);
        if (down) pict_.fillRect(QRect(r.left(), r.bottom() - band + 1, r.width(), band), colour);
        if (left) pict_.fillRect(QRect(r.left(), r.top(), band, r.height()), colour);
        if (right) pict_.fillRect(QRect(r.right() - band + 1, r.top(), band, r.height()), colour);
    };
    bands(1, Qt::white);
    bands(1 + band, Qt::black);
}

void BoardPainter::CopyBackBuffer() {
    drawBackground(QRect(0, 0, pict_.width(), pict_.height()));
}

// A plain background is its colour alone, filled in rather than copied.
void BoardPainter::drawBackground(const QRect& r) {
    if (back_.plain())
        pict_.fillRect(r, back_.surface().background());
    else
        pict_.blit(r.x(), r.y(), back_.surface(), r);
}

void BoardPainter::DrawPictureGrid(const BoardView& v, GameMode mode) {
    const PuzzleSettings& s = v.settings;
    const int w = v.geo.CellW, h = v.geo.CellH;
    const std::int32_t lineColour = mode == GameMode::EditConnect ? s.FC2 : s.FC1;
    const PanelTable& groups = s.ConnectTable;
    for (int r = 0; r < s.Py; ++r) {
        for (int c = 0; c < s.Px; ++c) {
            const int x = v.geo.PictureLeft + c * w;
            const int y = v.geo.PictureTop + r * h;
            drawPanel(v, c, r, s.BlindTable(r, c) != 0, x, y);
            if (mode == GameMode::View) continue;
            const int g = groups(r, c);
            const bool right = c < s.Px - 1 && (g == 0 || g != groups(r, c + 1));
            const bool below = r < s.Py - 1 && (g == 0 || g != groups(r + 1, c));
            const bool left = c > 0 && (g == 0 || g != groups(r, c - 1));
            const bool above = r > 0 && (g == 0 || g != groups(r - 1, c));
            if (mode == GameMode::EditConnect) {
                if (left) pict_.line(x, y, x, y + h, s.FC1);
                if (above) pict_.line(x, y, x + w, y, s.FC1);
                if (right) pict_.line(x + w - 2, y, x + w - 2, y + h, s.FC1);
                if (below) pict_.line(x, y + h - 2, x + w, y + h - 2, s.FC1);
            }
            if (right) pict_.line(x + w - 1, y, x + w - 1, y + h, lineColour);
            if (below) pict_.line(x, y + h - 1, x + w, y + h - 1, lineColour);
        }
    }
}

void BoardPainter::DrawStatusBanner(GameMode mode) {
    Banner b{};
    if (!BannerFor(mode, b)) return;
    const QString text = QCoreApplication::translate("tess::BoardPainter", b.text);
    pict_.setFont(QStringLiteral("ＭＳ Ｐゴシック"), 24, true, false);
    const QSize size = pict_.measure(text);
    const int x = int(Idiv(pict_.width() - size.width(), 2));
    const int y = int(Idiv(Idiv(pict_.height(), 4) - size.height(), 2));
    pict_.drawText(x - 1, y - 1, text, 0);
    pict_.drawText(x + 1, y - 1, text, 0);
    pict_.drawText(x - 1, y + 1, text, 0);
    pict_.drawText(x + 1, y + 1, text, 0);
    pict_.drawText(x, y, text, b.colour);
}

// Empty cells, the ring among them, show the background at the same place as
// the whole background does, so laying the background in one copy and then
// drawing only the occupied cells gives the same pixels as drawing every cell,
// at a fraction of the cost of thousands of small copies. The board painted
// ahead of a modal box is the same picture.
void BoardPainter::paintBoard(const BoardView& v) {
    CopyBackBuffer();
    for (int row = 0; row < v.geo.BoardRows; ++row)
        for (int col = 0; col < v.geo.BoardCols; ++col)
            if (!v.board(row, col).isEmpty()) DrawCell(v, v.board(row, col), col, row, false);
}

void PictureLevels::build(const QImage& picture, QSize cap) {
    if (key_ != picture.cacheKey() || cap_ != cap || levels_.empty()) {
        key_ = picture.cacheKey();
        cap_ = cap;
        halved_ = false;
        QImage first = picture.convertToFormat(QImage::Format_RGB32);
        if (cap.isValid() && !first.isNull() &&
            (first.width() > cap.width() || first.height() > cap.height()))
            first = first.scaled(cap, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        levels_.assign(1, first);
    }
}

const QImage& PictureLevels::full(const QImage& picture, QSize cap) {
    build(picture, cap);
    return levels_.front();
}

// The halved copies are made the first time a smaller target asks for them:
// a picture only ever drawn at full size never pays for them.
const QImage& PictureLevels::forTarget(const QImage& picture, QSize target, QSize cap) {
    build(picture, cap);
    const QSize half = levels_.front().size() / 2;
    if (!halved_ && target.width() <= half.width() && target.height() <= half.height()) {
        halved_ = true;
        for (QSize size = levels_.front().size() / 2; size.width() >= 16 && size.height() >= 16; size /= 2)
            levels_.push_back(levels_.back().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    const QImage* best = &levels_.front();
    for (const QImage& level : levels_) {
        if (level.width() < target.width() || level.height() < target.height()) break;
        best = &level;
    }
    return *best;
}

} // namespace tess
