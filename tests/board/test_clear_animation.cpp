// The clear animation's rectangles: from the picture's size on the board to its
// own size, and when the background must be laid under a frame.

#include "board/Play.h"

#include <QtTest>

using namespace tess;

class TestClearAnimation : public QObject {
    Q_OBJECT

  private slots:
    // Two puzzles: the 32 x 32 picture cut 5 x 5, shown at 370 x 370 on a
    // 740 x 740 surface (shrinking), and an 800 x 600 picture cut 4 x 3, shown
    // at 240 x 180 on a 480 x 480 surface (growing past the surface's edges).
    void frames_data() {
        QTest::addColumn<bool>("shrinking");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("background");
        QTest::newRow("shrinking, frame 0") << true << 0 << 185 << 185 << 370 << 370 << true;
        QTest::newRow("shrinking, frame 15") << true << 15 << 269 << 269 << 201 << 201 << true;
        QTest::newRow("shrinking, frame 30") << true << 30 << 354 << 354 << 32 << 32 << true;
        QTest::newRow("growing, frame 0") << false << 0 << 120 << 150 << 240 << 180 << true;
        QTest::newRow("growing, frame 15") << false << 15 << -20 << 45 << 520 << 390 << false;
        QTest::newRow("growing, frame 20 truncates toward zero")
            << false << 20 << -66 << 10 << 613 << 460 << false;
        QTest::newRow("growing, frame 30") << false << 30 << -160 << -60 << 800 << 600 << false;
    }
    void frames() {
        QFETCH(bool, shrinking);
        QFETCH(int, frame);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, background);
        const ClearFrameRect f = shrinking ? ClearAnimationFrame(frame, 5, 5, 74, 74, 32, 32, 740, 740)
                                           : ClearAnimationFrame(frame, 4, 3, 60, 60, 800, 600, 480, 480);
        QCOMPARE(f.left, left);
        QCOMPARE(f.top, top);
        QCOMPARE(f.width, width);
        QCOMPARE(f.height, height);
        QCOMPARE(f.clearBackground, background);
    }

    // The background goes under every frame when the picture is smaller than
    // its board size in either direction.
    void backgroundRule_data() {
        QTest::addColumn<int>("pictureW");
        QTest::addColumn<int>("pictureH");
        QTest::addColumn<bool>("background");
        QTest::newRow("larger both ways") << 300 << 200 << false;
        QTest::newRow("same size") << 240 << 180 << false;
        QTest::newRow("narrower") << 239 << 400 << true;
        QTest::newRow("lower") << 400 << 179 << true;
    }
    void backgroundRule() {
        QFETCH(int, pictureW);
        QFETCH(int, pictureH);
        QFETCH(bool, background);
        for (int frame = 1; frame <= 30; ++frame)
            QCOMPARE(ClearAnimationFrame(frame, 4, 3, 60, 60, pictureW, pictureH, 480, 480).clearBackground,
                     background);
        QVERIFY(ClearAnimationFrame(0, 4, 3, 60, 60, pictureW, pictureH, 480, 480).clearBackground);
    }
};

QTEST_MAIN(TestClearAnimation)
#include "test_clear_animation.moc"
