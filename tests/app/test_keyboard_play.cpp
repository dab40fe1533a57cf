// Playing with the keys alone: the keys move panels exactly where and when
// the mouse may, Esc undoes a pick-up to the byte, every mode answers the
// keys as it answers the mouse, and on the real window a puzzle is solved
// with keys only while the board looks as it always did once the mouse is
// back.

#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"

#include <QTest>

using namespace tess;
using namespace tess::test;

using Key = Game::BoardKey;

Q_DECLARE_METATYPE(tess::GameMode)
Q_DECLARE_METATYPE(Key)

namespace {

QPointF Centre(const Game& g, QPoint cell) {
    const BoardGeometry& geo = TestView(g).geo;
    return QPointF(geo.BoardLeft + (cell.x() + 0.5) * geo.CellW, geo.BoardTop + (cell.y() + 0.5) * geo.CellH);
}

QPoint CursorCell(const Game& g) {
    return QPoint(g.boardCursor().col(), g.boardCursor().row());
}

// Shows the cursor and walks it to cell with the arrow keys, through press,
// which sends one key.
void WalkTo(const Game& g, QPoint cell, const std::function<void(Key)>& press) {
    if (!g.boardCursor().visible()) press(Key::Left);
    for (int guard = 0; guard < 400 && CursorCell(g) != cell; ++guard) {
        const QPoint at = CursorCell(g);
        press(at.x() < cell.x()   ? Key::Right
              : at.x() > cell.x() ? Key::Left
              : at.y() < cell.y() ? Key::Down
                                  : Key::Up);
    }
}

// Every cell of the board and its ring, so that two boards compare byte for byte.
bool SameBoard(const Board& a, const Board& b, const BoardGeometry& geo) {
    for (int r = -1; r <= geo.BoardRows; ++r)
        for (int c = -1; c <= geo.BoardCols; ++c)
            if (!(a(r, c) == b(r, c))) return false;
    return true;
}

// A game on the built-in 5 x 5 picture whose board holds a joined pair,
// panels (2, 2) and (3, 2) at (1, 1) and (2, 1), panel (4, 4) alone at
// (1, 3), and panel (0, 4) in the bottom-right corner.
struct KeyRig : GameRig {
    KeyRig() {
        game->startUp({});
        Game& g = *game;
        TestView(g).settings.Joint = true;
        TestView(g).settings.Wave = QStringLiteral("/media/click.wav");
        TestView(g).mode = GameMode::Play;
        const BoardGeometry& geo = TestView(g).geo;
        Board& board = TestView(g).board;
        board = Board();
        const auto put = [&board](int col, int row, int c, int r) {
            board(row, col) = BoardCell{std::int16_t(c), std::int16_t(r), 0};
        };
        put(1, 1, 2, 2);
        put(2, 1, 3, 2);
        put(1, 3, 4, 4);
        put(geo.BoardCols - 1, geo.BoardRows - 1, 0, 4);
        g.SettleBoard(false);
    }
    Game& g() { return *game; }
    void press(Key key) { game->boardKey(key); }
    void walkTo(QPoint cell) {
        WalkTo(*game, cell, [this](Key k) { press(k); });
    }
};

} // namespace

class KeyboardPlayTest : public QObject {
    Q_OBJECT
  private slots:
    // Each move is made once by the mouse and once by the keys on two games
    // alike: the boards, the surfaces and what is held come out the same,
    // and a drop the drag rules refuse keeps the group held either way.
    void keysMoveAsTheMouseMoves_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to"); // (-1, y) and (x, -1) count from the right and bottom edges
        QTest::addColumn<bool>("lands");
        QTest::newRow("pair onto a panel") << QPoint(1, 1) << QPoint(0, 3) << false;
        QTest::newRow("pair half off the right edge") << QPoint(1, 1) << QPoint(-1, 1) << false;
        QTest::newRow("pair by its right panel half off the left edge")
            << QPoint(2, 1) << QPoint(0, 5) << false;
        QTest::newRow("single onto a panel") << QPoint(1, 3) << QPoint(-1, -1) << false;
        QTest::newRow("single onto its own pair's cell") << QPoint(1, 3) << QPoint(2, 1) << false;
        QTest::newRow("single onto a free cell") << QPoint(1, 3) << QPoint(4, 5) << true;
        QTest::newRow("pair beside the single") << QPoint(1, 1) << QPoint(2, 3) << true;
        QTest::newRow("pair back where it was") << QPoint(1, 1) << QPoint(1, 1) << true;
    }
    void keysMoveAsTheMouseMoves() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, lands);
        KeyRig byMouse, byKeys;
        const BoardGeometry& geo = TestView(byKeys.g()).geo;
        if (to.x() < 0) to.setX(geo.BoardCols - 1);
        if (to.y() < 0) to.setY(geo.BoardRows - 1);
        const Board before = TestView(byKeys.g()).board;

        const QPointF a = Centre(byMouse.g(), from), b = Centre(byMouse.g(), to);
        byMouse.g().mousePress(1, 0, a.x(), a.y());
        byMouse.g().mouseMove(1, 0, b.x(), b.y());
        byMouse.g().mouseRelease(1, 0, b.x(), b.y());

        byKeys.walkTo(from);
        byKeys.press(Key::Space);
        byKeys.walkTo(to);
        byKeys.press(Key::Enter);

        const GameTestView m = TestView(byMouse.g()), k = TestView(byKeys.g());
        QVERIFY(SameBoard(k.board, m.board, geo));
        QCOMPARE(k.held.count, m.held.count);
        QCOMPARE(k.pict.image(), m.pict.image());
        QCOMPARE(byKeys.wave.played, byMouse.wave.played);
        QCOMPARE((k.held.count == 0 && !SameBoard(k.board, before, geo)) || from == to, lands);
        QCOMPARE(byKeys.g().boardCursor().holding(), k.held.count > 0);
    }

    void escapePutsTheGroupBackToTheByte() {
        KeyRig rig;
        Game& g = rig.g();
        rig.walkTo(QPoint(2, 1));
        const Board board = TestView(g).board;
        const QImage surface = TestView(g).pict.image();
        const int joins = g.joinCount();
        rig.press(Key::Space);
        QCOMPARE(TestView(g).held.count, 2);
        rig.walkTo(QPoint(5, 3)); // over the single panel and beyond
        rig.press(Key::Space);    // a drop that lands elsewhere would end the hold; this one lands
        QCOMPARE(TestView(g).held.count, 0);
        rig.press(Key::Space);
        rig.walkTo(QPoint(1, 3)); // onto the single: a drop here is refused
        rig.press(Key::Space);
        QCOMPARE(TestView(g).held.count, 2);
        rig.press(Key::Escape);
        QCOMPARE(TestView(g).held.count, 0);
        QVERIFY(!g.boardCursor().holding());
        QCOMPARE(CursorCell(g), QPoint(5, 3));
        // Put back where this pick-up began; the first move stands.
        rig.press(Key::Space);
        rig.walkTo(QPoint(2, 1));
        rig.press(Key::Space);
        QVERIFY(SameBoard(TestView(g).board, board, TestView(g).geo));
        const int wavesBefore = int(rig.wave.played.size());
        rig.press(Key::Space);
        rig.walkTo(QPoint(0, 6));
        rig.press(Key::Escape);
        QVERIFY(SameBoard(TestView(g).board, board, TestView(g).geo));
        QCOMPARE(TestView(g).pict.image(), surface);
        QCOMPARE(g.joinCount(), joins);
        QCOMPARE(int(rig.wave.played.size()), wavesBefore);
        QCOMPARE(CursorCell(g), QPoint(2, 1));
    }

    // Each mode answers a key as it answers the left button: the picture
    // view is left and nothing is picked up, a cleared board deals again on
    // Enter, the editors take no key.
    void everyModeAnswersAsTheMouse_data() {
        QTest::addColumn<GameMode>("mode");
        QTest::addColumn<Key>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<GameMode>("after");
        QTest::newRow("view: arrow") << GameMode::View << Key::Right << false << GameMode::View;
        QTest::newRow("view: tab") << GameMode::View << Key::Next << false << GameMode::View;
        QTest::newRow("view: space") << GameMode::View << Key::Space << true << GameMode::Play;
        QTest::newRow("view: enter") << GameMode::View << Key::Enter << true << GameMode::Play;
        QTest::newRow("cleared: space") << GameMode::Cleared << Key::Space << false << GameMode::Cleared;
        QTest::newRow("cleared: arrow") << GameMode::Cleared << Key::Down << false << GameMode::Cleared;
        QTest::newRow("cleared: enter") << GameMode::Cleared << Key::Enter << true << GameMode::Play;
        QTest::newRow("edit: enter") << GameMode::Edit << Key::Enter << false << GameMode::Edit;
        QTest::newRow("blind marks: space")
            << GameMode::EditBlind << Key::Space << false << GameMode::EditBlind;
        QTest::newRow("loading: arrow") << GameMode::Loading << Key::Left << false << GameMode::Loading;
    }
    void everyModeAnswersAsTheMouse() {
        QFETCH(GameMode, mode);
        QFETCH(Key, key);
        QFETCH(bool, taken);
        QFETCH(GameMode, after);
        KeyRig rig;
        Game& g = rig.g();
        rig.walkTo(QPoint(1, 3));
        const Board board = TestView(g).board;
        TestView(g).mode = mode;
        QCOMPARE(g.boardKey(key), taken);
        QCOMPARE(g.mode(), after);
        QCOMPARE(TestView(g).held.count, 0);
        if (mode != GameMode::Cleared) QVERIFY(SameBoard(TestView(g).board, board, TestView(g).geo));
    }

    void aGroupTheMouseCarriesIsNotTheKeys() {
        KeyRig rig;
        Game& g = rig.g();
        rig.walkTo(QPoint(4, 4));
        const QPointF at = Centre(g, QPoint(1, 3));
        g.mousePress(1, 0, at.x(), at.y());
        QCOMPARE(TestView(g).held.count, 1);
        for (Key key : {Key::Right, Key::Space, Key::Escape, Key::Next})
            QVERIFY(!g.boardKey(key));
        QCOMPARE(CursorCell(g), QPoint(4, 4));
        QCOMPARE(TestView(g).held.count, 1);
    }

    void theMouseTakesOverAGroupTheKeysHold() {
        KeyRig rig;
        Game& g = rig.g();
        rig.walkTo(QPoint(1, 3));
        rig.press(Key::Space);
        g.hideBoardCursor();
        QVERIFY(!g.boardCursor().visible());
        QVERIFY(g.boardCursorFrame().isNull());
        QVERIFY(!g.boardKey(Key::Escape));
        const QPointF to = Centre(g, QPoint(4, 5));
        g.mouseMove(0, 0, to.x(), to.y());
        g.mouseRelease(1, 0, to.x(), to.y());
        QCOMPARE(TestView(g).board(5, 4), (BoardCell{4, 4, 0}));
    }

    void aNewDealEmptiesTheKeysHand() {
        KeyRig rig;
        Game& g = rig.g();
        rig.walkTo(QPoint(1, 3));
        rig.press(Key::Space);
        QVERIFY(g.boardCursor().holding());
        g.StartGame(false);
        QCOMPARE(TestView(g).held.count, 0);
        const QPoint panel = [&g] {
            for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
                for (int c = 0; c < TestView(g).geo.BoardCols; ++c)
                    if (!TestView(g).board(r, c).isEmpty()) return QPoint(c, r);
            return QPoint(-1, -1);
        }();
        rig.walkTo(panel);
        rig.press(Key::Space);
        QCOMPARE(TestView(g).held.count, 1);
        QVERIFY(g.boardCursor().holding());
    }

    // The first key acts at once: Tab shows the cursor on the first loose
    // group after its place (the picture's top-left cell), then walks the
    // loose groups.
    void tabFindsTheLooseGroups() {
        KeyRig rig;
        Game& g = rig.g();
        const BoardGeometry& geo = TestView(g).geo;
        QVERIFY(g.boardCursorFrame().isNull());
        QList<QPoint> visited;
        for (int i = 0; i < 4; ++i) {
            rig.press(Key::Next);
            visited << CursorCell(g);
        }
        QCOMPARE(g.boardCursorFrame(), CellRect(geo, 1, 3).adjusted(-2, -2, 2, 2));
        const QPoint corner(geo.BoardCols - 1, geo.BoardRows - 1);
        QCOMPARE(visited, (QList<QPoint>{QPoint(1, 3), corner, QPoint(1, 1), QPoint(1, 3)}));
        rig.press(Key::Previous);
        QCOMPARE(CursorCell(g), QPoint(1, 1));
    }

    // From a start, Tab Space Up Space carries a group one cell up: no key
    // is spent on showing the cursor.
    void theFirstKeysMoveAGroup() {
        KeyRig rig;
        Game& g = rig.g();
        rig.press(Key::Next);
        rig.press(Key::Space);
        QCOMPARE(TestView(g).held.count, 1);
        rig.press(Key::Up);
        rig.press(Key::Space);
        QCOMPARE(TestView(g).held.count, 0);
        QCOMPARE(TestView(g).board(2, 1), (BoardCell{4, 4, 0}));
        QCOMPARE(g.moves(), 1);
    }

    // The real window: keys reach the board, a 3 x 3 puzzle is solved with
    // Tab, the arrows and Space alone, and Enter deals the next one.
    void aPuzzleSolvedWithKeysOnly() {
        MainWindowRig rig;
        rig.startPlaying();
        Game& g = rig.g();
        TestView(g).settings.Px = TestView(g).settings.Py = 3;
        TestView(g).settings.ViewAllowed = true;
        g.StartGame(false);
        QWidget* board = rig.w->pict();
        QCOMPARE(QApplication::focusWidget(), board);
        const auto press = [board](Key key) {
            static const QHash<Key, Qt::Key> kKeys{
                {Key::Left, Qt::Key_Left}, {Key::Right, Qt::Key_Right},  {Key::Up, Qt::Key_Up},
                {Key::Down, Qt::Key_Down}, {Key::Space, Qt::Key_Space},  {Key::Enter, Qt::Key_Return},
                {Key::Next, Qt::Key_Tab},  {Key::Escape, Qt::Key_Escape}};
            QTest::keyClick(board, kKeys.value(key));
        };
        QCOMPARE(g.mode(), GameMode::View);
        press(Key::Space);
        QCOMPARE(g.mode(), GameMode::Play);
        press(Key::Next); // shows the cursor on a loose group
        // Menu keys stay the menus': Ctrl and Alt with an arrow move nothing.
        const QPoint shown = CursorCell(g);
        QTest::keyClick(board, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(board, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(CursorCell(g), shown);
        const BoardGeometry& geo = TestView(g).geo;
        for (int moves = 0; moves < 20 && g.mode() == GameMode::Play; ++moves) {
            press(Key::Next);
            const BoardCell panel = TestView(g).board(g.boardCursor().row(), g.boardCursor().col());
            QVERIFY(panel.srcCol >= 0);
            press(Key::Space);
            QVERIFY(TestView(g).held.count > 0);
            WalkTo(g, QPoint(geo.HomeCol + panel.srcCol, geo.HomeRow + panel.srcRow), press);
            press(Key::Space);
            QCOMPARE(TestView(g).held.count, 0);
        }
        QCOMPARE(g.mode(), GameMode::Cleared);
        QVERIFY(g.boardCursorFrame().isNull());
        press(Key::Enter);
        QCOMPARE(g.mode(), GameMode::View);
        // Ctrl+V is still the picture view's item.
        QTest::keyClick(board, Qt::Key_Space);
        QCOMPARE(g.mode(), GameMode::Play);
        QTest::keyClick(board, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(g.mode(), GameMode::View);
    }

    // What the window shows is the board surface alone until a key is
    // pressed; the cursor is drawn over it and never into it, and is gone
    // again once the mouse moves.
    void theCursorHiddenLeavesTheBoardAsItWas() {
        MainWindowRig rig;
        rig.startPlaying();
        Game& g = rig.g();
        if (g.mode() == GameMode::View) QTest::keyClick(rig.w->pict(), Qt::Key_Space);
        QCOMPARE(g.mode(), GameMode::Play);
        const auto shown = [&rig] {
            return rig.w->pict()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage surface = g.boardSurface().image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown().size(), surface.size());
        QCOMPARE(shown(), surface);
        QTest::keyClick(rig.w->pict(), Qt::Key_Down);
        QTest::keyClick(rig.w->pict(), Qt::Key_Right);
        const QRect frame = g.boardCursorFrame();
        QVERIFY(!frame.isNull());
        QCOMPARE(g.boardSurface().image().convertToFormat(QImage::Format_RGB32), surface);
        const QImage withCursor = shown();
        QVERIFY(withCursor != surface);
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (!frame.contains(x, y) && withCursor.pixel(x, y) != surface.pixel(x, y))
                    QFAIL(
                        qPrintable(QStringLiteral("pixel (%1, %2) changed outside the frame").arg(x).arg(y)));
        // Black, white and black rings from the outside in.
        QCOMPARE(withCursor.pixel(frame.left(), frame.center().y()), qRgb(0, 0, 0));
        QCOMPARE(withCursor.pixel(frame.left() + 2, frame.center().y()), qRgb(255, 255, 255));
        QCOMPARE(withCursor.pixel(frame.left() + 4, frame.center().y()), qRgb(0, 0, 0));
        QTest::mouseMove(rig.w->pict(), QPoint(5, 5));
        QTRY_VERIFY(!g.boardCursor().visible());
        QCOMPARE(shown(), surface);
    }
};

QTEST_MAIN(KeyboardPlayTest)
#include "test_keyboard_play.moc"
