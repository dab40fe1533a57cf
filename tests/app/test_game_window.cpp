#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A 1024 x 768 screen with a window frame of 8 x 30 pixels (borders, caption, menu).
struct WindowRig : GameRig {
    WindowRig() {
        window.frame = QSize(8, 30);
        game->startUp({});
        // The resize events the window system raises after start-up: the first
        // brings the start-up rectangle within the screen (leaving it wider
        // than high near the screen's bottom); the second, of the same size,
        // leaves it so.
        game->onResize();
        game->onResize();
    }
    Game& g() { return *game; }
    QSize drawable() const { return window.rect.size() - window.frame; }
    void userResize(int w, int h) {
        window.rect.setSize(QSize(w, h) + window.frame);
        game->onResize();
    }
    void setDrawableWidth(int w) { window.rect.setSize(QSize(w, w) + window.frame); }
};

} // namespace

class GameWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void borderDragSnapsToASquare_data() {
        QTest::addColumn<QSize>("dragged");
        QTest::addColumn<int>("side");
        QTest::newRow("wide") << QSize(700, 520) << 520;
        QTest::newRow("tall") << QSize(500, 650) << 500;
        QTest::newRow("below 480") << QSize(300, 400) << 480;
    }
    void borderDragSnapsToASquare() {
        QFETCH(QSize, dragged);
        QFETCH(int, side);
        WindowRig rig;
        const QPoint topLeft = rig.window.rect.topLeft();
        rig.userResize(dragged.width(), dragged.height());
        QCOMPARE(rig.drawable(), QSize(side, side));
        QCOMPARE(rig.window.rect.topLeft(), topLeft);
        QCOMPARE(QSize(TestView(rig.g()).pict.width(), TestView(rig.g()).pict.height()), QSize(side, side));
        QCOMPARE(TestView(rig.g()).geo.CellW, side / 10); // the 5 x 5 built-in board has 10 columns
        QVERIFY(!rig.g().background().pending());
        QVERIFY(!rig.g().busy());
    }

    void resizesWhileBusyAreIgnored() {
        WindowRig rig;
        QCOMPARE(rig.drawable(), QSize(740, 710));
        const BusyGuard busy(TestView(rig.g()).busy);
        rig.userResize(700, 520);
        QCOMPARE(rig.drawable(), QSize(700, 520));
        QCOMPARE(TestView(rig.g()).pict.width(), 740);
    }

    void minimisedWindowIsLeftAlone() {
        WindowRig rig;
        rig.window.minimized = true;
        rig.userResize(100, 100);
        QCOMPARE(TestView(rig.g()).pict.width(), 740);
    }

    void sizeCommands_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("command"); // 0 standard, 1 smaller, 2 bigger, 3 largest
        QTest::addColumn<QSize>("to");
        QTest::newRow("standard") << 700 << 0 << QSize(480, 480);
        QTest::newRow("smaller at 500") << 500 << 1 << QSize(480, 480);
        QTest::newRow("smaller at 512") << 512 << 1 << QSize(480, 480);
        QTest::newRow("smaller at 513") << 513 << 1 << QSize(512, 512);
        QTest::newRow("bigger at 480") << 480 << 2 << QSize(512, 512);
        QTest::newRow("bigger at 512") << 512 << 2 << QSize(544, 544);
        QTest::newRow("largest on a landscape screen") << 480 << 3 << QSize(768 - 30 - 28, 768 - 30 - 28);
    }
    void sizeCommands() {
        QFETCH(int, from);
        QFETCH(int, command);
        QFETCH(QSize, to);
        WindowRig rig;
        rig.setDrawableWidth(from);
        switch (command) {
        case 0:
            rig.g().windowStandard();
            break;
        case 1:
            rig.g().windowSmaller();
            break;
        case 2:
            rig.g().windowBigger();
            break;
        default:
            rig.g().windowLargest();
            break;
        }
        QCOMPARE(rig.drawable(), to);
        const QSize outer = to + rig.window.frame;
        // Centred above the 420-twip (28-pixel) strip at the bottom of the screen.
        QCOMPARE(rig.window.rect.topLeft(),
                 QPoint((1024 - outer.width()) / 2, (768 - 28 - outer.height()) / 2));
    }

    void fitToThePictureAndBack_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("fitted");
        QTest::addColumn<int>("state");
        QTest::newRow("200 x 150") << QSize(200, 150) << QSize(480, 480) << 1;
        QTest::newRow("300 x 600") << QSize(300, 600) << QSize(300, 600) << 2;
        QTest::newRow("larger than the screen") << QSize(2032, 1000) << QSize(1016, 500) << 2;
    }
    void fitToThePictureAndBack() {
        QFETCH(QSize, picture);
        QFETCH(QSize, fitted);
        QFETCH(int, state);
        WindowRig rig;
        Game& g = rig.g();
        TestView(g).img = QImage(picture, QImage::Format_RGB32);
        TestView(g).img.fill(Qt::darkBlue);
        g.StartGame(false);
        const QRect play = rig.window.rect;
        g.BeginClear();
        QCOMPARE(g.windowSizer().fitState(), state);
        QCOMPARE(rig.drawable(), fitted);
        const QSize outer = fitted + rig.window.frame;
        QCOMPARE(rig.window.rect.topLeft(), QPoint((1024 - outer.width()) / 2, (768 - outer.height()) / 2));
        // A fitted window snaps back to its fit when restored or dragged.
        rig.window.minimized = true;
        rig.game->onResize();
        rig.window.minimized = false;
        rig.userResize(600, 600);
        QCOMPARE(rig.drawable(), fitted);
        QCOMPARE(g.windowSizer().fitState(), state);
        // The next game gets exactly the play rectangle back.
        g.StartGame(false);
        QCOMPARE(g.windowSizer().fitState(), 0);
        QCOMPARE(rig.window.rect, play);
        QCOMPARE(QSize(TestView(g).pict.width(), TestView(g).pict.height()), play.size() - rig.window.frame);
    }

    // Near the screen's bottom the size rules leave the play rectangle wider
    // than high; the next game after a completion still gets exactly that
    // rectangle back, however many resize events the window system raises.
    void thePlayRectangleComesBackAsItWas() {
        GameRig rig;
        rig.window.frame = QSize(2, 45);
        Game& g = *rig.game;
        g.startUp({});
        g.onResize();
        const QRect play = rig.window.rect;
        QVERIFY(play.width() > play.height());
        g.BeginClear();
        QVERIFY(rig.window.rect != play);
        g.StartGame(false);
        g.onResize();
        QCOMPARE(rig.window.rect, play);
        QCOMPARE(QSize(TestView(g).pict.width(), TestView(g).pict.height()), play.size() - rig.window.frame);
    }
};

QTEST_MAIN(GameWindowTest)
#include "test_game_window.moc"
