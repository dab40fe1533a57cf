#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

namespace tess {

// Turns a colour of the form 0x00BBGGRR into a QColor.
QColor ColorFromBgr(std::int32_t bgr);

// Where the logical pixel edge v lies in device pixels at a device pixel
// ratio: the nearest device edge, halves away from zero as Qt rounds sizes.
// Every rectangle of the game is mapped edge by edge, so that neighbouring
// cells share their device edge and no gap opens between them.
inline int DeviceEdge(int v, double ratio) {
    return ratio == 1.0 ? v : int(std::floor(v * ratio + 0.5));
}
inline QRect DeviceRect(const QRect& r, double ratio) {
    if (ratio == 1.0) return r;
    const int left = DeviceEdge(r.x(), ratio), top = DeviceEdge(r.y(), ratio);
    return QRect(left, top, DeviceEdge(r.x() + r.width(), ratio) - left,
                 DeviceEdge(r.y() + r.height(), ratio) - top);
}
// The most device pixels a length of n logical pixels covers, wherever it starts.
inline int DeviceSpan(int n, double ratio) {
    return ratio == 1.0 ? n : int(std::ceil(n * ratio - 1e-9));
}

// The part from of a picture scaled to size as a photo viewer scales it: in a
// direction where it shrinks, each target pixel is the mean of the source
// pixels it covers (area averaging), so that fine lines and letters stay
// whole instead of breaking up as picked pixels do; where it grows, the
// pixels in between are interpolated bilinearly. At the picture's own size
// it is a plain copy. The result is in the surfaces' pixel format.
QImage SmoothScaled(const QImage& picture, const QRect& from, QSize size);
QImage SmoothScaled(const QImage& picture, QSize size);

// A drawing surface: a pixel area with a kept image, a current font and the
// handful of operations every picture of the game is made of. Drawing always
// lands in the kept image; the widget that shows the surface copies it to the
// screen. The persistent-redraw mode tells that widget whether the window
// system may ask for a fresh paint (off) or must show the kept image as it is
// (on, while a modal box is up).
//
// Every position and size given to the surface is in logical pixels, the
// game's own; the kept image holds device pixels, the logical size times the
// device pixel ratio of the screen, so that pictures reach a high-density
// screen at its own resolution. A line one logical pixel wide covers the
// device pixels of that logical pixel. At a ratio of 1 the two are the same
// and every operation takes the path it always took.
class Surface {
  public:
    Surface();
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Place: gives the surface a new drawable size in logical pixels, at the
    // ratio it has or at a new one. The contents are lost.
    void resize(int width, int height);
    void resize(int width, int height, double ratio);
    int width() const { return width_; }
    int height() const { return height_; }
    double ratio() const { return ratio_; }
    // The kept image, in device pixels (its own ratio is left at 1: the
    // surface's ratio says what it stands for).
    const QImage& image() const { return image_; }
    QRect toDevice(const QRect& r) const { return DeviceRect(r, ratio_); }

    // Copy: the source rectangle (real numbers allowed) scaled to the
    // destination, clipped to the surface; a source past its image's edge is cut.
    void copy(const QRectF& dest, const QImage& src, const QRectF& srcRect);
    void copy(const QRectF& dest, const QImage& src);
    void copy(const QPointF& at, const QImage& src);
    void copy(const QRectF& dest, const Surface& src, const QRectF& srcRect) {
        const double r = src.ratio_;
        copy(dest, src.image_,
             QRectF(srcRect.x() * r, srcRect.y() * r, srcRect.width() * r, srcRect.height() * r));
    }

    // An unscaled copy of srcRect of src with its top-left at (x, y), clipped to
    // the surface: the fast path for board cells, written straight into memory.
    // The image's pixels are logical ones, enlarged to the ratio.
    void blit(int x, int y, const QImage& src, const QRect& srcRect);
    // The same from another surface of the same ratio, device pixel for device
    // pixel: the source moved by a whole number of logical pixels.
    void blit(int x, int y, const Surface& src, const QRect& srcRect);
    // The device pixels of src from `from` on, as many as the logical
    // rectangle `to` covers, onto it: for pictures made at device resolution.
    void blitDevice(const QRect& to, const QImage& src, QPoint from);

    // The whole picture scaled smoothly (SmoothScaled) into the logical
    // rectangle to, at the device resolution, clipped to the surface. Only
    // the part of the picture that lands on the surface is scaled, so a
    // picture drawn far larger than the surface costs no more than the
    // surface itself.
    void drawSmooth(const QRectF& to, const QImage& picture);

    // Fills a rectangle with a colour, clipped to the surface.
    void fillRect(const QRect& r, const QColor& c);

    // Clear: fills the whole surface with its background colour.
    void clear();
    void setBackground(const QColor& c) { background_ = c; }
    QColor background() const { return background_; }

    // Line: one pixel wide, from (x1, y1) up to but not including (x2, y2).
    void line(int x1, int y1, int x2, int y2, std::int32_t bgr);

    // Box: the black outline from (0, 0) to the drawable width and height.
    void box();

    // Text: font, measure (pixels) and transparent drawing with the top-left
    // corner at (x, y). Lines are separated by CR LF; a string's height is the
    // sum of its lines, and an empty string measures one line.
    void setFont(const QString& face, double points, bool bold, bool italic);
    const QFont& font() const { return font_; }
    QSize measure(const QString& text) const;
    void drawText(int x, int y, const QString& text, std::int32_t bgr);

    // Persistent redraw mode.
    void setPersistent(bool on) { persistent_ = on; }
    bool persistent() const { return persistent_; }

    // Called with the changed rectangle after every drawing operation, so that
    // the widget showing the surface can refresh that part of the screen.
    void setChangedHandler(std::function<void(const QRect&)> handler) { changed_ = std::move(handler); }

    // Screen pixels per inch used to turn font points into pixels.
    static void setDotsPerInch(double dpi) { dpi_ = dpi; }

    // Draws an image with an alpha channel over the surface, its top-left at
    // (x, y), clipped to the surface: a layer made once and shown many times,
    // in device pixels.
    void blend(int x, int y, const QImage& layer);

  private:
    QPainter& painter();
    void scaleInto(const QRectF& target, const QImage& src, const QRectF& from);
    void endPainting();
    void changed(const QRect& r);
    // The unscaled copy in device pixels.
    void copyDevice(QPoint at, const QImage& src, const QRect& srcRect);
    // The logical rectangle that holds the device rectangle r.
    QRect toLogical(const QRect& r) const;

    QImage image_;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1.0;
    std::unique_ptr<QPainter> painter_;
    QColor background_;
    QFont font_;
    bool persistent_ = false;
    std::function<void(const QRect&)> changed_;
    static double dpi_;
};

} // namespace tess
