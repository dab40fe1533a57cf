/*
 * Drives a whole FormMain built in a fresh temporary folder, the way a player would: first its
 * title-bar buttons, then a built-in puzzle and a puzzle file, each solved one panel at a time
 * through MoveOnePanelHome until the game reaches Cleared. After each solve it waits for the clear
 * animation to reach frame 30, then reads the picture surface through TestView to check what the
 * player finally sees.
 */
#include "app/FormMain.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QFont>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Maps the font family the window's text asks for onto an installed substitute before any
        // window is built, so the text still renders on a machine that lacks the first family.
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void mainWindowHasNoMaximiseButton() {
        QTemporaryDir dir;
        FormMain w(dir.path() + "/", nullptr, 7);
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        // Still resized by its border: no fixed size.
        QVERIFY(w.minimumSize() != w.maximumSize());
    }
    void solveTheBuiltInPuzzleWithTheMouse() {
        QTemporaryDir dir;
        // The raw pointer is taken before the boxes are moved into the window, which then owns
        // them, so the test can still read what was shown.
        auto boxes = std::make_unique<RecordingBoxes>();
        RecordingBoxes* shown = boxes.get();
        FormMain w(dir.path() + "/", std::move(boxes), 7);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Game& g = w.game();
        // With no file arguments the window starts on its built-in puzzle, which is why the title
        // carries only the program name.
        w.startUp({});
        QCoreApplication::processEvents();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tessarune"));
        QCOMPARE(g.mode(), GameMode::Play);
        QCOMPARE(w.pict()->size(), QSize(TestView(g).pict.width(), TestView(g).pict.height()));
        QVERIFY(TestView(g).pict.width() >= 480 && TestView(g).pict.height() >= 480);

        // The loop stops at 60 moves, so a solve that never reaches Cleared fails instead of
        // looping, and each single move must itself succeed.
        for (int moves = 0; g.mode() == GameMode::Play && moves < 60; ++moves)
            QVERIFY(MoveOnePanelHome(w));
        QCOMPARE(g.mode(), GameMode::Cleared);
        QCOMPARE(TestView(g).joinCount, 2 * 5 * 5);
        QCOMPARE(g.windowSizer().fitState(), 1); // a 32-pixel picture fits the 480 x 480 minimum
        // QTRY_COMPARE polls until the clear animation reaches frame 30; the short wait after it
        // lets the last repaint land on the surface before pixels are read.
        QTRY_COMPARE(TestView(g).clearFrame, 30);
        QTest::qWait(100);
        // The picture at its own size, centred.
        const int x0 = (TestView(g).pict.width() - 32) / 2, y0 = (TestView(g).pict.height() - 32) / 2;
        // Three points of the 32-pixel picture are compared with the surface, shifted by the
        // centring offset; on a 480-pixel-wide surface x0 is (480 - 32) / 2 = 224.
        for (const QPoint p : {QPoint(3, 3), QPoint(16, 16), QPoint(30, 20)})
            QCOMPARE(TestView(g).pict.image().pixel(x0 + p.x(), y0 + p.y()), TestView(g).img.pixel(p));
        QVERIFY(shown->shown.empty());

        // A double-click starts the same puzzle again on the play rectangle.
        QTest::mouseDClick(w.pict(), Qt::LeftButton, {}, QPoint(10, 10));
        // Back in Play, with fitState 0 and fewer joins than the solved count, so the double-click
        // dealt a fresh board rather than only switching mode.
        QCOMPARE(g.mode(), GameMode::Play);
        QCOMPARE(g.windowSizer().fitState(), 0);
        QVERIFY(TestView(g).joinCount < 2 * 5 * 5);
    }

    void solveAPuzzleWithAMessageAndABackground() {
        QTemporaryDir dir;
        const QString appDir = dir.path() + "/";
        // Both folders go inside the program folder; the background bitmap is written into Back,
        // and the puzzle's settings point at it by full path.
        QDir().mkpath(appDir + "Dat");
        QDir().mkpath(appDir + "Back");
        QVERIFY(WriteFile(appDir + "Back/ground.bmp", BmpBytes(64, 64, QColor(200, 0, 200))));
        PuzzleSettings s;
        s.Px = 4;
        s.Py = 3;
        s.EditAllowed = true;
        SetNewMessageDefaults(s);
        s.TextFlg = true;
        s.Back = appDir + "Back/ground.bmp";
        s.BackMode = 3;
        s.MessageText = QStringLiteral("完成");
        s.FontSize = 40;
        s.TextPattern = 2; // outlined
        s.TextColor1 = 0xFFFFFF;
        // The count below looks for qRgb(255, 0, 0), so this outline value is expected to show on
        // screen as pure red.
        s.TextColor2 = 0x0000FF;
        const QString path = appDir + "message.tsn";
        QVERIFY(WriteFile(path, PuzzleBytes(appDir, s, BmpBytes(300, 200, QColor(0, 90, 0)))));

        FormMain w(appDir, std::make_unique<RecordingBoxes>(), 11);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Game& g = w.game();
        w.startUp({path});
        QCoreApplication::processEvents();
        QCOMPARE(w.windowTitle(), QStringLiteral("message.tsn - Tessarune"));
        for (int moves = 0; g.mode() == GameMode::Play && moves < 60; ++moves)
            QVERIFY(MoveOnePanelHome(w));
        QCOMPARE(g.mode(), GameMode::Cleared);
        QTRY_COMPARE(TestView(g).clearFrame, 30);
        QTest::qWait(100);
        QCOMPARE(g.windowSizer().fitState(), 1);
        const QImage shown = TestView(g).pict.image();
        // The picture at its own size, centred, on the tiled background.
        const QRect picture((shown.width() - 300) / 2, (shown.height() - 200) / 2, 300, 200);
        // Two pixels prove the layout: one just inside the picture's corner is its green, and one
        // 5 pixels up and left of that corner is the background's magenta.
        QCOMPARE(shown.pixel(picture.topLeft() + QPoint(2, 2)), qRgb(0, 90, 0));
        QCOMPARE(shown.pixel(picture.topLeft() - QPoint(5, 5)), qRgb(200, 0, 200));
        // The message over it: white letters outlined in red, around the middle.
        int white = 0, red = 0;
        // Only exact matches count, over the picture rectangle alone; a floor of 50 each is enough
        // to prove that both the letters and their outline were drawn.
        for (int y = picture.top(); y <= picture.bottom(); ++y)
            for (int x = picture.left(); x <= picture.right(); ++x) {
                white += shown.pixel(x, y) == qRgb(255, 255, 255);
                red += shown.pixel(x, y) == qRgb(255, 0, 0);
            }
        QVERIFY(white > 50);
        QVERIFY(red > 50);
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
