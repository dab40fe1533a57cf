/*
 * Keeps a drawing surface as an RGB32 image sized in device pixels, the logical size times ratio_.
 * Each drawn area is reported to the changed_ callback in logical pixels. Fills and same-format
 * copies write the image memory directly, while text, slanted lines and other formats go through a
 * QPainter that painter() creates on demand with the scale and the font. Every direct write ends
 * that painter first, and resize replaces the image, so the painter is made again on its next use.
 */
#include "surface/Surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tess {

// Dots per inch that setFont uses to turn points into pixels.
double Surface::dpi_ = 96.0;

QColor ColorFromBgr(std::int32_t bgr) {
    const auto v = static_cast<std::uint32_t>(bgr);
    // The low byte is red, the next green and the third blue; the top byte is ignored, so 0x0000FF
    // is pure red.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QImage SmoothScaled(const QImage& picture, const QRect& from, QSize size) {
    // The requested part is cut to the picture; if nothing is left, or the size is empty, the
    // result is a null image.
    const QRect part = from.intersected(picture.rect());
    if (part.isEmpty() || size.isEmpty()) return QImage();
    const QImage source =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // The part as an image of its own over the picture's memory: no copy of
    // a photo's megapixels before it is reduced.
    const QImage view(source.constScanLine(part.y()) + part.x() * 4, part.width(), part.height(),
                      source.bytesPerLine(), QImage::Format_RGB32);
    // Both returns build a new image, so nothing refers to the view or to the local converted copy
    // once the function returns.
    if (part.size() == size) return view.copy();
    // Qt's smooth scaling averages every source pixel a target pixel covers
    // when it reduces, and interpolates bilinearly when it enlarges.
    return view.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage SmoothScaled(const QImage& picture, QSize size) {
    return SmoothScaled(picture, picture.rect(), size);
}

// The window colour of the application palette fills the image on resize and on clear().
Surface::Surface() : background_(QGuiApplication::palette().color(QPalette::Window)) {}

Surface::~Surface() {
    // The painter must end before the image it paints on goes away.
    endPainting();
}

QPainter& Surface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        // Text and slanted lines are drawn in logical pixels, the painter
        // taking them to device ones.
        if (ratio_ != 1.0) painter_->scale(ratio_, ratio_);
        painter_->setFont(font_);
    }
    return *painter_;
}

void Surface::endPainting() {
    if (painter_) painter_->end();
    painter_.reset();
}

void Surface::changed(const QRect& r) {
    // The area is clipped to the logical surface; with no callback set, nothing is reported.
    if (changed_) changed_(r.intersected(QRect(0, 0, width_, height_)));
}

QRect Surface::toLogical(const QRect& r) const {
    if (ratio_ == 1.0 || r.isEmpty()) return r;
    // The rectangle grows outward to whole logical pixels. At ratio 1.5, device columns 3 to 6
    // become logical columns 2 (floor of 3/1.5) to 4 (ceil of 7/1.5, less one).
    const int left = int(std::floor(r.x() / ratio_)), top = int(std::floor(r.y() / ratio_));
    return QRect(QPoint(left, top), QPoint(int(std::ceil((r.x() + r.width()) / ratio_)) - 1,
                                           int(std::ceil((r.y() + r.height()) / ratio_)) - 1));
}

void Surface::resize(int width, int height) {
    resize(width, height, ratio_);
}

void Surface::resize(int width, int height, double ratio) {
    // The image is replaced, so a painter on the old one is ended first.
    endPainting();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    ratio_ = ratio > 0 ? ratio : 1.0;
    image_ = QImage(std::max(DeviceEdge(width_, ratio_), 1), std::max(DeviceEdge(height_, ratio_), 1),
                    QImage::Format_RGB32);
    image_.fill(background_);
    changed(QRect(0, 0, width_, height_));
}

void Surface::copy(const QRectF& dest, const QImage& src, const QRectF& srcRect) {
    if (src.isNull() || dest.isEmpty()) return;
    // The part of the source that lies inside the image, with the destination
    // cut in proportion, so that a rectangle reaching past the edge never fails.
    const QRectF inside = srcRect.intersected(QRectF(src.rect()));
    if (inside.isEmpty() || srcRect.width() <= 0 || srcRect.height() <= 0) return;
    // Example: srcRect (-10, 0, 20, 10) of a 100 by 100 source drawn to (0, 0, 40, 20) scales by
    // 2. It keeps inside (0, 0, 10, 10) and draws it at target (20, 0, 20, 20).
    const double sx = dest.width() / srcRect.width();
    const double sy = dest.height() / srcRect.height();
    const QRectF target(dest.x() + (inside.x() - srcRect.x()) * sx,
                        dest.y() + (inside.y() - srcRect.y()) * sy, inside.width() * sx,
                        inside.height() * sy);
    // The direct path needs both images in RGB32 and works in device pixels, so the target is
    // multiplied by the ratio. Otherwise the painter, already scaled, takes logical coordinates.
    if (src.format() == image_.format() && image_.format() == QImage::Format_RGB32)
        scaleInto(ratio_ == 1.0 ? target
                                : QRectF(target.x() * ratio_, target.y() * ratio_, target.width() * ratio_,
                                         target.height() * ratio_),
                  src, inside);
    else
        painter().drawImage(target, src, inside);
    changed(target.toAlignedRect());
}

// Nearest-neighbour scaling straight into memory, in device pixels: each destination pixel takes
// the source pixel under its centre. Only the visible part of the target is
// visited, so a picture drawn far larger than the surface costs no more than
// the surface itself; a row that repeats the one above (enlarging) is copied.
void Surface::scaleInto(const QRectF& target, const QImage& src, const QRectF& from) {
    const QRect visible = QRectF(target).toAlignedRect().intersected(image_.rect());
    if (visible.isEmpty()) return;
    endPainting();
    // Source pixels per device pixel in each direction.
    const double kx = from.width() / target.width();
    const double ky = from.height() / target.height();
    const int maxX = src.width() - 1, maxY = src.height() - 1;
    // The visible columns whose centres lie inside the target.
    const int first = std::max(visible.left(), int(std::ceil(target.x() - 0.5)));
    // A column counts when its centre lies in [x, right). For target x 2.3 and width 3, columns 2
    // to 4 count, and column 5, centre 5.5, does not.
    const int last = std::min(visible.right(), int(std::ceil(target.right() - 0.5)) - 1);
    if (first > last) return;
    // Source columns step in 16.16 fixed point from the first column's centre.
    const double x0 = from.x() + (first + 0.5 - target.x()) * kx;
    const auto start = std::int64_t(std::floor(x0 * 65536.0));
    const auto step = std::int64_t(std::floor(kx * 65536.0));
    const int count = last - first + 1;
    // Clamping is needed only when the first position lies left of the source or the last lies
    // beyond its last column; otherwise the indices are used as they are.
    const bool clampNeeded = x0 < 0 || (start + step * (count - 1)) / 65536 > maxX;
    int previous = -1;
    QRgb* previousRow = nullptr;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const double cy = y + 0.5;
        // Rows whose centres fall outside the target are left alone.
        if (cy < target.y() || cy >= target.bottom()) continue;
        const int sy = std::clamp(int(std::floor(from.y() + (cy - target.y()) * ky)), 0, maxY);
        QRgb* __restrict out = reinterpret_cast<QRgb*>(image_.scanLine(y)) + first;
        if (sy == previous) {
            std::memcpy(out, previousRow, size_t(count) * sizeof(QRgb));
            continue;
        }
        const QRgb* __restrict in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        std::int64_t x = start;
        if (clampNeeded) {
            for (int i = 0; i < count; ++i, x += step)
                out[i] = in[std::clamp(int(x >> 16), 0, maxX)];
        } else if (step == 65536) {
            std::memcpy(out, in + (x >> 16), size_t(count) * sizeof(QRgb));
        } else {
            // Four independent positions a step: several times faster than
            // one running position, whose every add waits for the last.
            const std::int64_t step4 = 4 * step;
            std::int64_t x1 = x + step, x2 = x + 2 * step, x3 = x + 3 * step;
            int i = 0;
            for (; i + 3 < count; i += 4, x += step4, x1 += step4, x2 += step4, x3 += step4) {
                out[i] = in[x >> 16];
                out[i + 1] = in[x1 >> 16];
                out[i + 2] = in[x2 >> 16];
                out[i + 3] = in[x3 >> 16];
            }
            for (; i < count; ++i, x += step)
                out[i] = in[x >> 16];
        }
        previous = sy;
        previousRow = out;
    }
}

void Surface::copy(const QRectF& dest, const QImage& src) {
    copy(dest, src, QRectF(src.rect()));
}

void Surface::copy(const QPointF& at, const QImage& src) {
    if (src.isNull()) return;
    painter().drawImage(at, src);
    changed(QRectF(at, QSizeF(src.size())).toAlignedRect());
}

void Surface::blit(int x, int y, const QImage& src, const QRect& srcRect) {
    // At ratio 1 logical and device pixels coincide, so the copy goes straight to memory without
    // scaling.
    if (ratio_ == 1.0)
        copyDevice(QPoint(x, y), src, srcRect);
    else
        copy(QRectF(x, y, srcRect.width(), srcRect.height()), src, QRectF(srcRect));
}

void Surface::blit(int x, int y, const Surface& src, const QRect& srcRect) {
    if (src.ratio_ != ratio_) {
        // Surfaces with different ratios need scaling, so the source's device image is copied into
        // the logical target.
        copy(QRectF(x, y, srcRect.width(), srcRect.height()), src.image_, QRectF(src.toDevice(srcRect)));
        return;
    }
    // One offset for every copy, so that the background of neighbouring
    // cells joins without a seam.
    const QRect to = toDevice(QRect(QPoint(x, y), srcRect.size()));
    const QPoint offset(DeviceEdge(srcRect.x() - x, ratio_), DeviceEdge(srcRect.y() - y, ratio_));
    // The source rectangle is the device destination shifted by the offset, so both have the same
    // size.
    copyDevice(to.topLeft(), src.image_, to.translated(offset));
}

void Surface::blitDevice(const QRect& to, const QImage& src, QPoint from) {
    const QRect target = toDevice(to);
    // to is logical and is turned into device pixels; from is already in the source's device
    // pixels.
    copyDevice(target.topLeft(), src, QRect(from, target.size()));
}

void Surface::copyDevice(QPoint at, const QImage& src, const QRect& srcRect) {
    const int x = at.x(), y = at.y();
    // Source and destination cut to what lies inside both images.
    QRect from = srcRect.intersected(src.rect());
    // Clipping the source moves the destination by the same amount. At (5, 5) with srcRect
    // starting at (-2, 0), from starts at (0, 0) and to at (7, 5).
    QRect to(x + (from.x() - srcRect.x()), y + (from.y() - srcRect.y()), from.width(), from.height());
    const QRect visible = to.intersected(image_.rect());
    if (visible.isEmpty()) return;
    // Then the clipping at the destination's edge is carried back to the source.
    from.translate(visible.x() - to.x(), visible.y() - to.y());
    from.setSize(visible.size());
    if (src.format() != image_.format()) {
        QPainter& p = painter();
        p.save();
        // The formats differ, so the painter converts. Its transform is reset so that these
        // coordinates stay device pixels, and it is restored for later drawing.
        p.resetTransform();
        p.drawImage(visible.topLeft(), src, from);
        p.restore();
    } else {
        endPainting();
        const int bytes = visible.width() * 4;
        for (int row = 0; row < visible.height(); ++row)
            std::memcpy(image_.scanLine(visible.y() + row) + visible.x() * 4,
                        src.constScanLine(from.y() + row) + from.x() * 4, size_t(bytes));
    }
    changed(toLogical(visible));
}

void Surface::drawSmooth(const QRectF& logicalTo, const QImage& picture) {
    if (picture.isNull() || logicalTo.isEmpty()) return;
    // Works in device pixels and scales only the part of the picture that will be visible.
    const QRectF to(logicalTo.x() * ratio_, logicalTo.y() * ratio_, logicalTo.width() * ratio_,
                    logicalTo.height() * ratio_);
    const QRect visible = to.toAlignedRect().intersected(image_.rect());
    if (visible.isEmpty()) return;
    // kx and ky are device pixels per picture pixel.
    const double kx = to.width() / picture.width(), ky = to.height() / picture.height();
    // The source pixels under the visible part, and one more on each side
    // for the filter's reach, scaled to where they land.
    const int left = std::max(0, int(std::floor((visible.left() - to.x()) / kx)) - 1);
    const int top = std::max(0, int(std::floor((visible.top() - to.y()) / ky)) - 1);
    const int right = std::min(picture.width(), int(std::ceil((visible.right() + 1 - to.x()) / kx)) + 1);
    const int bottom = std::min(picture.height(), int(std::ceil((visible.bottom() + 1 - to.y()) / ky)) + 1);
    // The part's device position and size come from rounding where its edges fall in the whole
    // scaled picture, so the part lands where it would in that picture.
    const QPoint at(int(std::lround(to.x() + left * kx)), int(std::lround(to.y() + top * ky)));
    const QSize size(int(std::lround(to.x() + right * kx)) - at.x(),
                     int(std::lround(to.y() + bottom * ky)) - at.y());
    if (size.isEmpty() || right <= left || bottom <= top) return;
    const QImage scaled = SmoothScaled(picture, QRect(left, top, right - left, bottom - top), size);
    copyDevice(at, scaled, scaled.rect());
}

void Surface::fillRect(const QRect& r, const QColor& c) {
    // r is logical; the fill writes device pixels straight into the image.
    const QRect visible = toDevice(r).intersected(image_.rect());
    if (visible.isEmpty()) return;
    endPainting();
    const QRgb v = c.rgb();
    for (int row = visible.top(); row <= visible.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(row)) + visible.x();
        std::fill(line, line + visible.width(), v);
    }
    changed(toLogical(visible));
}

void Surface::clear() {
    fillRect(QRect(0, 0, width_, height_), background_);
}

void Surface::line(int x1, int y1, int x2, int y2, std::int32_t bgr) {
    const QColor c = ColorFromBgr(bgr);
    if (y1 == y2) {
        // Horizontal and vertical lines become one-pixel fills that leave out the end point:
        // line(5, 0, 2, 0) fills x 3 to 5. A line of zero length draws nothing.
        if (x1 != x2) fillRect(QRect(x1 < x2 ? x1 : x2 + 1, y1, std::abs(x2 - x1), 1), c);
        return;
    }
    if (x1 == x2) {
        fillRect(QRect(x1, y1 < y2 ? y1 : y2 + 1, 1, std::abs(y2 - y1)), c);
        return;
    }
    QPainter& p = painter();
    // A slanted line, stepped pixel by pixel so that the end point stays out.
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Bresenham's algorithm: err tracks the distance to the ideal line, and the loop stops on
    // reaching the end point, before drawing it.
    int err = dx + dy, x = x1, y = y1;
    while (x != x2 || y != y2) {
        p.fillRect(x, y, 1, 1, c);
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
    // The reported box includes the end point, which is not drawn.
    changed(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))));
}

void Surface::box() {
    // A one-pixel black frame along the four logical edges.
    const QColor black(0, 0, 0);
    const int w = width(), h = height();
    fillRect(QRect(0, 0, w, 1), black);
    fillRect(QRect(0, h - 1, w, 1), black);
    fillRect(QRect(0, 0, 1, h), black);
    fillRect(QRect(w - 1, 0, 1, h), black);
}

void Surface::setFont(const QString& face, double points, bool bold, bool italic) {
    QFont f(face);
    // Points become pixels at dpi_: 9 points at 96 dpi is 12 pixels, and the size is never below
    // 1.
    f.setPixelSize(std::max(1, int(std::lround(points * dpi_ / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    font_ = f;
    if (painter_) painter_->setFont(font_);
}

QSize Surface::measure(const QString& text) const {
    const QFontMetrics fm(font_);
    // Only CRLF separates lines; an empty string still measures one line high.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    int w = 0;
    for (const QString& l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    return QSize(w, fm.height() * int(lines.size()));
}

void Surface::drawText(int x, int y, const QString& text, std::int32_t bgr) {
    QPainter& p = painter();
    p.setPen(ColorFromBgr(bgr));
    const QFontMetrics fm(font_);
    int top = y;
    for (const QString& l : text.split(QStringLiteral("\r\n"))) {
        p.drawText(x, top + fm.ascent(), l);
        top += fm.height();
    }
    // The widest glyph is added to the width as a margin for ink that reaches past a line's
    // advance.
    changed(QRect(x, y, measure(text).width() + fm.maxWidth(), top - y));
}

void Surface::blend(int x, int y, const QImage& layer) {
    // The layer is in device pixels and is placed at the device position of (x, y) without
    // scaling.
    const QPoint at(DeviceEdge(x, ratio_), DeviceEdge(y, ratio_));
    const QRect r = QRect(at, layer.size()).intersected(image_.rect());
    if (layer.isNull() || r.isEmpty()) return;
    QPainter& p = painter();
    if (ratio_ == 1.0) {
        // The layer is drawn by the painter, so its alpha blends over the image. At other ratios
        // the scale is dropped for this draw and restored after.
        p.drawImage(at, layer);
    } else {
        p.save();
        p.resetTransform();
        p.drawImage(at, layer);
        p.restore();
    }
    changed(toLogical(r));
}

} // namespace tess
