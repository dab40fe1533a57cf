#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

namespace tess {

// The keyboard cursor's frame: black, white and black rings, so that it stands
// out on a light picture, a dark one and the frame lines of the panels alike.
// Drawn over the board on screen only; the board surface never holds it.
//
// The rings are drawn once per frame size and kept as the four sides' bands,
// which go to the screen as four plain copies: twelve small fills for every
// step of the cursor cost several times the step itself.
class CursorFrame {
  public:
    void draw(QPainter& p, const QRect& frame) {
        if (frame.size() != size_) build(frame.size());
        // A frame too small for an inside is all rings.
        if (frame.width() < 2 * kBand || frame.height() < 2 * kBand) {
            p.drawImage(frame.topLeft(), whole_);
            return;
        }
        p.drawImage(frame.topLeft(), top_);
        p.drawImage(frame.left(), frame.bottom() - kBand + 1, bottom_);
        p.drawImage(frame.left(), frame.top() + kBand, left_);
        p.drawImage(frame.right() - kBand + 1, frame.top() + kBand, right_);
    }

  private:
    static constexpr int kBand = 5; // the three rings' width together

    void build(QSize size) {
        size_ = size;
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
            ring(frame, 2, Qt::black);
            ring(frame.adjusted(2, 2, -2, -2), 2, Qt::white);
            ring(frame.adjusted(4, 4, -4, -4), 1, Qt::black);
        }
        const int w = size.width(), h = size.height();
        top_ = whole_.copy(0, 0, w, kBand);
        bottom_ = whole_.copy(0, h - kBand, w, kBand);
        left_ = whole_.copy(0, kBand, kBand, h - 2 * kBand);
        right_ = whole_.copy(w - kBand, kBand, kBand, h - 2 * kBand);
    }

    QSize size_;
    QImage whole_, top_, bottom_, left_, right_;
};

} // namespace tess
