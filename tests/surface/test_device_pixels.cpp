// The surface at device pixel ratios other than 1: logical rectangles land
// on whole device pixels, neighbours share their edges, and copies between
// surfaces keep their device pixels.

#include "surface/Surface.h"

#include <QTest>

using namespace tess;

namespace {

const QRgb kGround = qRgb(10, 20, 30);

} // namespace

class DevicePixelsTest : public QObject {
    Q_OBJECT
  private slots:
    void ratios_data() {
        QTest::addColumn<double>("ratio");
        for (const double r : {1.0, 1.25, 1.5, 1.75, 2.0})
            QTest::addRow("%g", r) << r;
    }

    // The kept image is the logical size times the ratio, rounded as Qt rounds.
    void sizeInDevicePixels_data() { ratios_data(); }
    void sizeInDevicePixels() {
        QFETCH(double, ratio);
        Surface s;
        s.resize(101, 63, ratio);
        QCOMPARE(s.width(), 101);
        QCOMPARE(s.height(), 63);
        QCOMPARE(s.image().size(), (QSizeF(101, 63) * ratio).toSize());
    }

    // Cells of 7 logical pixels side by side cover every device pixel of the
    // row, each 7 x ratio wide give or take the rounding.
    void cellsLeaveNoGap_data() { ratios_data(); }
    void cellsLeaveNoGap() {
        QFETCH(double, ratio);
        Surface s;
        s.setBackground(QColor(kGround));
        s.resize(70, 10, ratio);
        for (int c = 0; c < 10; ++c)
            s.fillRect(QRect(c * 7, 0, 7, 10), c % 2 ? Qt::white : Qt::black);
        const QImage& img = s.image();
        int run = 0;
        for (int x = 0; x < img.width(); ++x) {
            QVERIFY(img.pixel(x, 3) != kGround);
            ++run;
            if (x + 1 == img.width() || img.pixel(x + 1, 3) != img.pixel(x, 3)) {
                QVERIFY(run == int(std::floor(7 * ratio)) || run == int(std::ceil(7 * ratio)));
                run = 0;
            }
        }
    }

    // A line one logical pixel wide covers that logical pixel's device pixels.
    void linesOneLogicalPixelWide_data() { ratios_data(); }
    void linesOneLogicalPixelWide() {
        QFETCH(double, ratio);
        Surface s;
        s.setBackground(QColor(kGround));
        s.resize(20, 20, ratio);
        s.line(5, 0, 5, 20, 0x0000FF);
        const QImage& img = s.image();
        for (int x = 0; x < img.width(); ++x) {
            const bool inside = x >= DeviceEdge(5, ratio) && x < DeviceEdge(6, ratio);
            QCOMPARE(img.pixel(x, img.height() / 2) == qRgb(255, 0, 0), inside);
        }
    }

    // A cell copied from a surface 40 logical pixels larger on every side
    // takes the device pixels at the same offset wherever it lies, so that
    // neighbouring cells join without a seam.
    void copiesKeepDevicePixels_data() { ratios_data(); }
    void copiesKeepDevicePixels() {
        QFETCH(double, ratio);
        Surface back;
        back.resize(180, 180, ratio);
        QImage code(back.image().size(), QImage::Format_RGB32);
        for (int y = 0; y < code.height(); ++y)
            for (int x = 0; x < code.width(); ++x)
                code.setPixel(x, y, qRgb(x & 255, y & 255, 7));
        back.blitDevice(QRect(0, 0, 180, 180), code, QPoint(0, 0));
        Surface pict;
        pict.resize(100, 100, ratio);
        for (int c = 0; c < 10; ++c)
            pict.blit(c * 10 - 5, 13, back, QRect(c * 10 - 5 + 40, 13 + 40, 10, 10));
        const int off = DeviceEdge(40, ratio);
        const QRect row = DeviceRect(QRect(0, 13, 95, 10), ratio);
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                QCOMPARE(pict.image().pixel(x, y), code.pixel(x + off, y + off));
    }

    // Text is drawn at the device's resolution: at ratio 2 it has edges no
    // doubled logical drawing has, pixels that differ from their neighbour
    // within a 2 x 2 block.
    void textAtDeviceResolution() {
        Surface s;
        s.setBackground(Qt::black);
        s.resize(200, 60, 2.0);
        s.setFont(QStringLiteral("IPAPGothic"), 24, false, false);
        s.drawText(4, 4, QStringLiteral("あAg"), 0xFFFFFF);
        const QImage& img = s.image();
        int split = 0;
        for (int y = 0; y + 1 < img.height(); y += 2)
            for (int x = 0; x + 1 < img.width(); x += 2)
                split += img.pixel(x, y) != img.pixel(x + 1, y) || img.pixel(x, y) != img.pixel(x, y + 1);
        QVERIFY(split > 20);
    }
};

QTEST_MAIN(DevicePixelsTest)
#include "test_device_pixels.moc"
