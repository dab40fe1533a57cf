#include "board/Artwork.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QSet>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

QPointF Centre(const Game& g, int col, int row) {
    return QPointF(testView(g).geo.BoardLeft + (col + 0.5) * testView(g).geo.CellW,
                   testView(g).geo.BoardTop + (row + 0.5) * testView(g).geo.CellH);
}

QPoint Find(const Game& g, int srcCol, int srcRow) {
    for (int r = 0; r < testView(g).geo.BoardRows; ++r)
        for (int c = 0; c < testView(g).geo.BoardCols; ++c)
            if (testView(g).board(r, c).srcCol == srcCol && testView(g).board(r, c).srcRow == srcRow)
                return QPoint(c, r);
    return QPoint(-1, -1);
}

// Presses on one cell and releases on another.
void Carry(Game& g, QPoint from, QPoint to) {
    const QPointF a = Centre(g, from.x(), from.y()), b = Centre(g, to.x(), to.y());
    g.mousePress(1, 0, a.x(), a.y());
    g.mouseMove(1, 0, b.x(), b.y());
    g.mouseRelease(1, 0, b.x(), b.y());
}

// The first free cell of the board whose right neighbour is free too and that
// touches no panel (at the start of a game, inside the empty home rectangle).
QPoint FreeSpot(const Game& g) {
    for (int r = 1; r < testView(g).geo.BoardRows - 1; ++r)
        for (int c = 1; c < testView(g).geo.BoardCols - 2; ++c) {
            bool free = true;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 2; ++dc)
                    free = free && testView(g).board(r + dr, c + dc).isEmpty();
            if (free) return QPoint(c, r);
        }
    return QPoint(-1, -1);
}

struct PlayRig : GameRig {
    explicit PlayRig(bool joint = true) {
        game->startUp({});
        Game& g = *game;
        testView(g).settings.Joint = joint;
        testView(g).settings.Bgm1 = QStringLiteral("/media/play.mid");
        testView(g).settings.Bgm2 = QStringLiteral("/media/done.mid");
        testView(g).settings.Wave = QStringLiteral("/media/click.wav");
        g.StartGame(false);
        midi.log.clear();
    }
};

} // namespace

class GamePlayTest : public QObject {
    Q_OBJECT
  private slots:
    void newJoinPlaysTheSoundOnce() {
        PlayRig rig;
        Game& g = *rig.game;
        const QPoint spot = FreeSpot(g);
        Carry(g, Find(g, 2, 2), spot); // joins nothing
        QVERIFY(rig.wave.played.isEmpty());
        Carry(g, Find(g, 3, 2), spot + QPoint(1, 0)); // beside its left neighbour
        QCOMPARE(rig.wave.played, QStringList{QStringLiteral("/media/click.wav")});
        QVERIFY(testView(g).board(spot.y(), spot.x()).flags & JoinRight);
        // The joined pair now moves as one.
        const QPoint elsewhere = FreeSpot(g);
        Carry(g, spot + QPoint(1, 0), elsewhere + QPoint(1, 0));
        QCOMPARE(Find(g, 2, 2), elsewhere);
        QCOMPARE(Find(g, 3, 2), elsewhere + QPoint(1, 0));
        QCOMPARE(rig.wave.played.size(), 1); // moving a joined pair makes no new join
    }

    void withoutJoiningEveryDropSounds() {
        PlayRig rig(false);
        Game& g = *rig.game;
        const QPoint spot = FreeSpot(g);
        Carry(g, Find(g, 2, 2), spot);
        Carry(g, Find(g, 3, 2), spot + QPoint(1, 0));
        QCOMPARE(rig.wave.played.size(), 2);
        QCOMPARE(testView(g).board(spot.y(), spot.x()).flags,
                 std::int16_t(0)); // correct neighbours stay apart
    }

    void refusedDropKeepsTheGroupHeld() {
        PlayRig rig;
        Game& g = *rig.game;
        const QPoint a = Find(g, 0, 0), b = Find(g, 4, 4);
        const QPointF pa = Centre(g, a.x(), a.y()), pb = Centre(g, b.x(), b.y());
        g.mousePress(1, 0, pa.x(), pa.y());
        QCOMPARE(testView(g).held.count, 1);
        g.mouseRelease(1, 0, pb.x(), pb.y()); // onto another panel
        QCOMPARE(testView(g).held.count, 1);
        QVERIFY(testView(g).board(a.y(), a.x()).isEmpty());
        g.mouseRelease(1, 0, pa.x(), pa.y()); // back where it came from: a move like any other
        QCOMPARE(testView(g).held.count, 0);
        QCOMPARE(Find(g, 0, 0), a);
    }

    void musicAroundAGame() {
        PlayRig rig;
        Game& g = *rig.game;
        g.StartGame(false);
        QCOMPARE(rig.midi.log, (QStringList{"close", "open /media/play.mid", "play"}));
        QVERIFY(rig.timBgm.isActive());
        rig.midi.log.clear();
        g.BeginClear();
        QCOMPARE(rig.midi.log, QStringList{"close"}); // leaving play stops its music
        QVERIFY(rig.timClear.isActive());
        QVERIFY(testView(g).textChecked);
        for (int tick = 0; tick < 30; ++tick)
            g.clearTick();
        QCOMPARE(rig.midi.log.size(), 1); // the completion music waits for the last frame
        g.clearTick();
        QVERIFY(!rig.timClear.isActive());
        QCOMPARE(rig.midi.log.mid(1), (QStringList{"open /media/done.mid", "play"}));
        QVERIFY(!rig.timBgm.isActive()); // played once
    }

    void clearAnimationEndsOnThePictureAtItsOwnSize() {
        PlayRig rig;
        Game& g = *rig.game;
        g.BeginClear();
        QCOMPARE(g.windowSizer().fitState(), 1);
        const QImage before = testView(g).pict.image().copy();
        g.Pict_Paint(); // a paint while the animation runs draws nothing
        QCOMPARE(testView(g).pict.image(), before);
        for (int tick = 0; tick <= 30; ++tick)
            g.clearTick();
        const int x0 = (testView(g).pict.width() - 32) / 2, y0 = (testView(g).pict.height() - 32) / 2;
        QCOMPARE(testView(g).pict.image().pixel(x0 + 5, y0 + 27), testView(g).img.pixel(5, 27));
        // Beside it the built-in puzzle's plain background.
        QVERIFY(g.background().plain());
        QCOMPARE(testView(g).pict.image().pixel(x0 - 3, y0), g.background().surface().background().rgb());
    }

    void messageGuardInCleared_data() {
        QTest::addColumn<bool>("textFlg");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("animating");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("shown") << true << true << false << true;
        QTest::newRow("puzzle without message") << false << true << false << false;
        QTest::newRow("menu mark off") << true << false << false << false;
        QTest::newRow("animation running") << true << true << true << false;
    }
    void messageGuardInCleared() {
        QFETCH(bool, textFlg);
        QFETCH(bool, checked);
        QFETCH(bool, animating);
        QFETCH(bool, drawn);
        PlayRig rig;
        Game& g = *rig.game;
        SetNewMessageDefaults(testView(g).settings);
        testView(g).settings.MessageText = QStringLiteral("■■■■");
        testView(g).settings.TextFlg = textFlg;
        g.BeginClear();
        for (int tick = 0; tick <= 30; ++tick)
            g.clearTick();
        testView(g).pict.setBackground(Qt::black);
        testView(g).pict.clear();
        testView(g).textChecked = checked;
        if (animating) rig.timClear.start();
        g.DrawMessage();
        int white = 0;
        for (int y = 0; y < testView(g).pict.height(); ++y)
            for (int x = 0; x < testView(g).pict.width(); ++x)
                white += testView(g).pict.image().pixel(x, y) == qRgb(255, 255, 255);
        QCOMPARE(white > 100, drawn);
    }

    void aPuzzleThatCannotBeDealtIsReported() {
        // A generator stuck in the middle of the board, inside the home
        // rectangle, never finds a place for a group.
        struct Stuck : Random {
            double next() override { return 0.5; }
        } stuck;
        GameRig rig;
        rig.game = std::make_unique<Game>(GamePorts{rig.boxes, rig.window, stuck, rig.timClear, rig.music,
                                                    rig.dialogs, rig.clock, rig.choices},
                                          rig.appDir());
        Game& g = *rig.game;
        testView(g).pict.resize(480, 480);
        testView(g).settings.ConnectTable(0, 0) = testView(g).settings.ConnectTable(0, 1) = 1;
        g.StartGame(false);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("このパズルはパネルを配ることができません"));
        QCOMPARE(testView(g).geo.PictureSpan, 160); // it tried the larger board
        for (int r = -1; r <= testView(g).geo.BoardRows; ++r)
            for (int c = -1; c <= testView(g).geo.BoardCols; ++c)
                QVERIFY(testView(g).board(r, c).isEmpty());
    }

    // Random pointer events anywhere, with blind panels and a group: every
    // panel stays on the board or in the hand exactly once, and join bits
    // always come in pairs.
    void randomPlayKeepsTheBoardWhole() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        testView(g).settings.BlindTable(1, 1) = testView(g).settings.BlindTable(3, 2) = 1;
        testView(g).settings.ConnectTable(4, 3) = testView(g).settings.ConnectTable(4, 4) = 1;
        g.StartGame(false);
        SeededRandom pointer(99);
        for (int step = 0; step < 3000 && g.mode() == GameMode::Play; ++step) {
            const double x = pointer.next() * (testView(g).pict.width() + 40) - 20;
            const double y = pointer.next() * (testView(g).pict.height() + 40) - 20;
            const double what = pointer.next();
            if (what < 0.3)
                g.mousePress(1, 0, x, y);
            else if (what < 0.7)
                g.mouseMove(1, 0, x, y);
            else if (what < 0.98)
                g.mouseRelease(1, 0, x, y);
            else
                g.Arrange();
            int panels = 0, faceDown = 0;
            QSet<int> identities;
            const auto count = [&](const BoardCell& cell) {
                ++panels;
                if (cell.srcCol < 0)
                    ++faceDown;
                else
                    identities.insert(cell.srcRow * 16 + cell.srcCol);
            };
            for (int i = 0; i < testView(g).held.count; ++i)
                count(testView(g).held.cells[size_t(i)]);
            for (int r = -1; r <= testView(g).geo.BoardRows; ++r)
                for (int c = -1; c <= testView(g).geo.BoardCols; ++c) {
                    const BoardCell cell = testView(g).board(r, c);
                    if (cell.isEmpty()) continue;
                    QVERIFY(r >= 0 && c >= 0 && r < testView(g).geo.BoardRows &&
                            c < testView(g).geo.BoardCols);
                    count(cell);
                    if (cell.flags & JoinRight) QVERIFY(testView(g).board(r, c + 1).flags & JoinLeft);
                    if (cell.flags & JoinDown) QVERIFY(testView(g).board(r + 1, c).flags & JoinUp);
                }
            QCOMPARE(panels, 25);
            QCOMPARE(int(identities.size()) + faceDown, 25); // no panel twice
        }
    }

    // Undo takes a move back with the joins it made and without a sound, redo
    // makes it again; both wait while a group is held, an arrange is a step
    // too, and a new deal forgets every step.
    void undoAndRedoAMoveWithItsJoin() {
        PlayRig rig;
        Game& g = *rig.game;
        const Board dealt = testView(g).board;
        QVERIFY(!g.menuState().canUndo);
        const QPoint spot = FreeSpot(g);
        Carry(g, Find(g, 2, 2), spot);
        Carry(g, Find(g, 3, 2), spot + QPoint(1, 0));
        QVERIFY(testView(g).board(spot.y(), spot.x()).flags & JoinRight);
        const Board joined = testView(g).board;
        const int joins = testView(g).joinCount;
        QVERIFY(g.menuState().canUndo);
        QVERIFY(!g.menuState().canRedo);

        g.undoMove();
        QVERIFY(!(testView(g).board(spot.y(), spot.x()).flags & JoinRight));
        QVERIFY(testView(g).board(spot.y(), spot.x() + 1).isEmpty());
        QCOMPARE(testView(g).joinCount, joins - 1);
        QVERIFY(g.menuState().canRedo);
        g.undoMove();
        QVERIFY(testView(g).board == dealt);
        QVERIFY(!g.menuState().canUndo);
        const QImage undone = testView(g).pict.image().copy();
        g.Pict_Paint();
        QCOMPARE(testView(g).pict.image(), undone);
        g.undoMove(); // nothing left: nothing changes
        QVERIFY(testView(g).board == dealt);
        QCOMPARE(rig.wave.played.size(), 1);

        g.redoMove();
        g.redoMove();
        QVERIFY(testView(g).board == joined);
        // Drawn as a whole repaint draws the same board.
        const QImage drawn = testView(g).pict.image().copy();
        g.Pict_Paint();
        QCOMPARE(testView(g).pict.image(), drawn);
        QCOMPARE(testView(g).joinCount, joins);
        QVERIFY(!g.menuState().canRedo);

        const QPointF at = Centre(g, spot.x(), spot.y());
        g.mousePress(1, 0, at.x(), at.y());
        QVERIFY(!g.menuState().canUndo);
        g.undoMove();
        QCOMPARE(testView(g).held.count, 2);
        g.mouseRelease(1, 0, at.x(), at.y());
        QVERIFY(g.menuState().canUndo);
        QVERIFY(testView(g).board == joined); // put back where it was: no step

        g.SetMode(GameMode::View);
        g.Arrange();
        const Board arranged = testView(g).board;
        g.SetMode(GameMode::View);
        g.undoMove();
        QCOMPARE(g.mode(), GameMode::Play);
        QVERIFY(testView(g).board == joined);
        g.redoMove();
        QVERIFY(testView(g).board == arranged);

        for (GameMode m : {GameMode::Cleared, GameMode::Edit, GameMode::EditText, GameMode::Dialog}) {
            testView(g).mode = m;
            QVERIFY(!g.menuState().canUndo);
            g.undoMove();
            QVERIFY(testView(g).board == arranged);
        }
        testView(g).mode = GameMode::Play;
        g.StartGame(false);
        QVERIFY(!g.menuState().canUndo);
        QVERIFY(!g.menuState().canRedo);
    }

    void arrangeReturnsFromViewAndPacks() {
        PlayRig rig;
        Game& g = *rig.game;
        g.SetMode(GameMode::View);
        g.Arrange();
        QCOMPARE(g.mode(), GameMode::Play);
        for (int p = 0; p < 25; ++p)
            QVERIFY(
                !testView(g).board(p / testView(g).geo.BoardCols, p % testView(g).geo.BoardCols).isEmpty());
    }

    void pressInViewReturnsToPlay() {
        PlayRig rig;
        Game& g = *rig.game;
        g.SetMode(GameMode::View);
        g.mousePress(1, 0, 10, 10);
        QCOMPARE(g.mode(), GameMode::Play);
        QCOMPARE(testView(g).held.count, 0);
    }

    void rightPressOpensThePopupInEveryMode() {
        PlayRig rig;
        for (GameMode m : {GameMode::Play, GameMode::View, GameMode::Cleared, GameMode::Edit}) {
            testView(*rig.game).mode = m;
            rig.game->mousePress(2, 0, 50, 50);
        }
        QCOMPARE(rig.window.popups, 4);
    }

    void blindClicksAndTheLastOrdinaryPanel() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        testView(g).settings.Px = testView(g).settings.Py = 3;
        g.LayoutBoard();
        g.SetMode(GameMode::EditBlind);
        const auto click = [&](int c, int r) {
            g.mousePress(1, 0, testView(g).geo.PictureLeft + (c + 0.5) * testView(g).geo.CellW,
                         testView(g).geo.PictureTop + (r + 0.5) * testView(g).geo.CellH);
        };
        for (int p = 0; p < 9; ++p)
            click(p % 3, p / 3);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("すべてのパネルを？パネルにすることはできません"));
        QCOMPARE(testView(g).settings.BlindTable(2, 2), std::int16_t(0));
        click(0, 0);
        QCOMPARE(testView(g).settings.BlindTable(0, 0), std::int16_t(0));
        g.mousePress(1, 0, 1, 1); // outside the picture: nothing
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
    }

    // The strip of faces is drawn only once a puzzle has a blind panel; the
    // dealt blind panel then wears the chosen face.
    void blindFacesAreDrawnWhenFirstNeeded() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        testView(g).settings.Px = testView(g).settings.Py = 3;
        g.StartGame(false);
        QVERIFY(testView(g).imgBlind.isNull());
        testView(g).settings.BlindTable(1, 1) = 1;
        testView(g).settings.BlindNo = 2;
        g.StartGame(false);
        QCOMPARE(testView(g).imgBlind, BlindFaces());
        QPoint at(-1, -1);
        for (int r = 0; r < testView(g).geo.BoardRows; ++r)
            for (int c = 0; c < testView(g).geo.BoardCols; ++c)
                if (testView(g).board(r, c).flags > 15) at = QPoint(c, r);
        QVERIFY(at.x() >= 0);
        const QImage face =
            BlindFaces().copy(64, 0, 31, 31).scaled(testView(g).geo.CellW, testView(g).geo.CellH);
        const int x = testView(g).geo.BoardLeft + at.x() * testView(g).geo.CellW + testView(g).geo.CellW / 2;
        const int y = testView(g).geo.BoardTop + at.y() * testView(g).geo.CellH + testView(g).geo.CellH / 2;
        QCOMPARE(QColor(testView(g).pict.image().pixel(x, y)),
                 face.pixelColor(testView(g).geo.CellW / 2, testView(g).geo.CellH / 2));
    }

    void joinDragMakesAGroup() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        g.SetMode(GameMode::EditConnect);
        const auto at = [&](int c, int r) {
            return QPointF(testView(g).geo.PictureLeft + (c + 0.5) * testView(g).geo.CellW,
                           testView(g).geo.PictureTop + (r + 0.5) * testView(g).geo.CellH);
        };
        g.mousePress(1, 0, at(0, 0).x(), at(0, 0).y());
        g.mouseMove(1, 0, at(1, 0).x(), at(1, 0).y());
        g.mouseMove(1, 0, at(1, 1).x(), at(1, 1).y());
        g.mouseRelease(1, 0, at(1, 1).x(), at(1, 1).y());
        QCOMPARE(testView(g).settings.ConnectTable(0, 0), std::int16_t(1));
        QCOMPARE(testView(g).settings.ConnectTable(0, 1), std::int16_t(1));
        QCOMPARE(testView(g).settings.ConnectTable(1, 1), std::int16_t(1));
        QCOMPARE(testView(g).settings.ConnectTable(1, 0), std::int16_t(0));
        QVERIFY(!testView(g).connect.dragging);
    }
};

QTEST_MAIN(GamePlayTest)
#include "test_game_play.moc"
