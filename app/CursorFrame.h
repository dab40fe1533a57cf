#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include "surface/Surface.h"

namespace tess {

// The keyboard cursor's frame: black, white and black rings, so that it stands
// out on a light picture, a dark one and the frame lines of the panels alike.
// Drawn over the board on screen only; the board surface never holds it.
//
// The rings are drawn once per frame size and kept as the four sides' bands,
// which go to the screen as four plain copies: twelve small fills for every
// step of the cursor cost several times the step itself.
//
// The frame is given in logical pixels and drawn in device pixels, through a
// painter that works in the device pixels of the board surface: at a ratio
// of 1 the two are the same.
class CursorFrame {
  public:
    void draw(QPainter& p, const QRect& logicalFrame, double ratio = 1.0) {
        const QRect frame = DeviceRect(logicalFrame, ratio);
        if (frame.size() != size_ || ratio != ratio_) build(frame.size(), ratio);
        // A frame too small for an inside is all rings.
        if (frame.width() < 2 * band_ || frame.height() < 2 * band_) {
            p.drawImage(frame.topLeft(), whole_);
            return;
        }
        p.drawImage(frame.topLeft(), top_);
        p.drawImage(frame.left(), frame.bottom() - band_ + 1, bottom_);
        p.drawImage(frame.left(), frame.top() + band_, left_);
        p.drawImage(frame.right() - band_ + 1, frame.top() + band_, right_);
    }

  private:
    static constexpr int kBand = 5; // the three rings' width together, in logical pixels

    void build(QSize size, double ratio) {
        size_ = size;
        ratio_ = ratio;
        // The rings' inner edges at 2, 4 and 5 logical pixels in.
        const int in2 = DeviceEdge(2, ratio), in4 = DeviceEdge(4, ratio);
        band_ = DeviceEdge(kBand, ratio);
        whole_ = QImage(size, QImage::Format_RGB32);
        {
            QPainter p(&whole_);
            const auto ring = [&p](const QRect& r, int width, Qt::GlobalColor colour) {
                p.fillRect(r.left(), r.top(), r.width(), width, colour);
                p.fillRect(r.left(), r.bottom() - width + 1, r.width(), width, colour);
                p.fillRect(r.left(), r.top(), width, r.height(), colour);
                p.fillRect(r.right() - width + 1, r.top(), width, r.height(), colour);
            };
            const QRect frame(QPoint(0, 0), size);
            ring(frame, in2, Qt::black);
            ring(frame.adjusted(in2, in2, -in2, -in2), in4 - in2, Qt::white);
            ring(frame.adjusted(in4, in4, -in4, -in4), band_ - in4, Qt::black);
        }
        const int w = size.width(), h = size.height();
        top_ = whole_.copy(0, 0, w, band_);
        bottom_ = whole_.copy(0, h - band_, w, band_);
        left_ = whole_.copy(0, band_, band_, h - 2 * band_);
        right_ = whole_.copy(w - band_, band_, band_, h - 2 * band_);
    }

    QSize size_;
    double ratio_ = 1.0;
    int band_ = kBand;
    QImage whole_, top_, bottom_, left_, right_;
};

} // namespace tess
