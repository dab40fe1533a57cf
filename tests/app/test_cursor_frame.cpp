// The keyboard cursor's frame as it reaches the screen: at each distance from
// its nearest side a pixel is black, black, white, white, black, and inside
// that the board shows through untouched, for frames of every size, the ones
// too small for an inside among them, drawn again at a new size and place.

#include "app/CursorFrame.h"

#include <QTest>

using namespace tess;

class CursorFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void ringsAtEveryDistance() {
        const QRgb board = qRgb(10, 200, 30);
        const QRgb rings[] = {qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255),
                              qRgb(0, 0, 0)};
        CursorFrame cursor;
        const QSize sizes[] = {{70, 70}, {70, 40}, {11, 11}, {10, 10}, {10, 12}, {9, 9}, {6, 6}, {70, 70}};
        int at = 3;
        for (const QSize& size : sizes) {
            QImage window(100, 100, QImage::Format_RGB32);
            window.fill(board);
            const QRect frame(QPoint(at, at + 1), size);
            {
                QPainter p(&window);
                cursor.draw(p, frame);
            }
            for (int y = 0; y < window.height(); ++y)
                for (int x = 0; x < window.width(); ++x) {
                    const QPoint pt(x, y);
                    QRgb expected = board;
                    if (frame.contains(pt)) {
                        const int d = std::min(
                            {x - frame.left(), frame.right() - x, y - frame.top(), frame.bottom() - y});
                        if (d < 5) expected = rings[d];
                    }
                    if (window.pixel(pt) != expected)
                        QFAIL(qPrintable(QStringLiteral("%1x%2 frame, pixel %3,%4")
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(x)
                                             .arg(y)));
                }
            at += 2;
        }
    }
};

QTEST_MAIN(CursorFrameTest)
#include "test_cursor_frame.moc"
