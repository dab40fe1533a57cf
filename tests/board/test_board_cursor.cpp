// The keyboard's cursor: its steps stop at the board's edge, and Tab finds
// the groups not yet brought home, in reading order and round the end.

#include "board/BoardCursor.h"
#include "tests/board/PlayFixtures.h"

#include <QtTest>

using namespace tess;
using namespace tess::fixtures;

namespace {

// A 10 x 10 board, home at (2, 2), holding: the corner panel and its right
// neighbour at home (one group), the loose pair (2, 0) + (3, 0) joined at
// (6, 7), the loose single (4, 4) at (0, 9) and (1, 1) at (9, 0).
Board Scattered() {
    // Put takes column, row, source column, source row. The home pair is source (0, 0) and (1, 0)
    // at board (2, 2) and (3, 2), and the loose pair (2, 0) and (3, 0) sits at (6, 7) and (7, 7).
    Board board;
    Put(board, 2, 2, 0, 0);
    Put(board, 3, 2, 1, 0);
    Put(board, 6, 7, 2, 0);
    Put(board, 7, 7, 3, 0);
    Put(board, 0, 9, 4, 4);
    Put(board, 9, 0, 1, 1);
    // A map of only '.' has no groups of its own, so every group on this board comes from the
    // joins SettleJoins forms between fitting neighbours.
    Puzzle p(QStringList(5, QStringLiteral(".....")));
    SettleJoins(board, FiveByFive(), p.grid());
    return board;
}

} // namespace

// Drives BoardCursor on the 10 x 10 board from FiveByFive, whose home is (2, 2), and on the
// Scattered board for Tab.
class BoardCursorTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row is a start cell, a step and the expected cell. The edge rows step off columns or
    // rows 0 to 9 and must stay put.
    void stepsStopAtTheEdge_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("right") << QPoint(4, 4) << QPoint(1, 0) << QPoint(5, 4);
        QTest::newRow("up") << QPoint(4, 4) << QPoint(0, -1) << QPoint(4, 3);
        QTest::newRow("left edge") << QPoint(0, 4) << QPoint(-1, 0) << QPoint(0, 4);
        QTest::newRow("top edge") << QPoint(3, 0) << QPoint(0, -1) << QPoint(3, 0);
        QTest::newRow("right edge") << QPoint(9, 2) << QPoint(1, 0) << QPoint(9, 2);
        QTest::newRow("bottom edge") << QPoint(9, 9) << QPoint(0, 1) << QPoint(9, 9);
    }
    void stepsStopAtTheEdge() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, by);
        QFETCH(QPoint, to);
        const BoardGeometry geo = FiveByFive();
        BoardCursor cursor;
        cursor.moveTo(geo, from.x(), from.y());
        cursor.step(geo, by.x(), by.y());
        QCOMPARE(QPoint(cursor.col(), cursor.row()), to);
    }

    void firstShownAtHomeThenWhereItWas() {
        const BoardGeometry geo = FiveByFive();
        BoardCursor cursor;
        QVERIFY(!cursor.visible());
        // The first show places the cursor at home, (2, 2) here; after hide and show again it
        // keeps its place, (5, 3) after the step by (3, 1).
        cursor.show(geo);
        QCOMPARE(QPoint(cursor.col(), cursor.row()), QPoint(geo.HomeCol, geo.HomeRow));
        cursor.step(geo, 3, 1);
        cursor.hide();
        cursor.show(geo);
        QCOMPARE(QPoint(cursor.col(), cursor.row()), QPoint(geo.HomeCol + 3, geo.HomeRow + 1));
    }

    void aSmallerBoardTakesTheCursorBack() {
        BoardCursor cursor;
        cursor.moveTo(FiveByFive(), 9, 9);
        // A 3 x 3 picture laid out in 300 x 300 gives a board under 10 wide, so keepOnBoard must
        // clamp (9, 9) to the last column and row.
        const BoardGeometry small = LaidOut(32, 32, 3, 3, 300, 300);
        QVERIFY(small.BoardCols < 10);
        cursor.keepOnBoard(small);
        QCOMPARE(QPoint(cursor.col(), cursor.row()), QPoint(small.BoardCols - 1, small.BoardRows - 1));
    }

    void looseGroupsLeaveHomeOut() {
        // Groups are listed by their first cell in reading order, row before column, so (9, 0)
        // comes before (6, 7) and (0, 9). The home group is left out.
        const std::vector<QPoint> loose = LooseGroups(Scattered(), FiveByFive());
        QCOMPARE(QList<QPoint>(loose.begin(), loose.end()), (QList<QPoint>{{9, 0}, {6, 7}, {0, 9}}));
    }

    void aGroupMovedAwayFromHomeIsLoose() {
        Board board = Scattered();
        const BoardGeometry geo = FiveByFive();
        HeldGroup held;
        QVERIFY(PickUpGroup(board, geo, 2, 2, held));
        QVERIFY(DropHeldGroup(board, geo, held, 2, 4));
        // Dropping the home group two rows lower takes it out of place, so it joins the three
        // loose groups for 4.
        QCOMPARE(LooseGroups(board, geo).size(), std::size_t(4));
    }

    void tabWalksTheLooseGroups_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QPoint>("to");
        // From home, reading order gives (6, 7) next. From a group's own first cell the jump goes
        // past it, and from (7, 7) inside the pair, going back lands on that pair's first cell (6,
        // 7). Past the last or first group the jump wraps round.
        QTest::newRow("next from home") << QPoint(2, 2) << true << QPoint(6, 7);
        QTest::newRow("next from the top") << QPoint(0, 0) << true << QPoint(9, 0);
        QTest::newRow("next from a group's first cell") << QPoint(6, 7) << true << QPoint(0, 9);
        QTest::newRow("next round the end") << QPoint(0, 9) << true << QPoint(9, 0);
        QTest::newRow("previous") << QPoint(0, 9) << false << QPoint(6, 7);
        QTest::newRow("previous from inside a group") << QPoint(7, 7) << false << QPoint(6, 7);
        QTest::newRow("previous round the start") << QPoint(9, 0) << false << QPoint(0, 9);
    }
    void tabWalksTheLooseGroups() {
        QFETCH(QPoint, from);
        QFETCH(bool, forward);
        QFETCH(QPoint, to);
        const BoardGeometry geo = FiveByFive();
        BoardCursor cursor;
        cursor.moveTo(geo, from.x(), from.y());
        QVERIFY(cursor.jumpToLooseGroup(Scattered(), geo, forward));
        QCOMPARE(QPoint(cursor.col(), cursor.row()), to);
    }

    void noLooseGroupLeavesTheCursor() {
        const BoardGeometry geo = FiveByFive();
        Board board;
        Put(board, 2, 2, 0, 0);
        BoardCursor cursor;
        cursor.moveTo(geo, 5, 5);
        // With only the home panel there is no loose group, so the jump reports false and the
        // cursor stays at (5, 5).
        QVERIFY(!cursor.jumpToLooseGroup(board, geo, true));
        QCOMPARE(QPoint(cursor.col(), cursor.row()), QPoint(5, 5));
    }

    void holdingRemembersWhereTheGroupCameFrom() {
        const BoardGeometry geo = FiveByFive();
        BoardCursor cursor;
        cursor.moveTo(geo, 6, 7);
        // beginHold records the current cell as origin; steps while holding move the cursor but
        // not origin.
        cursor.beginHold();
        cursor.step(geo, -3, 1);
        QVERIFY(cursor.holding());
        QCOMPARE(cursor.origin(), QPoint(6, 7));
        cursor.endHold();
        QVERIFY(!cursor.holding());
    }
};

QTEST_MAIN(BoardCursorTest)
#include "test_board_cursor.moc"
