/*
 * Checks the three generated images, BuiltinPicture, BlindFaces and LogoIcon, by their sizes, by
 * whether repeated calls give equal images, and by what share of given areas falls into rough
 * colour classes. Is sorts one pixel into a class by thresholds on its red, green and blue values,
 * and Share turns that into the fraction of a rectangle. Shown gives the 31 x 31 square of one
 * face inside the blind-face strip. Each test fetches a fresh image and bounds the measured
 * shares, so the artwork can change in detail as long as the overall colours stay.
 */
#include "board/Artwork.h"

#include <QPainter>
#include <QSet>
#include <QtTest>
#include <cstdlib>

using namespace tess;

namespace {

// Rough colour names, enough to tell what a small picture is made of.
enum Kind { Blue, Yellow, Orange, Cream, Stone, Dark, Black, White, Red, Cyan, Green, Midtone };

// The classes overlap and are tested one at a time, never as a partition: (10, 10, 10) has hi =
// 10, so it is both Dark and Black but not Midtone, since Midtone needs hi of at least 40. The
// grey classes use the spread hi - lo; the coloured ones compare channels directly.
bool Is(Kind kind, QRgb c) {
    const int r = qRed(c);
    const int g = qGreen(c);
    const int b = qBlue(c);
    const int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    switch (kind) {
    case Blue:
        return b > r + 60 && b > g + 30;
    case Yellow:
        return r > 200 && g > 170 && b < 120;
    case Orange:
        return r > 200 && g > 90 && g < 200 && b < 90;
    case Cream:
        return r > 230 && g > 200 && b > 140;
    case Stone:
        // Near-grey of middle brightness: (128, 128, 128) has spread 0 and hi 128, so it is Stone,
        // while (240, 240, 240) fails hi < 230 and counts as White instead.
        return hi - lo < 40 && hi > 90 && hi < 230;
    case Dark:
        return hi < 100;
    case Black:
        return hi < 30;
    case White:
        return lo > 200;
    case Red:
        return r > 150 && g < 80 && b < 80;
    case Cyan:
        return g > 180 && b > 180 && r < 160;
    case Green:
        return g > r + 40 && g > b + 40;
    case Midtone:
        return hi >= 40 && hi <= 200;
    }
    // Reached only for an int cast to Kind that matches no case; such a value counts as matching
    // nothing.
    return false;
}

// The share of the pixels of `area` in `img` that are of the given kind.
double Share(const QImage& img, const QRect& area, Kind kind) {
    // QRect's right() and bottom() are inclusive, so these loops visit exactly width x height
    // pixels, the same count as the divisor. For QRect(8, 8, 15, 15) that is x and y from 8 to 22,
    // 225 pixels.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Is(kind, img.pixel(x, y));
    return double(count) / (area.width() * area.height());
}

// What a blind panel shows of face n.
QRect Shown(int n) {
    // Face n occupies the 32-pixel slot starting at x = 32n, and only its first 31 columns and
    // rows count as shown. Face 5, for example, covers x 160 to 190, leaving column 191 and row 31
    // out.
    return QRect(32 * n, 0, 31, 31);
}

} // namespace

// The built-in logo and the blind faces: their sizes, their colours as the
// player should see them, and that they come out the same every time.
class TestArtwork : public QObject {
    Q_OBJECT

  private slots:
    void sizes() {
        // The strip is six 32-pixel faces side by side: 6 x 32 = 192.
        QCOMPARE(BuiltinPicture().size(), QSize(32, 32));
        QCOMPARE(BlindFaces().size(), QSize(192, 32));
        // Both images are opaque, so their pixels are compared and classified by colour alone.
        QVERIFY(!BuiltinPicture().hasAlphaChannel());
        QVERIFY(!BlindFaces().hasAlphaChannel());
    }

    void sameEveryCall() {
        // QCOMPARE on images compares pixels, so every call must draw identical output with no
        // random or carried-over state.
        QCOMPARE(BuiltinPicture(), BuiltinPicture());
        QCOMPARE(BlindFaces(), BlindFaces());
    }

    void facesDistinct() {
        // Every pair of the six faces is compared by the mean absolute difference per colour
        // channel over the shown square.
        const QImage strip = BlindFaces();
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
                double diff = 0;
                for (int y = 0; y < 31; ++y)
                    for (int x = 0; x < 31; ++x) {
                        const QRgb p = strip.pixel(32 * a + x, y);
                        const QRgb q = strip.pixel(32 * b + x, y);
                        diff += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                std::abs(qBlue(p) - qBlue(q));
                    }
                // The sum is divided by 31 x 31 x 3 = 2883 channel samples, giving a mean on the 0
                // to 255 scale; if every channel differed by 31, the mean would be 31 and the pair
                // would pass.
                diff /= 31 * 31 * 3;
                QVERIFY2(diff > 30, qPrintable(QStringLiteral("faces %1 and %2 look alike").arg(a).arg(b)));
            }
    }

    void faceColours_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");
        // all is a face's whole shown square; middle is its central 15 x 15, x and y from 8 to 22,
        // which keeps borders out of the measure.
        const QRect all(0, 0, 31, 31);
        const QRect middle(8, 8, 15, 15);
        // Each row gives a face, an area relative to that face, a Kind stored as int for the data
        // column, and inclusive bounds on its share.
        QTest::newRow("0 blue ground") << 0 << all << int(Blue) << 0.5 << 1.0;
        QTest::newRow("0 yellow mark") << 0 << all << int(Yellow) << 0.05 << 0.4;
        QTest::newRow("1 orange block") << 1 << all << int(Orange) << 0.5 << 1.0;
        QTest::newRow("1 light mark") << 1 << all << int(Cream) << 0.08 << 0.4;
        QTest::newRow("2 grey stone") << 2 << all << int(Stone) << 0.6 << 1.0;
        QTest::newRow("2 dark groove") << 2 << middle << int(Dark) << 0.05 << 0.5;
        QTest::newRow("3 black ground") << 3 << all << int(Black) << 0.5 << 1.0;
        QTest::newRow("3 white mark") << 3 << all << int(White) << 0.04 << 0.3;
        // The edges of face 3 must have in-between brightness, between 8% and 50% Midtone, so a
        // hard black-and-white face fails.
        QTest::newRow("3 blurred edges") << 3 << all << int(Midtone) << 0.08 << 0.5;
        QTest::newRow("4 red disc") << 4 << all << int(Red) << 0.35 << 0.9;
        QTest::newRow("4 character on it") << 4 << middle << int(White) << 0.15 << 0.7;
        // Face 5 is the mosaic; capping Stone at 30% keeps it from looking like the stone face 2.
        QTest::newRow("5 no stone") << 5 << all << int(Stone) << 0.0 << 0.3;
    }

    void faceColours() {
        QFETCH(int, face);
        QFETCH(QRect, area);
        QFETCH(int, kind);
        QFETCH(double, least);
        QFETCH(double, most);
        // The face-relative area is shifted by 32 per face into strip coordinates.
        const double s = Share(BlindFaces(), area.translated(32 * face, 0), Kind(kind));
        QVERIFY2(s >= least && s <= most, qPrintable(QStringLiteral("share %1").arg(s)));
    }

    // The mosaic is made of a few flat blocks: few colours, each filling a
    // patch, and neighbouring pixels mostly equal.
    void mosaicIsBlocky() {
        // Only horizontal neighbours are compared: 31 rows of 30 pairs, 930 in all.
        const QImage strip = BlindFaces();
        const int left = Shown(5).left();
        QSet<QRgb> colours;
        int equalNeighbours = 0;
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 31; ++x) {
                colours.insert(strip.pixel(left + x, y));
                if (x > 0 && strip.pixel(left + x, y) == strip.pixel(left + x - 1, y)) ++equalNeighbours;
            }
        // Between 8 and 36 distinct colours: more than a couple of blocks, far fewer than a noisy
        // image.
        QVERIFY(colours.size() >= 8);
        QVERIFY(colours.size() <= 36);
        // 31 * 30 * 3 / 4 is 697 in integer arithmetic, so at least 698 of the 930 pairs must be
        // equal.
        QVERIFY(equalNeighbours > 31 * 30 * 3 / 4);
    }

    // A blind panel is drawn from the 31 x 31 square scaled up to a cell;
    // the face must still fill the cell with its own colours, not a seam.
    void faceScalesToCell_data() {
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("kind");
        QTest::newRow("blue at 20") << 0 << 20 << int(Blue);
        QTest::newRow("blue at 100") << 0 << 100 << int(Blue);
        QTest::newRow("orange at 57") << 1 << 57 << int(Orange);
        QTest::newRow("red at 100") << 4 << 100 << int(Red);
    }

    void faceScalesToCell() {
        QFETCH(int, face);
        QFETCH(int, cell);
        QFETCH(int, kind);
        // The target starts magenta, so any pixel the scaled draw fails to cover stays magenta and
        // is caught below.
        QImage target(cell, cell, QImage::Format_RGB32);
        target.fill(Qt::magenta);
        QPainter p(&target);
        // The source is the 31 x 31 shown square as a QRectF, stretched to cell x cell, which
        // needs scale factors such as 57 / 31.
        p.drawImage(QRectF(0, 0, cell, cell), BlindFaces(), QRectF(Shown(face)));
        p.end();
        const QRect all(0, 0, cell, cell);
        QVERIFY(Share(target, all, Kind(kind)) > 0.3);
        // The last row and column are where a stretched edge would leave unpainted pixels. pixel()
        // on an RGB32 image reads with full alpha, matching QColor(Qt::magenta).rgb().
        for (int i = 0; i < cell; ++i) {
            QVERIFY(target.pixel(i, cell - 1) != QColor(Qt::magenta).rgb());
            QVERIFY(target.pixel(cell - 1, i) != QColor(Qt::magenta).rgb());
        }
    }

    void builtinPicture() {
        const QImage logo = BuiltinPicture();
        // All four corners must be cyan, the ground colour of the logo.
        for (const QPoint& corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            QVERIFY2(Is(Cyan, logo.pixel(corner)),
                     qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
        QVERIFY(Share(logo, QRect(0, 0, 32, 32), Cyan) > 0.2);
        // Green must fill more than 15% of the central 24 x 24.
        QVERIFY(Share(logo, QRect(4, 4, 24, 24), Green) > 0.15);
        // The letters run from yellow at their tops to red at their feet.
        QVERIFY(Share(logo, QRect(0, 11, 32, 3), Yellow) > 0.2);
        // Rows 11 to 13 hold the yellow tops of the letters and rows 19 to 21 their red feet.
        QVERIFY(Share(logo, QRect(0, 19, 32, 3), Red) > 0.2);
    }

    void logoIcon_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("letters");
        // addRow names each row by its size; letters are expected only from 32 up, so the 16-pixel
        // icon must show neither band.
        for (const int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size << (size >= 32);
    }
    // The icon keeps the logo's design at every size: cyan ground, green piece,
    // yellow-to-red letters where there is room for them, rounded corners that
    // show what lies behind.
    void logoIcon() {
        QFETCH(int, size);
        QFETCH(bool, letters);
        // The icon must be square at the requested size and equal across calls.
        const QImage icon = LogoIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        QCOMPARE(icon, LogoIcon(size));
        // Transparent opposite corners show that the corners are rounded off, and the opaque
        // centre shows that the body is drawn.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
        // The RGB32 copy drops alpha, so Is classifies colour without the alpha byte getting in
        // the way.
        const QImage opaque = icon.convertToFormat(QImage::Format_RGB32);
        // Maps a rectangle given in 32-pixel logo units onto the icon, with width and height at
        // least 1. At size 16, f = 0.5, so area(0, 11, 32, 3) becomes (0, 5, 16, 1).
        const auto area = [size](double x, double y, double w, double h) {
            const double f = size / 32.0;
            return QRect(int(x * f), int(y * f), std::max(1, int(w * f)), std::max(1, int(h * f)));
        };
        // The bottom band spans x 1 to 30 in logo units, clear of the transparent rounded corners.
        QVERIFY(Share(opaque, area(1, 28, 30, 3), Cyan) > 0.5);
        QVERIFY(Share(opaque, area(4, 4, 24, 24), Green) > 0.15);
        // Comparing against letters checks both ways: bands present from size 32 up, absent at 16.
        QCOMPARE(Share(opaque, area(0, 11, 32, 3), Yellow) > 0.2, letters);
        QCOMPARE(Share(opaque, area(0, 19, 32, 3), Red) > 0.2, letters);
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestArtwork)
#include "test_artwork.moc"
