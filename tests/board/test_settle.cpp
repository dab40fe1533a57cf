// Settling the board after a change: face-down panels taking identities, joins,
// completion with and without joining, and the arrange command's packing.

#include "tests/board/PlayFixtures.h"

#include <QtTest>

using namespace tess;
using namespace tess::fixtures;

namespace {

// A 3 x 3 picture whose top-middle and bottom-right panels are blind.
Puzzle TwoBlinds() {
    return Puzzle({"...", "...", "..."}, {".#.", "...", "..#"});
}

} // namespace

class TestSettle : public QObject {
    Q_OBJECT

  private slots:
    // A face-down panel at (4, 4) beside one known panel; blind position (1, 0).
    void faceDownBesideKnownPanel_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("srcCol");
        QTest::addColumn<int>("srcRow");
        QTest::addColumn<bool>("settles");
        QTest::addColumn<int>("joinFlag");
        QTest::newRow("right of its left neighbour") << 3 << 4 << 0 << 0 << true << int(JoinLeft);
        QTest::newRow("left of its right neighbour") << 5 << 4 << 2 << 0 << true << int(JoinRight);
        QTest::newRow("above its lower neighbour") << 4 << 5 << 1 << 1 << true << int(JoinDown);
        QTest::newRow("beside a panel implying an ordinary position") << 3 << 4 << 1 << 1 << false << 0;
        QTest::newRow("beside a panel implying a place outside the picture")
            << 5 << 4 << 0 << 0 << false << 0;
    }
    void faceDownBesideKnownPanel() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, srcCol);
        QFETCH(int, srcRow);
        QFETCH(bool, settles);
        QFETCH(int, joinFlag);
        Puzzle p({"...", "...", "..."}, {".#.", "...", "..."});
        const BoardGeometry geo = FiveByFive();
        Board board;
        Put(board, 4, 4, -1, -1, BlindFlag);
        Put(board, col, row, srcCol, srcRow);
        const int count = SettleJoins(board, geo, p.grid());
        if (settles) {
            QCOMPARE(board(4, 4), (BoardCell{1, 0, std::int16_t(BlindFlag | joinFlag)}));
            QCOMPARE(p.blind(0, 1), std::int16_t(BlindPlaced));
            QCOMPARE(count, p.px + p.py + 1);
        } else {
            QCOMPARE(board(4, 4), (BoardCell{-1, -1, BlindFlag}));
            QCOMPARE(p.blind(0, 1), std::int16_t(BlindFree));
            QCOMPARE(count, p.px + p.py);
        }
    }

    // A face-down panel settled by one found further on in the scan makes the
    // scan start again, so a chain of them settles in one call.
    void faceDownChainSettles() {
        Puzzle p({"...", "...", "..."}, {"##.", "...", "..."});
        Board board;
        Put(board, 1, 1, -1, -1, BlindFlag);
        Put(board, 2, 1, -1, -1, BlindFlag);
        Put(board, 3, 1, 2, 0);
        QCOMPARE(SettleJoins(board, FiveByFive(), p.grid()), p.px + p.py + 2);
        QCOMPARE(board(1, 1), (BoardCell{0, 0, BlindFlag | JoinRight}));
        QCOMPARE(board(1, 2), (BoardCell{1, 0, BlindFlag | JoinLeft | JoinRight}));
    }

    // Face-down panels are all alike: whichever comes first to a blind
    // position takes it, and the second one completes the picture at the other.
    void faceDownPanelsInterchangeable_data() {
        QTest::addColumn<int>("firstCol");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("secondCol");
        QTest::addColumn<int>("secondRow");
        QTest::newRow("top-middle first") << 1 << 0 << 2 << 2;
        QTest::newRow("bottom-right first") << 2 << 2 << 1 << 0;
    }
    void faceDownPanelsInterchangeable() {
        QFETCH(int, firstCol);
        QFETCH(int, firstRow);
        QFETCH(int, secondCol);
        QFETCH(int, secondRow);
        Puzzle p = TwoBlinds();
        const BoardGeometry geo = FiveByFive();
        Board board;
        PutPicture(board, p, 4, 1);
        Ainit(board, 4 + secondCol, 1 + secondRow);
        Put(board, 0, 9, -1, -1, BlindFlag);
        SettleJoins(board, geo, p.grid());
        QCOMPARE(board(1 + firstRow, 4 + firstCol).srcCol, std::int16_t(firstCol));
        QCOMPARE(board(1 + firstRow, 4 + firstCol).srcRow, std::int16_t(firstRow));
        std::swap(board(9, 0), board(1 + secondRow, 4 + secondCol));
        QVERIFY(IsCompleteAsBlock(board, geo, p.grid()));
        QCOMPARE(SettleJoins(board, geo, p.grid()), 2 * p.px * p.py);
    }

    // The whole picture completes wherever it is assembled on the 10 x 10 board.
    void completesAnywhere_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("top-left corner") << 0 << 0;
        QTest::newRow("home") << 2 << 2;
        QTest::newRow("bottom-right corner") << 5 << 5;
        QTest::newRow("right edge") << 5 << 1;
    }
    void completesAnywhere() {
        QFETCH(int, col);
        QFETCH(int, row);
        Puzzle p(QStringList(5, QStringLiteral(".....")), {".....", ".#...", ".....", "...#.", "....."});
        Board board;
        PutPicture(board, p, col, row);
        const BoardGeometry geo = FiveByFive();
        QVERIFY(IsCompleteAsBlock(board, geo, p.grid()));
        QCOMPARE(SettleJoins(board, geo, p.grid()), 2 * p.px * p.py);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                const BoardCell& cell = board(row + r, col + c);
                QCOMPARE(cell.srcCol, std::int16_t(c));
                const int joins = (c < 4 ? JoinRight : 0) | (c > 0 ? JoinLeft : 0) | (r < 4 ? JoinDown : 0) |
                                  (r > 0 ? JoinUp : 0);
                QCOMPARE(cell.flags & 15, joins);
            }
    }

    // Changes made to a whole 3 x 3 block at (4, 1), and whether the simple
    // path then finds it complete.
    void completeAsBlock_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("complete");
        QTest::newRow("block as laid") << "" << true;
        QTest::newRow("two ordinary panels swapped") << "swap" << false;
        QTest::newRow("a panel missing") << "remove" << false;
        QTest::newRow("a panel elsewhere before the block") << "stray" << false;
        QTest::newRow("block over the right edge") << "edge" << false;
        QTest::newRow("blind panel with identity at its own place") << "identity" << true;
        QTest::newRow("empty board") << "empty" << false;
    }
    void completeAsBlock() {
        QFETCH(QString, change);
        QFETCH(bool, complete);
        Puzzle p = TwoBlinds();
        const BoardGeometry geo = FiveByFive();
        Board board;
        PutPicture(board, p, change == "edge" ? 8 : 4, 1);
        if (change == "swap") std::swap(board(2, 4), board(2, 5));
        if (change == "remove") Ainit(board, 5, 2);
        if (change == "stray") std::swap(board(2, 4), board(0, 0));
        if (change == "identity") Put(board, 5, 1, 1, 0, BlindFlag | JoinDown);
        if (change == "empty") board = Board();
        QCOMPARE(IsCompleteAsBlock(board, geo, p.grid()), complete);
    }

    // Unjoined panels pack into the first free cells in reading order; the
    // joined pair on row 0 stays.
    void arrangePacksLoosePanels() {
        const BoardGeometry geo = FiveByFive();
        Board board;
        Put(board, 1, 0, 0, 0, JoinRight);
        Put(board, 2, 0, 1, 0, JoinLeft);
        Put(board, 5, 0, 4, 4);
        Put(board, 9, 3, -1, -1, BlindFlag);
        Put(board, 0, 7, 2, 2);
        Put(board, 4, 9, 3, 1, BlindFlag);
        ArrangePanels(board, geo);
        Board expected;
        Put(expected, 1, 0, 0, 0, JoinRight);
        Put(expected, 2, 0, 1, 0, JoinLeft);
        Put(expected, 0, 0, 4, 4);
        Put(expected, 3, 0, -1, -1, BlindFlag);
        Put(expected, 4, 0, 2, 2);
        Put(expected, 5, 0, 3, 1, BlindFlag);
        QVERIFY(board == expected);
    }

    // Packing wraps at the board's width and skips cells that joined panels
    // hold.
    void arrangeWrapsAroundGroups() {
        const BoardGeometry geo = FiveByFive();
        Board board;
        for (int col = 0; col < 9; ++col)
            Put(board, col, 0, col % 5, col / 5, JoinDown);
        for (int col = 0; col < 9; ++col)
            Put(board, col, 1, col % 5, 1 + col / 5, JoinUp);
        Put(board, 3, 5, 4, 4);
        Put(board, 8, 8, 3, 3);
        ArrangePanels(board, geo);
        QCOMPARE(board(0, 9), (BoardCell{4, 4, 0}));
        QCOMPARE(board(1, 9), (BoardCell{3, 3, 0}));
        QVERIFY(board(5, 3).isEmpty());
        QVERIFY(board(8, 8).isEmpty());
    }
};

QTEST_MAIN(TestSettle)
#include "test_settle.moc"
