/*
 * Checks Surface's drawing on small images: lines that leave out their end point and are clipped,
 * copies and blits cut at the source and surface edges, and smooth drawing into a rectangle that
 * overhangs the surface. It also covers text measuring and transparent text, the outline box and
 * the change-notice handler. Colours passed to Surface are 0x00BBGGRR, while pixels read back with
 * image() are compared as QRgb. Where a test expects untouched pixels in the background colour,
 * setBackground comes before resize, and resize fills the surface with that colour.
 */
#include "surface/Surface.h"

#include <QFont>
#include <QTest>
#include <cstdlib>

using namespace tess;

namespace {

// Each pixel's red is 10·x and its green 10·y, so a read-back colour tells which source pixel it
// came from; for example, (2,2) is red 20 and green 20.
QImage Checker(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 10, y * 10, 0));
    return img;
}

} // namespace

class SurfaceTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void lineLeavesOutItsEndPoint_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("count");
        // Expected counts leave out the end point: 2→8 draws x 2..7, six pixels; 1→9 draws eight.
        // The slanted line steps along its longer axis, 6 in x, giving six pixels, and a
        // zero-length line draws nothing.
        QTest::newRow("right") << QPoint(2, 5) << QPoint(8, 5) << 6;
        QTest::newRow("left") << QPoint(8, 5) << QPoint(2, 5) << 6;
        QTest::newRow("down") << QPoint(4, 1) << QPoint(4, 9) << 8;
        QTest::newRow("up") << QPoint(4, 9) << QPoint(4, 1) << 8;
        QTest::newRow("slanted") << QPoint(1, 1) << QPoint(7, 4) << 6;
        QTest::newRow("a point") << QPoint(3, 3) << QPoint(3, 3) << 0;
    }
    void lineLeavesOutItsEndPoint() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, count);
        Surface s;
        s.setBackground(Qt::black);
        s.resize(12, 12);
        s.line(from.x(), from.y(), to.x(), to.y(), 0x0000FF); // red in 0x00BBGGRR
        const QRgb red = qRgb(255, 0, 0);
        int n = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                n += s.image().pixel(x, y) == red;
        QCOMPARE(n, count);
        // In every direction the start pixel is drawn and the end pixel is not.
        if (count > 0) {
            QCOMPARE(s.image().pixel(from), red);
            QVERIFY(s.image().pixel(to) != red);
        }
    }

    void lineClipped() {
        Surface s;
        s.resize(10, 10);
        // The line runs from x −5 to 20 on a 10-wide surface; both ends are clipped, and columns 0
        // and 9 are still drawn.
        s.line(-5, 3, 20, 3, 0xFFFFFF);
        QCOMPARE(s.image().pixel(0, 3), qRgb(255, 255, 255));
        QCOMPARE(s.image().pixel(9, 3), qRgb(255, 255, 255));
    }

    void scaledCopyWithRealSource() {
        Surface s;
        s.resize(20, 20);
        const QImage src = Checker(10, 10);
        // Source (2.5, 2.5, 5, 5) doubled onto (0, 0, 10, 10): pixel (0,0) samples source (2,2).
        s.copy(QRectF(0, 0, 10, 10), src, QRectF(2.5, 2.5, 5, 5));
        const QRgb c = s.image().pixel(1, 1);
        // Red 20 is source (2,2); the range up to 30 allows for blending with the neighbouring
        // source pixel, whose red is 30.
        QVERIFY(qRed(c) >= 20 && qRed(c) <= 30);
    }

    void copyPastTheSourceEdgeIsCut() {
        Surface s;
        s.setBackground(Qt::blue);
        s.resize(20, 20);
        const QImage src = Checker(10, 10);
        s.copy(QRectF(0, 0, 20, 20), src, QRectF(5, 5, 10, 10)); // half of it lies past the edge
        // The 10×10 source rectangle maps onto 20×20 at scale 2, so the top-left pixel comes from
        // source (5,5).
        QCOMPARE(s.image().pixel(0, 0), src.pixel(5, 5));
        QCOMPARE(s.image().pixel(19, 19), qRgb(0, 0, 255));    // untouched, not stretched
        s.copy(QRectF(0, 0, 5, 5), src, QRectF(50, 50, 5, 5)); // wholly outside: nothing, no failure
    }

    void blitClipsBothSides() {
        Surface s;
        s.setBackground(Qt::black);
        s.resize(8, 8);
        const QImage src = Checker(10, 10);
        // Placed at (−2,−3), so destination (0,0) gets source (2,3) and (3,2) gets (5,5), the last
        // pixel of the 6×6 rectangle. (4,4) would need source (6,7), outside the rectangle, so it
        // stays black.
        s.blit(-2, -3, src, QRect(0, 0, 6, 6));
        QCOMPARE(s.image().pixel(0, 0), src.pixel(2, 3));
        QCOMPARE(s.image().pixel(3, 2), src.pixel(5, 5));
        QCOMPARE(s.image().pixel(4, 4), qRgb(0, 0, 0));
        s.blit(6, 6, src, QRect(8, 8, 5, 5)); // source past its edge: only (8..9) copied
        // Placed at (6,6), source column 8 lands on 6 and column 9 on 7.
        QCOMPARE(s.image().pixel(7, 7), src.pixel(9, 9));
    }

    // Drawing into a rectangle that overhangs the surface writes the part a
    // large enough surface shows there, but for the rounding of the cut
    // part's edges, and reports only that; enlarged and reduced alike.
    void drawSmoothClipsToTheSurface_data() {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("enlarged") << QSize(70, 50);
        QTest::newRow("reduced") << QSize(700, 500);
    }
    void drawSmoothClipsToTheSurface() {
        QFETCH(QSize, picture);
        QImage src(picture, QImage::Format_RGB32);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                src.setPixel(x, y, qRgb(x * 255 / src.width(), y * 255 / src.height(), 99));
        // The target overhangs the surface by 40 left and 60 above. The reference draws the same
        // rectangle shifted fully inside 300×300, so pixel (x,y) of s compares with (x+40, y+60).
        const QRect to(-40, -60, 230, 170);
        Surface whole;
        whole.resize(300, 300);
        whole.drawSmooth(to.translated(40, 60), src);
        Surface s;
        s.setBackground(Qt::black);
        s.resize(120, 80);
        s.clear();
        QRect seen;
        s.setChangedHandler([&](const QRect& r) { seen = r; });
        s.drawSmooth(to, src);
        // Only the clipped part is reported, here the whole 120×80 surface.
        QCOMPARE(seen, QRect(0, 0, 120, 80));
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const QRgb a = s.image().pixel(x, y), b = whole.image().pixel(x + 40, y + 60);
                // A tolerance of 3 covers the rounding at the cut edges; blue is a constant 99 in
                // the source, so it is not compared.
                QVERIFY2(std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }

    void textMeasure() {
        Surface s;
        s.resize(300, 200);
        s.setFont(QStringLiteral("ＭＳ Ｐゴシック"), 24, true, false);
        const QSize one = s.measure(QStringLiteral("完成図"));
        const QSize two = s.measure(QStringLiteral("完成図\r\n表示中です"));
        QVERIFY(one.height() > 0);
        // "\r\n" splits the text into two lines, each one line high. An empty string still
        // measures one line high, with zero width.
        QCOMPARE(two.height(), 2 * one.height());
        QVERIFY(two.width() > one.width());
        QCOMPARE(s.measure(QString()).height(), one.height());
        QCOMPARE(s.measure(QString()).width(), 0);
    }

    void textIsTransparent() {
        Surface s;
        s.setBackground(Qt::blue);
        s.resize(100, 40);
        s.setFont(QStringLiteral("ＭＳ Ｐゴシック"), 18, false, false);
        s.drawText(2, 2, QStringLiteral("編集"), 0xFFFFFF);
        int white = 0, blue = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                const QRgb c = s.image().pixel(x, y);
                white += c == qRgb(255, 255, 255);
                blue += c == qRgb(0, 0, 255);
            }
        QVERIFY(white > 20);  // the letters are drawn
        QVERIFY(blue > 3000); // and the ground between them stays
    }

    void boxOutlinesTheSurface() {
        Surface s;
        s.setBackground(Qt::white);
        s.resize(10, 6);
        // box() draws black on the edge pixels, as both corners show, and leaves the inside in the
        // background colour.
        s.box();
        QCOMPARE(s.image().pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(s.image().pixel(9, 5), qRgb(0, 0, 0));
        QCOMPARE(s.image().pixel(5, 3), qRgb(255, 255, 255));
    }

    void changeNotices() {
        Surface s;
        s.resize(10, 10);
        QRect seen;
        s.setChangedHandler([&](const QRect& r) { seen = seen.united(r); });
        s.line(2, 2, 2, 6, 0);
        // The vertical line from y 2 to 6 leaves out its end, so it covers y 2..5, and the notices
        // unite to a rectangle 1 wide and 4 high.
        QCOMPARE(seen, QRect(2, 2, 1, 4));
    }
};

QTEST_MAIN(SurfaceTest)
#include "test_surface.moc"
