// Carrying panels: pointer mappings, picking up whole groups, the cells a move
// redraws, and drops that land or are refused.

#include "tests/board/PlayFixtures.h"

#include <QtTest>

using namespace tess;
using namespace tess::fixtures;

namespace {

// Cells of 50 x 40 pixels from (10, 20); the picture drawn from (100, 60).
BoardGeometry Offset() {
    BoardGeometry g;
    g.BoardCols = 10;
    g.BoardRows = 10;
    g.CellW = 50;
    g.CellH = 40;
    g.BoardLeft = 10;
    g.BoardTop = 20;
    g.PictureLeft = 100;
    g.PictureTop = 60;
    return g;
}

// Lays picture panels (srcCol, srcRow) given as pairs at (col + srcCol,
// row + srcRow) and joins them as a settle would.
Board Joined(std::initializer_list<std::pair<int, int>> panels, int col, int row) {
    Board board;
    for (const auto& [c, r] : panels)
        Put(board, col + c, row + r, c, r);
    Puzzle p(QStringList(5, QStringLiteral(".....")));
    SettleJoins(board, FiveByFive(), p.grid());
    return board;
}

// A joined C of seven panels at (2, 2): its lower arm reaches the upper one
// only through the panels on the left.
Board CShape() {
    return Joined({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}, 2, 2);
}

// A two-panel bar, (0, 0) and (1, 0), at (3, 3), picked up at its left panel.
struct HeldBar {
    Board board = Joined({{0, 0}, {1, 0}}, 3, 3);
    HeldGroup held;
    HeldBar() { PickUpGroup(board, FiveByFive(), 3, 3, held); }
};

} // namespace

class TestDrag : public QObject {
    Q_OBJECT

  private slots:
    void pointerToBoardCell_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("cellW");
        QTest::addColumn<int>("col");
        QTest::newRow("left edge of the board") << 10.0 << 50 << 0;
        QTest::newRow("last pixel of column 0") << 59.0 << 50 << 0;
        QTest::newRow("column 1") << 60.0 << 50 << 1;
        QTest::newRow("half pixel rounds to even, up") << 59.5 << 50 << 1;
        QTest::newRow("half pixel rounds to even, down") << 60.5 << 50 << 1;
        QTest::newRow("strip left of the board") << 3.0 << 50 << 0;
        QTest::newRow("a whole cell left of the board") << -45.0 << 50 << -1;
        QTest::newRow("cells of no width") << 300.0 << 0 << 0;
    }
    void pointerToBoardCell() {
        QFETCH(double, x);
        QFETCH(int, cellW);
        QFETCH(int, col);
        BoardGeometry g = Offset();
        g.CellW = cellW;
        QCOMPARE(PointerColumn(g, x), col);
        // Rows follow the same rule from BoardTop, scaled to the cell height.
        g.CellH = cellW;
        QCOMPARE(PointerRow(g, x + 10), col);
    }

    void pointerToPictureCell_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("cellW");
        QTest::addColumn<int>("col");
        QTest::newRow("left edge of the picture") << 100.0 << 50 << 0;
        QTest::newRow("just left of the picture") << 99.0 << 50 << -1;
        QTest::newRow("strip a cell wide left of the picture") << 60.0 << 50 << -1;
        QTest::newRow("far left") << -10.0 << 50 << -2;
        QTest::newRow("column 1") << 150.0 << 50 << 1;
        QTest::newRow("cells of no width") << 300.0 << 0 << -1;
    }
    void pointerToPictureCell() {
        QFETCH(double, x);
        QFETCH(int, cellW);
        QFETCH(int, col);
        BoardGeometry g = Offset();
        g.CellW = cellW;
        g.CellH = cellW;
        QCOMPARE(PictureColumn(g, x), col);
        QCOMPARE(PictureRow(g, x - 40), col);
    }

    // Any panel of the C picks up all seven, each cell emptied once.
    void pickUpTakesWholeGroup_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("end of the lower arm") << 4 << 4;
        QTest::newRow("end of the upper arm") << 4 << 2;
        QTest::newRow("middle of the back") << 2 << 3;
    }
    void pickUpTakesWholeGroup() {
        QFETCH(int, col);
        QFETCH(int, row);
        const Board before = CShape();
        Board board = before;
        Put(board, 5, 2, 3, 3);
        Put(board, 5, 4, 4, 4);
        HeldGroup held;
        QVERIFY(PickUpGroup(board, FiveByFive(), col, row, held));
        QCOMPARE(held.count, 7);
        QCOMPARE(held.col, col);
        QCOMPARE(held.row, row);
        QCOMPARE(held.offsets[0], (BoardCell{0, 0, 0}));
        Board rebuilt = board;
        for (int i = 0; i < held.count; ++i) {
            const int c = col + held.offsets[std::size_t(i)].srcCol,
                      r = row + held.offsets[std::size_t(i)].srcRow;
            QVERIFY(rebuilt(r, c).isEmpty());
            rebuilt(r, c) = held.cells[std::size_t(i)];
        }
        Board expected = before;
        Put(expected, 5, 2, 3, 3);
        Put(expected, 5, 4, 4, 4);
        QVERIFY(rebuilt == expected);
    }

    // From the middle of a plus the neighbours come left, above, right, below.
    void pickUpOrder() {
        Board board = Joined({{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}, 4, 4);
        HeldGroup held;
        QVERIFY(PickUpGroup(board, FiveByFive(), 5, 5, held));
        QCOMPARE(held.count, 5);
        const BoardCell offsets[] = {{0, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(held.offsets[std::size_t(i)], offsets[i]);
        QCOMPARE(held.cells[1], (BoardCell{0, 1, JoinRight}));
        QCOMPARE(held.cells[4], (BoardCell{1, 2, JoinUp}));
    }

    void pickUpRefused_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("holding");
        QTest::newRow("empty cell") << 0 << 0 << false;
        QTest::newRow("off the board") << -1 << 3 << false;
        QTest::newRow("ring cell") << 10 << 3 << false;
        QTest::newRow("while holding") << 3 << 3 << true;
    }
    void pickUpRefused() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, holding);
        HeldBar bar;
        bar.board = Joined({{0, 0}, {1, 0}}, 3, 3);
        HeldGroup held = bar.held;
        held.count = holding ? 2 : 0;
        const HeldGroup heldBefore = held;
        const Board before = bar.board;
        QVERIFY(!PickUpGroup(bar.board, FiveByFive(), col, row, held));
        QVERIFY(bar.board == before);
        QCOMPARE(held.count, heldBefore.count);
    }

    // Targets for the bar's left panel, after one panel was laid at (6, 6).
    void drop_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("lands");
        QTest::newRow("free cells") << 0 << 0 << true;
        QTest::newRow("where it came from") << 3 << 3 << true;
        QTest::newRow("right panel on an occupied cell") << 5 << 6 << false;
        QTest::newRow("left panel on an occupied cell") << 6 << 6 << false;
        QTest::newRow("right panel on the ring") << 9 << 0 << false;
        QTest::newRow("left panel off the board") << -1 << 0 << false;
    }
    void drop() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, lands);
        HeldBar bar;
        Put(bar.board, 6, 6, 4, 4);
        const Board before = bar.board;
        const HeldGroup heldBefore = bar.held;
        QCOMPARE(DropHeldGroup(bar.board, FiveByFive(), bar.held, col, row), lands);
        if (!lands) {
            QVERIFY(bar.board == before);
            QCOMPARE(bar.held.count, 2);
            // The group stays held and lands at the next release over free cells.
            QVERIFY(DropHeldGroup(bar.board, FiveByFive(), bar.held, 0, 9));
            col = 0;
            row = 9;
        }
        QCOMPARE(bar.held.count, 0);
        QCOMPARE(bar.board(row, col), heldBefore.cells[0]);
        QCOMPARE(bar.board(row, col + 1), heldBefore.cells[1]);
        QVERIFY(!DropHeldGroup(bar.board, FiveByFive(), bar.held, 0, 0));
    }

    // A move draws the held panels at their targets, selected, and then the
    // cells they left that were not drawn over, from the board.
    void moveDrawsChangedCells_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("expected"); // (col, row, panel index or -1 for the board) triples
        QTest::newRow("one cell right") << 4 << 3 << QList<int>{4, 3, 0, 5, 3, 1, 3, 3, -1};
        QTest::newRow("one cell down") << 3 << 4 << QList<int>{3, 4, 0, 4, 4, 1, 3, 3, -1, 4, 3, -1};
        QTest::newRow("onto the ring") << 9 << 9 << QList<int>{9, 9, 0, 10, 9, 1, 3, 3, -1, 4, 3, -1};
        QTest::newRow("partly beyond the ring") << -2 << 0 << QList<int>{-1, 0, 1, 3, 3, -1, 4, 3, -1};
        QTest::newRow("where it is") << 3 << 3 << QList<int>{3, 3, 0, 4, 3, 1};
    }
    void moveDrawsChangedCells() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QList<int>, expected);
        HeldBar bar;
        Put(bar.board, 4, 3, 4, 4);
        std::vector<CellDraw> want;
        for (qsizetype i = 0; i + 2 < expected.size(); i += 3) {
            const int c = expected[i], r = expected[i + 1], panel = expected[i + 2];
            if (panel >= 0)
                want.push_back({bar.held.cells[std::size_t(panel)], c, r, true});
            else
                want.push_back({bar.board(r, c), c, r, false});
        }
        const auto draws = MoveHeldGroup(bar.board, FiveByFive(), bar.held, col, row);
        QCOMPARE(draws.size(), want.size());
        for (std::size_t i = 0; i < draws.size(); ++i)
            QVERIFY2(draws[i] == want[i], qPrintable(QString::number(i)));
        QCOMPARE(bar.held.col, col);
        QCOMPARE(bar.held.row, row);
    }

    void moveWithNothingHeldDrawsNothing() {
        Board board = CShape();
        HeldGroup held;
        QVERIFY(MoveHeldGroup(board, FiveByFive(), held, 4, 4).empty());
        QCOMPARE(held.col, 0);
    }
};

QTEST_MAIN(TestDrag)
#include "test_drag.moc"
