/*
 * Tests how the game lays a background picture behind the board in each layout mode and how it
 * falls back to a plain colour. Each picture is written with pixels that encode their own
 * coordinates, so a sampled board pixel shows which source pixel it came from. BackRig sizes the
 * play surface, puts a path and mode into the settings and calls BackSet; every check then reads
 * the kept image of the background surface. The tests also cover a missing file, an empty path, a
 * redraw after a resize and a picture decoded again after it is released.
 */
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QTest>
#include <cstdlib>

using namespace tess;
using namespace tess::test;

namespace {

// Every pixel of the picture tells where it came from.
QRgb Code(int x, int y) {
    // Red holds the low 8 bits of x, green the low 8 bits of y, and blue packs bits 8 to 11 of x
    // over those of y, so every position below 4096 maps to its own colour; for example (300, 5)
    // gives red 44, green 5, blue 0x10.
    return qRgb(x & 255, y & 255, ((x >> 8) & 15) << 4 | ((y >> 8) & 15));
}

QString WritePicture(const QString& dir, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, Code(x, y));
    // The size goes into the name, so pictures of different sizes in one folder never overwrite
    // each other.
    const QString path = dir + QStringLiteral("back%1x%2.bmp").arg(w).arg(h);
    img.save(path);
    return path;
}

struct BackRig : GameRig {
    // The play surface is a square of this side, sized before any layout because the layouts
    // depend on the board's size.
    explicit BackRig(int surface) { TestView(*game).pict.resize(surface, surface); }
    Game& g() { return *game; }
    QRgb back(int x, int y) { return game->background().surface().image().pixel(x, y); }
    QRgb plain() { return game->background().surface().background().rgb(); }
    // Mode is the layout number used by the rows below: 0 automatic, 1 centred square, 2
    // stretched, 3 tiled once and centred.
    void set(const QString& path, int mode) {
        TestView(*game).settings.Back = path;
        TestView(*game).settings.BackMode = mode;
        game->BackSet();
    }
};

} // namespace

class BackgroundTest : public QObject {
    Q_OBJECT
  private slots:
    void layouts_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("surface");
        // Where the background of board pixel (x, y) comes from: a
        // table of x, y, source x, source y.
        QTest::addColumn<QList<int>>("samples");
        // Tiles start at (-80, -160), so (0, 0) reads (80, 160); at (479, 479) y wraps: 479 + 160
        // = 639, and 639 mod 400 = 239.
        QTest::newRow("640x400 automatic: tiled")
            << QSize(640, 400) << 0 << 480 << QList<int>{0, 0, 80, 160, 479, 479, 559, 239, 10, 300, 90, 60};
        // A 600-pixel square is taken from the middle of the width: (800 - 600) / 2 = 100.
        QTest::newRow("800x600 automatic: centred square")
            << QSize(800, 600) << 0 << 600 << QList<int>{0, 0, 100, 0, 599, 599, 699, 599};
        QTest::newRow("600x800 centred square")
            << QSize(600, 800) << 1 << 600 << QList<int>{0, 0, 0, 100, 599, 599, 599, 699};
        // Stretched by 2 across and 4 down, so (301, 5) reads (150, 1).
        QTest::newRow("300x150 stretched")
            << QSize(300, 150) << 2 << 600 << QList<int>{0, 0, 0, 0, 599, 599, 299, 149, 301, 5, 150, 1};
        // Offsets are (1000 - 600) / 2 = 200 and (900 - 600) / 2 = 150.
        QTest::newRow("1000x900 tiled once, centred")
            << QSize(1000, 900) << 3 << 600 << QList<int>{0, 0, 200, 150, 599, 599, 799, 749};
    }
    void layouts() {
        QFETCH(QSize, picture);
        QFETCH(int, mode);
        QFETCH(int, surface);
        QFETCH(QList<int>, samples);
        BackRig rig(surface);
        rig.set(WritePicture(rig.appDir(), picture.width(), picture.height()), mode);
        QCOMPARE(rig.g().background().surface().width(), surface);
        // Within one level a channel: the stretched layout interpolates.
        for (qsizetype i = 0; i + 3 < samples.size(); i += 4) {
            const QRgb p = rig.back(samples[i], samples[i + 1]), q = Code(samples[i + 2], samples[i + 3]);
            QVERIFY2(std::abs(qRed(p) - qRed(q)) <= 1 && std::abs(qGreen(p) - qGreen(q)) <= 1 &&
                         std::abs(qBlue(p) - qBlue(q)) <= 1,
                     qPrintable(QStringLiteral("sample %1").arg(i / 4)));
        }
    }

    // Layouts 1 and 2 reduce by averaging: a one-pixel checkerboard more
    // than twice the board's size shows its mean colour all over, where
    // pixels picked from it would show its two colours.
    void scaledLayoutsAverage_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("centred square") << 1 << QSize(1500, 1100);
        QTest::newRow("stretched") << 2 << QSize(1300, 1000);
    }

    void scaledLayoutsAverage() {
        QFETCH(int, mode);
        QFETCH(QSize, picture);
        BackRig rig(480);
        QImage board(picture, QImage::Format_RGB32);
        // The expected mean is (10 + 250) / 2 = 130 for red, (20 + 240) / 2 = 130 for green and
        // (200 + 5) / 2 ≈ 102 for blue; a picked pixel would be at least 120 away in some channel,
        // far outside the tolerance of 48.
        const QRgb dark = qRgb(10, 20, 200), light = qRgb(250, 240, 5);
        for (int y = 0; y < board.height(); ++y)
            for (int x = 0; x < board.width(); ++x)
                board.setPixel(x, y, (x + y) % 2 ? dark : light);
        const QString path = rig.appDir() + "checker.bmp";
        QVERIFY(board.save(path));
        rig.set(path, mode);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x) {
                const QRgb p = rig.back(x, y);
                QVERIFY2(std::abs(qRed(p) - 130) < 48 && std::abs(qGreen(p) - 130) < 48 &&
                             std::abs(qBlue(p) - 102) < 48,
                         qPrintable(QString::number(p, 16)));
            }
    }

    void tilesOverhangTheBoardEvenly() {
        BackRig rig(480);
        rig.set(WritePicture(rig.appDir(), 640, 400), 3);
        // x0 = -(640 - 480) \ 2 = -80, y0 = -(800 - 480) \ 2 = -160.
        QCOMPARE(rig.back(0, 0), Code(80, 160));
        // The vertical position wraps to (479 + 160) mod 400 = 239.
        QCOMPARE(rig.back(479, 479), Code(479 + 80, (479 + 160) % 400));
    }

    void missingPictureEmptiesTheSetting() {
        BackRig rig(480);
        rig.set(WritePicture(rig.appDir(), 640, 400), 3);
        // The missing file comes after a valid one, so the earlier layout has to be cleared rather
        // than left showing.
        rig.set(rig.appDir() + "missing.jpg", 1);
        QVERIFY(TestView(rig.g()).settings.Back.isEmpty());
        QVERIFY(rig.g().background().plain());
        QCOMPARE(rig.back(0, 0), rig.plain());
    }

    void withoutAPictureTheLayoutDoesNotShow() {
        for (int mode = 0; mode < 4; ++mode) {
            BackRig rig(480);
            rig.set(QString(), mode);
            QVERIFY(rig.g().background().plain());
            QCOMPARE(rig.back(0, 0), rig.plain());
        }
    }

    void newWindowSizeRedrawsTheLayout() {
        BackRig rig(480);
        rig.set(WritePicture(rig.appDir(), 300, 150), 2);
        TestView(rig.g()).pict.resize(600, 600);
        rig.g().BackSetDraw();
        QCOMPARE(rig.g().background().surface().width(), 600);
        QCOMPARE(rig.back(599, 599), Code(299, 149));
    }

    // Once let go, the decoded picture comes back from the file's bytes kept
    // in memory at the next layout: the same pixels, even with the file gone.
    void aReleasedPictureIsDecodedAgainForTheNextLayout() {
        BackRig rig(480);
        const QString path = WritePicture(rig.appDir(), 300, 150);
        rig.set(path, 2);
        // copy() detaches the pixels, so the later redraw cannot change what is compared against.
        const QImage laidOut = rig.g().background().surface().image().copy();
        rig.g().releaseBackPicture();
        QVERIFY(rig.g().background().picture().isNull());
        QVERIFY(QFile::remove(path));
        rig.g().BackSetDraw();
        QCOMPARE(rig.g().background().surface().image(), laidOut);
        QCOMPARE(rig.g().background().picture().size(), QSize(300, 150));
        TestView(rig.g()).settings.BackMode = 3;
        rig.g().releaseBackPicture();
        rig.g().BackSetDraw();
        // With mode 3 and the picture released again, the tiled offset works out to (60, 60) on
        // both axes.
        QCOMPARE(rig.back(0, 0), Code((300 * 2 - 480) / 2, (150 * 4 - 480) / 2));
    }
};

QTEST_MAIN(BackgroundTest)
#include "test_background.moc"
