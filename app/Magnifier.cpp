#include "app/Magnifier.h"

#include "app/Game.h"

#include "surface/Surface.h"

#include <QPainter>
#include <algorithm>

namespace tess {

namespace {

// Below this a lens shows too little to help.
constexpr int kLeastLens = 48;

std::optional<QRect> PlaceSized(const QRect& area, const QRect& keep, QSize s, int gap) {
    if (s.width() > area.width() || s.height() > area.height()) return std::nullopt;
    const auto clampX = [&](int x) { return std::clamp(x, area.left(), area.right() - s.width() + 1); };
    const auto clampY = [&](int y) { return std::clamp(y, area.top(), area.bottom() - s.height() + 1); };
    const int right = keep.right() + 1 + gap, left = keep.left() - gap - s.width();
    const int above = keep.top() - gap - s.height(), below = keep.bottom() + 1 + gap;
    const bool fitsRight = right + s.width() - 1 <= area.right(), fitsLeft = left >= area.left();
    const bool fitsAbove = above >= area.top(), fitsBelow = below + s.height() - 1 <= area.bottom();
    // Clear of the cell across, the lens may slide up and down freely, and
    // clear of it up or down, across; the pointer's arrow points down and to
    // the right, so above and to the right is where it hides least.
    if (fitsRight || fitsLeft) {
        const int y = fitsAbove ? above : fitsBelow ? below : clampY(above);
        return QRect(QPoint(fitsRight ? right : left, y), s);
    }
    if (fitsAbove || fitsBelow) return QRect(QPoint(clampX(right), fitsAbove ? above : below), s);
    return std::nullopt;
}

// A ring of this width just inside r.
void Ring(QPainter& p, const QRect& r, int width, const QColor& colour) {
    p.fillRect(r.left(), r.top(), r.width(), width, colour);
    p.fillRect(r.left(), r.bottom() - width + 1, r.width(), width, colour);
    p.fillRect(r.left(), r.top(), width, r.height(), colour);
    p.fillRect(r.right() - width + 1, r.top(), width, r.height(), colour);
}

// Where the group in hand would land were it put down now.
QRect LandingCells(const Game& game, const QRect& board) {
    const HeldGroup& held = game.heldGroup();
    if (game.mode() != GameMode::Play || held.count < 2) return {};
    QRect cells;
    for (int i = 0; i < held.count; ++i)
        cells |=
            CellRect(game.geometry(), held.col + held.offsets[i].srcCol, held.row + held.offsets[i].srcRow);
    return cells & board;
}

} // namespace

LensAim AimAtPointer(const Game& game, QPoint pointer, const QRect& board) {
    const BoardGeometry& geo = game.geometry();
    QRect cell(pointer, QSize(1, 1));
    if (geo.CellW > 0 && geo.CellH > 0)
        cell |= CellRect(geo, PointerColumn(geo, pointer.x()), PointerRow(geo, pointer.y()));
    return LensAim{pointer, cell, LandingCells(game, board)};
}

std::optional<LensAim> AimAtKeys(const Game& game, const QRect& board) {
    const QRect frame = game.boardCursorFrame();
    if (frame.isEmpty()) return std::nullopt;
    return LensAim{frame.center(), frame, LandingCells(game, board)};
}

std::optional<QRect> PlaceLens(const QRect& area, const QRect& keep, QSize lens, int gap, bool mayShrink) {
    if (!mayShrink) return PlaceSized(area, keep, lens, gap);
    for (QSize s = lens; s.width() >= kLeastLens && s.height() >= kLeastLens; s = s * 3 / 4)
        if (const std::optional<QRect> placed = PlaceSized(area, keep, s, gap)) return placed;
    return std::nullopt;
}

QRect LensSource(const QRect& board, QPoint hot, QSize lens, int zoom) {
    QRect r(QPoint(0, 0), lens / zoom);
    r.moveCenter(hot);
    if (r.right() > board.right()) r.moveRight(board.right());
    if (r.bottom() > board.bottom()) r.moveBottom(board.bottom());
    if (r.left() < board.left()) r.moveLeft(board.left());
    if (r.top() < board.top()) r.moveTop(board.top());
    return r;
}

QSize LensSize(QSize board, int zoom) {
    const int w = std::clamp(board.width() / 3, 128, 400);
    return QSize(w / zoom * zoom, w * 3 / 4 / zoom * zoom);
}

QRegion Magnifier::follow(const QRect& board, QPoint hot, const QRect& keep, const QRect& landing) {
    QRegion dirty = hide();
    const QSize size = LensSize(board.size(), kZoom);
    std::optional<QRect> placed;
    if (!landing.isEmpty()) placed = PlaceLens(board, landing | keep, size, 8, false);
    if (!placed) placed = PlaceLens(board, keep, size);
    if (placed) {
        // Whole board pixels to a lens pixel: the lens keeps to multiples of
        // the zoom, losing at most a pixel on the side away from the cell.
        const QSize whole = placed->size() / kZoom * kZoom;
        const QRect lens(placed->x() + (placed->right() < keep.left() ? placed->width() - whole.width() : 0),
                         placed->y() +
                             (placed->bottom() < keep.top() ? placed->height() - whole.height() : 0),
                         whole.width(), whole.height());
        lens_ = lens;
        source_ = LensSource(board, hot, lens.size(), kZoom);
        hot_ = hot;
        keep_ = keep;
        dirty += lens;
    }
    return dirty;
}

QRegion Magnifier::hide() {
    const QRegion was = lens_ ? QRegion(*lens_) : QRegion();
    lens_.reset();
    return was;
}

// Everything is placed in logical pixels and drawn in device pixels: the
// board's own device pixels enlarged, and lines and rings of whole logical
// pixels, so that the lens is as sharp as the board on any screen.
void Magnifier::paint(QPainter& p, const QImage& board, double ratio) const {
    if (!lens_) return;
    const auto d = [ratio](int v) { return DeviceEdge(v, ratio); };
    const QRect lens = DeviceRect(*lens_, ratio);
    const QRect source = DeviceRect(source_, ratio);
    p.save();
    p.setClipRect(lens, Qt::IntersectClip);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect from = source.intersected(board.rect());
    const auto inLens = [&](QPoint at) { return lens.topLeft() + (at - source.topLeft()) * kZoom; };
    // Black where the board does not reach; the board's pixels are written
    // once, not over a fill, since a lens of a high-density screen is larger
    // than the processor's cache.
    const QRect shown(inLens(from.topLeft()), from.size() * kZoom);
    for (const QRect& bare : QRegion(lens).subtracted(from.isEmpty() ? QRegion() : QRegion(shown)))
        p.fillRect(bare, Qt::black);
    if (!from.isEmpty()) p.drawImage(shown, board, from);
    // The kept cell is ringed just outside itself, so that its own pixels
    // show whole; the hot spot gets a small cross with a light edge.
    const QRect keep = DeviceRect(keep_, ratio);
    const QRect cell(inLens(keep.topLeft()), keep.size() * kZoom);
    Ring(p, cell.adjusted(-d(3), -d(3), d(3), d(3)), d(2), Qt::black);
    Ring(p, cell.adjusted(-d(1), -d(1), d(1), d(1)), d(1), Qt::white);
    const QPoint hot = inLens(QPoint(d(hot_.x()), d(hot_.y()))) + QPoint(d(1), d(1)) * kZoom / 2;
    // A bar of the cross, from (x, y) for (w, h) logical pixels around the hot spot.
    const auto bar = [&](int x, int y, int w, int h, Qt::GlobalColor colour) {
        p.fillRect(QRect(QPoint(hot.x() + d(x), hot.y() + d(y)),
                         QPoint(hot.x() + d(x + w) - 1, hot.y() + d(y + h) - 1)),
                   colour);
    };
    bar(-6, -1, 13, 3, Qt::white);
    bar(-1, -6, 3, 13, Qt::white);
    bar(-5, 0, 11, 1, Qt::black);
    bar(0, -5, 1, 11, Qt::black);
    Ring(p, lens, d(2), Qt::black);
    Ring(p, lens.adjusted(d(2), d(2), -d(2), -d(2)), d(1), Qt::white);
    p.restore();
}

} // namespace tess
