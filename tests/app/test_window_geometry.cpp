/*
 * Checks the twips arithmetic that places and sizes the main window: the centred start-up square,
 * the sizes the grow and shrink commands step to, squaring a dragged frame, the separate width and
 * height caps near the screen's edges, and fitting a picture's pixel size. Each slot builds
 * metrics with Screen, calls one geometry function, and compares twips or the pixels left after
 * taking off the frame and dividing by 15.
 */
#include "app/WindowGeometry.h"

#include <QTest>

using namespace tess;

namespace {

// A 1024 x 768 screen at 15 twips per pixel, with a frame of 4 px sideways and
// 40 px of caption, menu and borders.
ScreenMetrics Screen(int frameW = 4 * 15, int frameH = 40 * 15) {
    // Screen size, then twips per pixel across and down, then the frame: 15360 / 15 = 1024 and
    // 11520 / 15 = 768.
    return {15360, 11520, 15, 15, frameW, frameH};
}

} // namespace

class WindowGeometryTest : public QObject {
    Q_OBJECT
  private slots:
    void startupSquare() {
        const TwipsRect r = StartupWindowRect(Screen(0, 0));
        QCOMPARE(r, (TwipsRect{2130, 210, 11100, 11100})); // 740 x 740 pixels, centred
        const TwipsRect framed = StartupWindowRect(Screen());
        QCOMPARE(framed.width, 11100 + 60);
        QCOMPARE(framed.height, 11100 + 600);
        QCOMPARE(framed.left, (15360 - 11160) / 2);
        // The framed square is 11700 twips tall on an 11520-twip screen, so top is -90.
        QCOMPARE(framed.top, (11520 - 11700) / 2); // not clamped to the screen
        // A portrait screen: the width limits the square.
        QCOMPARE(StartupWindowRect({9000, 20000, 15, 15, 0, 0}).width, 9000);
    }

    void sizeCommands_data() {
        QTest::addColumn<int>("currentPx");
        QTest::addColumn<bool>("bigger");
        QTest::addColumn<int>("resultPx");
        QTest::newRow("smaller at 500") << 500 << false << 480;
        QTest::newRow("smaller at 512") << 512 << false << 480;
        QTest::newRow("smaller at 513") << 513 << false << 512;
        QTest::newRow("bigger at 480") << 480 << true << 512;
        // Shrinking goes to the step below, even from exactly 512; growing goes to the step above,
        // even from exactly 480.
        QTest::newRow("bigger at 512") << 512 << true << 544;
    }
    void sizeCommands() {
        QFETCH(int, currentPx);
        QFETCH(bool, bigger);
        QFETCH(int, resultPx);
        const ScreenMetrics m = Screen();
        // For 513 px this is 7695 + 60 = 7755 twips of window, the frame included.
        const int windowWidth = currentPx * 15 + m.frameWidth;
        const int side = bigger ? BiggerSide(m, windowWidth) : SmallerSide(m, windowWidth);
        const TwipsRect r = SizedWindowRect(m, side, side, false, {});
        QCOMPARE((r.height - m.frameHeight) / 15, resultPx);
        QCOMPARE((r.width - m.frameWidth) / 15, resultPx);
    }

    void userDrags_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("side");
        QTest::newRow("wide rectangle") << 700 << 520 << 520;
        QTest::newRow("tall rectangle") << 500 << 690 << 500;
        QTest::newRow("below 480") << 300 << 400 << 480;
    }
    void userDrags() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, side);
        const ScreenMetrics m = Screen();
        const TwipsRect current{1500, 300, 0, 0};
        // The shorter side wins, but 300 x 400 is raised to 480; true marks a drag, which keeps
        // current's corner.
        const TwipsRect r = SizedWindowRect(m, w * 15, h * 15, true, current);
        QCOMPARE(r.width - m.frameWidth, side * 15);
        QCOMPARE(r.height - m.frameHeight, side * 15);
        QCOMPARE(r.left, 1500); // the position is kept
        QCOMPARE(r.top, 300);
    }

    // Near the screen's edges the two limits apply one by one, so the result
    // need not be square.
    void limitsApplyIndependently() {
        const ScreenMetrics m = Screen();
        const TwipsRect bigger = SizedWindowRect(m, 704 * 15, 704 * 15, false, {});
        QCOMPARE((bigger.width - m.frameWidth) / 15, 704);
        // The height cap is 768 - 40 frame - 28 = 700 px, so a 704 px request gives 704 x 700.
        QCOMPARE((bigger.height - m.frameHeight) / 15, 768 - 40 - 28);
        const TwipsRect dragged = SizedWindowRect(m, 2000 * 15, 2000 * 15, true, {});
        // A dragged frame is capped at the full width less the 4 px frame.
        QCOMPARE((dragged.width - m.frameWidth) / 15, 1024 - 4);
        QCOMPARE((dragged.height - m.frameHeight) / 15, 768 - 40 - 28);
    }

    void largestOnLandscape() {
        const ScreenMetrics m = Screen();
        const TwipsRect r =
            SizedWindowRect(m, m.screenWidth - m.frameWidth, m.screenHeight - m.frameHeight - 420, false, {});
        QCOMPARE(r.height - m.frameHeight, 11520 - 600 - 420);
        QCOMPARE(r.width - m.frameWidth, 11520 - 600 - 420);
        // The square is 10500 + 600 = 11100 twips tall, so top is (11520 - 420 - 11100) / 2 = 0.
        QCOMPARE(r.top, (11520 - 420 - r.height) / 2);
    }

    void fits_data() {
        QTest::addColumn<int>("pw");
        QTest::addColumn<int>("ph");
        QTest::addColumn<int>("w"); // drawable twips
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("state");
        // Only the picture under 480 px on both sides gets state 1 and the 480-pixel square; the
        // others keep the picture's proportions.
        QTest::newRow("200 x 150") << 200 << 150 << 480 * 15 << 480 * 15 << 1;
        QTest::newRow("300 x 600") << 300 << 600 << 300 * 15 << 600 * 15 << 2;
        QTest::newRow("600 x 300") << 600 << 300 << 600 * 15 << 300 * 15 << 2;
        // 3000 x 1000 on a 1024-pixel-wide screen without frame: 1024 x 341.33 pixels.
        QTest::newRow("wider than the screen") << 3000 << 1000 << 15360 << 5120 << 2;
        // Capped at 768 px high, the width is 768 * 1000 / 3000 = 256 px, which is 3840 twips.
        QTest::newRow("taller than the screen") << 1000 << 3000 << 3840 << 11520 << 2;
    }
    void fits() {
        QFETCH(int, pw);
        QFETCH(int, ph);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, state);
        const ScreenMetrics m = Screen(0, 0);
        const FitResult f = FitWindowRect(m, pw, ph);
        QCOMPARE(f.rect.width, w);
        QCOMPARE(f.rect.height, h);
        QCOMPARE(f.fitState, state);
        // Each fitted rect is centred on the frameless screen.
        QCOMPARE(f.rect.left, (15360 - w) / 2);
        QCOMPARE(f.rect.top, (11520 - h) / 2);
    }
};

// The slots only compute geometry, so no application object is made.
QTEST_APPLESS_MAIN(WindowGeometryTest)
#include "test_window_geometry.moc"
