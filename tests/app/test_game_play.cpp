/*
 * Drives a Game through fake ports and checks how play behaves: dragging panels, joins and the
 * click sound, refused drops, music and drawing around a completion, the completion message, undo
 * and redo, arrange, and the blind and connect editors. The helpers turn board cells into pointer
 * positions using the geometry read through TestView, find a panel by the picture cell it was cut
 * from, and pick a stretch of empty board. PlayRig sets the sound paths before it deals, so the
 * deal and its music use them. Edit tests start up and switch mode themselves instead of dealing.
 */
#include "board/Artwork.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QSet>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// Maps a board cell to the pixel at its centre; with BoardLeft 10 and CellW 48, column 2 gives x =
// 10 + 2.5 * 48 = 130.
QPointF Centre(const Game& g, int col, int row) {
    return QPointF(TestView(g).geo.BoardLeft + (col + 0.5) * TestView(g).geo.CellW,
                   TestView(g).geo.BoardTop + (row + 0.5) * TestView(g).geo.CellH);
}

// Scans row by row for the panel cut from picture cell (srcCol, srcRow) and returns its board
// position as (column, row).
QPoint Find(const Game& g, int srcCol, int srcRow) {
    for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
        for (int c = 0; c < TestView(g).geo.BoardCols; ++c)
            if (TestView(g).board(r, c).srcCol == srcCol && TestView(g).board(r, c).srcRow == srcRow)
                return QPoint(c, r);
    // Not on the board, for instance while the panel is held.
    return QPoint(-1, -1);
}

// Presses on one cell and releases on another.
void Carry(Game& g, QPoint from, QPoint to) {
    // The single move puts the pointer over the target before the release, as a real drag would.
    const QPointF a = Centre(g, from.x(), from.y()), b = Centre(g, to.x(), to.y());
    g.mousePress(1, 0, a.x(), a.y());
    g.mouseMove(1, 0, b.x(), b.y());
    g.mouseRelease(1, 0, b.x(), b.y());
}

// The first free cell of the board whose right neighbour is free too and that
// touches no panel (at the start of a game, inside the empty home rectangle).
QPoint FreeSpot(const Game& g) {
    // The bounds keep the checked block, rows r-1 to r+1 and columns c-1 to c+2, inside the board,
    // so the pair of cells at c and c+1 has an empty ring around it.
    for (int r = 1; r < TestView(g).geo.BoardRows - 1; ++r)
        for (int c = 1; c < TestView(g).geo.BoardCols - 2; ++c) {
            bool free = true;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 2; ++dc)
                    free = free && TestView(g).board(r + dr, c + dc).isEmpty();
            // The first match in row-major order, so calling again after placing panels gives a
            // spot away from them.
            if (free) return QPoint(c, r);
        }
    return QPoint(-1, -1);
}

// Dealing happens last, after the settings are set, so the deal uses the joint flag and music
// paths; the MIDI log is then cleared so each test sees only its own calls.
struct PlayRig : GameRig {
    explicit PlayRig(bool joint = true) {
        game->startUp({});
        Game& g = *game;
        TestView(g).settings.Joint = joint;
        TestView(g).settings.Bgm1 = QStringLiteral("/media/play.mid");
        TestView(g).settings.Bgm2 = QStringLiteral("/media/done.mid");
        TestView(g).settings.Wave = QStringLiteral("/media/click.wav");
        g.StartGame(false);
        midi.log.clear();
    }
};

} // namespace

class GamePlayTest : public QObject {
    Q_OBJECT
  private slots:
    // Drops picture cell (2,2) on empty board, then (3,2) to its right: only the second drop makes
    // a join, and only the join sounds.
    void newJoinPlaysTheSoundOnce() {
        PlayRig rig;
        Game& g = *rig.game;
        const QPoint spot = FreeSpot(g);
        Carry(g, Find(g, 2, 2), spot); // joins nothing
        QVERIFY(rig.wave.played.isEmpty());
        Carry(g, Find(g, 3, 2), spot + QPoint(1, 0)); // beside its left neighbour
        QCOMPARE(rig.wave.played, QStringList{QStringLiteral("/media/click.wav")});
        QVERIFY(TestView(g).board(spot.y(), spot.x()).flags & JoinRight);
        // The joined pair now moves as one.
        const QPoint elsewhere = FreeSpot(g);
        // Dragging the right member of the pair moves the left one along, one cell to the left of
        // the target.
        Carry(g, spot + QPoint(1, 0), elsewhere + QPoint(1, 0));
        QCOMPARE(Find(g, 2, 2), elsewhere);
        QCOMPARE(Find(g, 3, 2), elsewhere + QPoint(1, 0));
        QCOMPARE(rig.wave.played.size(), 1); // moving a joined pair makes no new join
    }

    // With joining off each of the two drops sounds, and the same placement sets no join flags.
    void withoutJoiningEveryDropSounds() {
        PlayRig rig(false);
        Game& g = *rig.game;
        const QPoint spot = FreeSpot(g);
        Carry(g, Find(g, 2, 2), spot);
        Carry(g, Find(g, 3, 2), spot + QPoint(1, 0));
        QCOMPARE(rig.wave.played.size(), 2);
        QCOMPARE(TestView(g).board(spot.y(), spot.x()).flags,
                 std::int16_t(0)); // correct neighbours stay apart
    }

    // A release over an occupied cell is refused and the panel stays in the hand with its cell
    // empty; a release on its own cell is accepted.
    void refusedDropKeepsTheGroupHeld() {
        PlayRig rig;
        Game& g = *rig.game;
        const QPoint a = Find(g, 0, 0), b = Find(g, 4, 4);
        const QPointF pa = Centre(g, a.x(), a.y()), pb = Centre(g, b.x(), b.y());
        g.mousePress(1, 0, pa.x(), pa.y());
        QCOMPARE(TestView(g).held.count, 1);
        g.mouseRelease(1, 0, pb.x(), pb.y()); // onto another panel
        QCOMPARE(TestView(g).held.count, 1);
        QVERIFY(TestView(g).board(a.y(), a.x()).isEmpty());
        g.mouseRelease(1, 0, pa.x(), pa.y()); // back where it came from: a move like any other
        QCOMPARE(TestView(g).held.count, 0);
        QCOMPARE(Find(g, 0, 0), a);
    }

    // PlayRig already dealt once, so this second deal shows the full sequence: close the old
    // music, then open and play the play music.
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
        QVERIFY(TestView(g).textChecked);
        // Thirty ticks leave the log untouched; the next tick, the thirty-first, ends the
        // animation and starts the completion music, matching the `tick <= 30` loops elsewhere.
        for (int tick = 0; tick < 30; ++tick)
            g.clearTick();
        QCOMPARE(rig.midi.log.size(), 1); // the completion music waits for the last frame
        g.clearTick();
        QVERIFY(!rig.timClear.isActive());
        QCOMPARE(rig.midi.log.mid(1), (QStringList{"open /media/done.mid", "play"}));
        QVERIFY(!rig.timBgm.isActive()); // played once
    }

    // The clear fits the window (fit state 1). A paint during the animation leaves the picture
    // untouched, and after the last tick the picture sits centred at its own 32-pixel size.
    void clearAnimationEndsOnThePictureAtItsOwnSize() {
        PlayRig rig;
        Game& g = *rig.game;
        g.BeginClear();
        QCOMPARE(g.windowSizer().fitState(), 1);
        const QImage before = TestView(g).pict.image().copy();
        g.Pict_Paint(); // a paint while the animation runs draws nothing
        QCOMPARE(TestView(g).pict.image(), before);
        for (int tick = 0; tick <= 30; ++tick)
            g.clearTick();
        // Top-left of the centred 32 x 32 picture inside the drawing surface.
        const int x0 = (TestView(g).pict.width() - 32) / 2, y0 = (TestView(g).pict.height() - 32) / 2;
        QCOMPARE(TestView(g).pict.image().pixel(x0 + 5, y0 + 27), TestView(g).img.pixel(5, 27));
        // Beside it the built-in puzzle's plain background.
        QVERIFY(g.background().plain());
        // Three pixels left of the picture must show the background colour.
        QCOMPARE(TestView(g).pict.image().pixel(x0 - 3, y0), g.background().surface().background().rgb());
    }

    // The message is drawn only when the puzzle has text, the menu mark is on and no animation is
    // running; each row switches off exactly one of these.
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
        SetNewMessageDefaults(TestView(g).settings);
        // Any non-empty text works; it is drawn in white on the black surface set up below.
        TestView(g).settings.MessageText = QStringLiteral("■■■■");
        TestView(g).settings.TextFlg = textFlg;
        g.BeginClear();
        for (int tick = 0; tick <= 30; ++tick)
            g.clearTick();
        // Blacking out and clearing the surface after the animation means any white pixel can only
        // come from DrawMessage.
        TestView(g).pict.setBackground(Qt::black);
        TestView(g).pict.clear();
        TestView(g).textChecked = checked;
        // A running clear timer stands for an animation in progress.
        if (animating) rig.timClear.start();
        g.DrawMessage();
        int white = 0;
        for (int y = 0; y < TestView(g).pict.height(); ++y)
            for (int x = 0; x < TestView(g).pict.width(); ++x)
                white += TestView(g).pict.image().pixel(x, y) == qRgb(255, 255, 255);
        // More than 100 white pixels counts as a drawn message.
        QCOMPARE(white > 100, drawn);
    }

    // A generator that always returns 0.5 keeps asking for the same place, so the two-panel group
    // set below never fits. The game reports it with one message box and leaves the board empty.
    void aPuzzleThatCannotBeDealtIsReported() {
        // A generator stuck in the middle of the board, inside the home
        // rectangle, never finds a place for a group.
        struct Stuck : Random {
            double next() override { return 0.5; }
        } stuck;
        GameRig rig;
        // Replaces the rig's game with one that uses the stuck generator and the rig's other
        // fakes.
        rig.game = std::make_unique<Game>(GamePorts{rig.boxes, rig.window, stuck, rig.timClear, rig.music,
                                                    rig.dialogs, rig.clock, rig.choices},
                                          rig.appDir());
        Game& g = *rig.game;
        TestView(g).pict.resize(480, 480);
        // Picture cells (0,0) and (0,1) form a group.
        TestView(g).settings.ConnectTable(0, 0) = TestView(g).settings.ConnectTable(0, 1) = 1;
        g.StartGame(false);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("このパズルはパネルを配ることができません"));
        // 160 is the span left after the failed deal.
        QCOMPARE(TestView(g).geo.PictureSpan, 160); // it tried the larger board
        // Rows and columns -1 through the board size take in the ring around the board too.
        for (int r = -1; r <= TestView(g).geo.BoardRows; ++r)
            for (int c = -1; c <= TestView(g).geo.BoardCols; ++c)
                QVERIFY(TestView(g).board(r, c).isEmpty());
    }

    // Random pointer events anywhere, with blind panels and a group: every
    // panel stays on the board or in the hand exactly once, and join bits
    // always come in pairs.
    void randomPlayKeepsTheBoardWhole() {
        // Two blind panels and a two-panel group make both the face-down count and group moves
        // part of the check.
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        TestView(g).settings.BlindTable(1, 1) = TestView(g).settings.BlindTable(3, 2) = 1;
        TestView(g).settings.ConnectTable(4, 3) = TestView(g).settings.ConnectTable(4, 4) = 1;
        g.StartGame(false);
        // A fixed seed makes the run repeatable.
        SeededRandom pointer(99);
        for (int step = 0; step < 3000 && g.mode() == GameMode::Play; ++step) {
            // The range runs 20 pixels past every edge of the surface, so events outside the
            // picture are tried too.
            const double x = pointer.next() * (TestView(g).pict.width() + 40) - 20;
            const double y = pointer.next() * (TestView(g).pict.height() + 40) - 20;
            // Roughly 30% presses, 40% moves, 28% releases and 2% arranges. The loop stops early
            // if the game leaves Play.
            const double what = pointer.next();
            if (what < 0.3)
                g.mousePress(1, 0, x, y);
            else if (what < 0.7)
                g.mouseMove(1, 0, x, y);
            else if (what < 0.98)
                g.mouseRelease(1, 0, x, y);
            else
                g.arrange();
            // A panel is counted once whether it is held or on the board. Blind panels have no
            // source cell and are counted apart; key srcRow * 16 + srcCol differs for every cell
            // when srcCol < 16.
            int panels = 0, faceDown = 0;
            QSet<int> identities;
            const auto count = [&](const BoardCell& cell) {
                ++panels;
                if (cell.srcCol < 0)
                    ++faceDown;
                else
                    identities.insert(cell.srcRow * 16 + cell.srcCol);
            };
            for (int i = 0; i < TestView(g).held.count; ++i)
                count(TestView(g).held.cells[size_t(i)]);
            for (int r = -1; r <= TestView(g).geo.BoardRows; ++r)
                for (int c = -1; c <= TestView(g).geo.BoardCols; ++c) {
                    const BoardCell cell = TestView(g).board(r, c);
                    if (cell.isEmpty()) continue;
                    // Panels may never sit in the ring outside the board.
                    QVERIFY(r >= 0 && c >= 0 && r < TestView(g).geo.BoardRows &&
                            c < TestView(g).geo.BoardCols);
                    count(cell);
                    // Joins are checked from the right and lower side of each pair, which covers
                    // every pair once.
                    if (cell.flags & JoinRight) QVERIFY(TestView(g).board(r, c + 1).flags & JoinLeft);
                    if (cell.flags & JoinDown) QVERIFY(TestView(g).board(r + 1, c).flags & JoinUp);
                }
            // The built-in 5 x 5 puzzle has 25 panels.
            QCOMPARE(panels, 25);
            QCOMPARE(int(identities.size()) + faceDown, 25); // no panel twice
        }
    }

    // Undo takes a move back with the joins it made and without a sound, redo
    // makes it again; both wait while a group is held, an arrange is a step
    // too, and a new deal forgets every step.
    void undoAndRedoAMoveWithItsJoin() {
        // The snapshots of the dealt and joined boards let the test compare whole boards after
        // undo and redo.
        PlayRig rig;
        Game& g = *rig.game;
        const Board dealt = TestView(g).board;
        QVERIFY(!g.menuState().canUndo);
        const QPoint spot = FreeSpot(g);
        Carry(g, Find(g, 2, 2), spot);
        Carry(g, Find(g, 3, 2), spot + QPoint(1, 0));
        QVERIFY(TestView(g).board(spot.y(), spot.x()).flags & JoinRight);
        const Board joined = TestView(g).board;
        const int joins = TestView(g).joinCount;
        QVERIFY(g.menuState().canUndo);
        QVERIFY(!g.menuState().canRedo);

        // The first undo takes back the second drop: the join is gone, the panel's cell is empty
        // and the join count drops by one.
        g.undoMove();
        QVERIFY(!(TestView(g).board(spot.y(), spot.x()).flags & JoinRight));
        QVERIFY(TestView(g).board(spot.y(), spot.x() + 1).isEmpty());
        QCOMPARE(TestView(g).joinCount, joins - 1);
        QVERIFY(g.menuState().canRedo);
        g.undoMove();
        QVERIFY(TestView(g).board == dealt);
        QVERIFY(!g.menuState().canUndo);
        // After an undo the picture already matches a full repaint.
        const QImage undone = TestView(g).pict.image().copy();
        g.Pict_Paint();
        QCOMPARE(TestView(g).pict.image(), undone);
        g.undoMove(); // nothing left: nothing changes
        QVERIFY(TestView(g).board == dealt);
        // Undo made no sound; the only sound is the join.
        QCOMPARE(rig.wave.played.size(), 1);

        g.redoMove();
        g.redoMove();
        QVERIFY(TestView(g).board == joined);
        // Drawn as a whole repaint draws the same board.
        const QImage drawn = TestView(g).pict.image().copy();
        g.Pict_Paint();
        QCOMPARE(TestView(g).pict.image(), drawn);
        QCOMPARE(TestView(g).joinCount, joins);
        QVERIFY(!g.menuState().canRedo);

        // Pressing on a joined panel picks up both. While they are held undo is unavailable and
        // does nothing.
        const QPointF at = Centre(g, spot.x(), spot.y());
        g.mousePress(1, 0, at.x(), at.y());
        QVERIFY(!g.menuState().canUndo);
        g.undoMove();
        QCOMPARE(TestView(g).held.count, 2);
        g.mouseRelease(1, 0, at.x(), at.y());
        QVERIFY(g.menuState().canUndo);
        // Dropping the pair where it was leaves the board and the history as they were.
        QVERIFY(TestView(g).board == joined); // put back where it was: no step

        // Arrange from View returns to Play and is recorded as a step. Undo from View goes back to
        // Play and restores the board from before the arrange.
        g.SetMode(GameMode::View);
        g.arrange();
        const Board arranged = TestView(g).board;
        g.SetMode(GameMode::View);
        g.undoMove();
        QCOMPARE(g.mode(), GameMode::Play);
        QVERIFY(TestView(g).board == joined);
        g.redoMove();
        QVERIFY(TestView(g).board == arranged);

        // In Cleared, Edit, EditText and Dialog, undo is unavailable and ignored.
        for (GameMode m : {GameMode::Cleared, GameMode::Edit, GameMode::EditText, GameMode::Dialog}) {
            TestView(g).mode = m;
            QVERIFY(!g.menuState().canUndo);
            g.undoMove();
            QVERIFY(TestView(g).board == arranged);
        }
        TestView(g).mode = GameMode::Play;
        // A new deal empties both histories.
        g.StartGame(false);
        QVERIFY(!g.menuState().canUndo);
        QVERIFY(!g.menuState().canRedo);
    }

    // After arrange the 25 panels fill the first 25 cells in row-major order; p / BoardCols is the
    // row and p % BoardCols the column.
    void arrangeReturnsFromViewAndPacks() {
        PlayRig rig;
        Game& g = *rig.game;
        g.SetMode(GameMode::View);
        g.arrange();
        QCOMPARE(g.mode(), GameMode::Play);
        for (int p = 0; p < 25; ++p)
            QVERIFY(
                !TestView(g).board(p / TestView(g).geo.BoardCols, p % TestView(g).geo.BoardCols).isEmpty());
    }

    // A press in View only returns to Play; it picks nothing up.
    void pressInViewReturnsToPlay() {
        PlayRig rig;
        Game& g = *rig.game;
        g.SetMode(GameMode::View);
        g.mousePress(1, 0, 10, 10);
        QCOMPARE(g.mode(), GameMode::Play);
        QCOMPARE(TestView(g).held.count, 0);
    }

    // Button 2 opens the popup in each of the four modes, whatever the position.
    void rightPressOpensThePopupInEveryMode() {
        PlayRig rig;
        for (GameMode m : {GameMode::Play, GameMode::View, GameMode::Cleared, GameMode::Edit}) {
            TestView(*rig.game).mode = m;
            rig.game->mousePress(2, 0, 50, 50);
        }
        QCOMPARE(rig.window.popups, 4);
    }

    // On a 3 x 3 picture, clicks in EditBlind switch a picture cell's blind mark. Once eight are
    // set, the ninth click is refused with a message and cell (2,2) stays 0; clicking a marked
    // cell clears it.
    void blindClicksAndTheLastOrdinaryPanel() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        TestView(g).settings.Px = TestView(g).settings.Py = 3;
        g.LayoutBoard();
        g.SetMode(GameMode::EditBlind);
        const auto click = [&](int c, int r) {
            // Edit clicks are placed on the picture's cells, so PictureLeft and PictureTop are
            // used, not the board origin.
            g.mousePress(1, 0, TestView(g).geo.PictureLeft + (c + 0.5) * TestView(g).geo.CellW,
                         TestView(g).geo.PictureTop + (r + 0.5) * TestView(g).geo.CellH);
        };
        for (int p = 0; p < 9; ++p)
            click(p % 3, p / 3);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("すべてのパネルを？パネルにすることはできません"));
        QCOMPARE(TestView(g).settings.BlindTable(2, 2), std::int16_t(0));
        click(0, 0);
        QCOMPARE(TestView(g).settings.BlindTable(0, 0), std::int16_t(0));
        // Pixel (1,1) lies outside the picture, so no box appears.
        g.mousePress(1, 0, 1, 1); // outside the picture: nothing
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
    }

    // The strip of faces is drawn only once a puzzle has a blind panel; the
    // dealt blind panel then wears the chosen face.
    void blindFacesAreDrawnWhenFirstNeeded() {
        // With no blind panel the face strip stays unloaded. The second deal, with one blind panel
        // and face 2 chosen, loads it.
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        TestView(g).settings.Px = TestView(g).settings.Py = 3;
        g.StartGame(false);
        QVERIFY(TestView(g).imgBlind.isNull());
        TestView(g).settings.BlindTable(1, 1) = 1;
        TestView(g).settings.BlindNo = 2;
        g.StartGame(false);
        QCOMPARE(TestView(g).imgBlind, BlindFaces());
        QPoint at(-1, -1);
        for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
            for (int c = 0; c < TestView(g).geo.BoardCols; ++c)
                if (TestView(g).board(r, c).flags > 15) at = QPoint(c, r);
        QVERIFY(at.x() >= 0);
        // The face at x 64 of the strip, scaled to a cell, is compared with the panel's centre
        // pixel on the surface.
        const QImage face =
            BlindFaces().copy(64, 0, 31, 31).scaled(TestView(g).geo.CellW, TestView(g).geo.CellH);
        const int x = TestView(g).geo.BoardLeft + at.x() * TestView(g).geo.CellW + TestView(g).geo.CellW / 2;
        const int y = TestView(g).geo.BoardTop + at.y() * TestView(g).geo.CellH + TestView(g).geo.CellH / 2;
        QCOMPARE(QColor(TestView(g).pict.image().pixel(x, y)),
                 face.pixelColor(TestView(g).geo.CellW / 2, TestView(g).geo.CellH / 2));
    }

    // A drag from (0,0) through (1,0) to (1,1) marks each picture cell it passes. ConnectTable is
    // indexed as (row, column), so (1,0), never visited, stays 0, and the release ends the drag.
    void joinDragMakesAGroup() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        g.SetMode(GameMode::EditConnect);
        const auto at = [&](int c, int r) {
            return QPointF(TestView(g).geo.PictureLeft + (c + 0.5) * TestView(g).geo.CellW,
                           TestView(g).geo.PictureTop + (r + 0.5) * TestView(g).geo.CellH);
        };
        g.mousePress(1, 0, at(0, 0).x(), at(0, 0).y());
        g.mouseMove(1, 0, at(1, 0).x(), at(1, 0).y());
        g.mouseMove(1, 0, at(1, 1).x(), at(1, 1).y());
        g.mouseRelease(1, 0, at(1, 1).x(), at(1, 1).y());
        QCOMPARE(TestView(g).settings.ConnectTable(0, 0), std::int16_t(1));
        QCOMPARE(TestView(g).settings.ConnectTable(0, 1), std::int16_t(1));
        QCOMPARE(TestView(g).settings.ConnectTable(1, 1), std::int16_t(1));
        QCOMPARE(TestView(g).settings.ConnectTable(1, 0), std::int16_t(0));
        QVERIFY(!TestView(g).connect.dragging);
    }
};

// Builds main so that it runs every private slot of GamePlayTest under QTest.
QTEST_MAIN(GamePlayTest)
#include "test_game_play.moc"
