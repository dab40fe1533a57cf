/*
 * Checks that IsWholeBoard accepts a consistent board and refuses each kind of broken one, and
 * what CountJoins gives on boards it accepts. Each test builds a fresh Position, which is accepted
 * as built, and changes one thing in it. brokenBoards reads a case number from each row of
 * brokenBoards_data, and its switch makes the matching change, so each data row stands for one
 * fault.
 */
#include "tests/board/PlayFixtures.h"

#include <QTest>

using namespace tess;
using namespace tess::fixtures;

namespace {

// A 3 x 3 puzzle whose panel (1, 0) is blind, on its 6 x 6 board: the top
// row joined at the board's corner, the blind panel placed in it, the rest
// loose along the bottom rows.
struct Position {
    // The second grid marks one panel blind with its '+'. The cases index it as blind(row,
    // column), so blind(0, 1) is panel (1, 0).
    Puzzle puzzle{{"...", "...", "..."}, {".+.", "...", "..."}};
    BoardGeometry geo = LaidOut(32, 32, 3, 3, 740, 740);
    Board board;

    Position() {
        Put(board, 0, 0, 0, 0, JoinRight);
        Put(board, 1, 0, 1, 0, JoinLeft | JoinRight | BlindFlag);
        Put(board, 2, 0, 2, 0, JoinLeft);
        int col = 0;
        // Put takes the board cell, then the panel's column and row. col steps by 2, so the six
        // loose panels land on every other cell: (0,1), (1,1) and (2,1) at x 0, 2 and 4 of row 4,
        // and (0,2), (1,2) and (2,2) at the same x on row 5.
        for (int r = 1; r < 3; ++r)
            for (int c = 0; c < 3; ++c, col += 2)
                Put(board, col % 6, 4 + col / 6, c, r);
    }
    bool whole() { return IsWholeBoard(board, geo, puzzle.grid()); }
};

} // namespace

class WholeBoardTest : public QObject {
    Q_OBJECT
  private slots:
    void aSettledGameIsWhole() {
        Position p;
        QVERIFY(p.whole());
        QCOMPARE(CountJoins(p.board, p.geo, p.puzzle.grid()), 3 + 3 + 2);
    }

    // Each way a board read from a file can be wrong, one at a time.
    void brokenBoards_data() {
        QTest::addColumn<int>("which");
        const char* names[] = {"a panel twice",
                               "a panel missing",
                               "a panel outside the board",
                               "a panel on the ring",
                               "a panel beyond the grid",
                               "an unknown flag",
                               "a join without its partner",
                               "a join of panels that do not belong together",
                               "a blind panel shown face up without being placed",
                               "a blind panel placed but face down",
                               "a face-down panel too many",
                               "an ordinary panel marked blind",
                               "a face-down panel with a join",
                               "a blind table value out of range"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void brokenBoards() {
        QFETCH(int, which);
        Position p;
        switch (which) {
        case 0:
            Put(p.board, 5, 2, 2, 2);
            break;
        case 1:
            // Ainit at (0, 4) takes away panel (0, 1), which Position placed there.
            Ainit(p.board, 0, 4);
            break;
        case 2:
            Ainit(p.board, 0, 4);
            Put(p.board, 6, 1, 0, 1);
            break;
        case 3:
            Ainit(p.board, 0, 4);
            Put(p.board, -1, 2, 0, 1);
            break;
        case 4:
            Put(p.board, 0, 4, 3, 1);
            break;
        case 5:
            Put(p.board, 0, 4, 0, 1, 32);
            break;
        case 6:
            Put(p.board, 0, 4, 0, 1, JoinRight);
            break;
        case 7:
            Put(p.board, 0, 4, 0, 1, JoinRight);
            // Panel (2, 1) is no grid neighbour of (0, 1), so the paired joins still do not belong
            // together. Its first copy at (4, 4) is emptied so that a duplicate is not the fault
            // found instead.
            Put(p.board, 1, 4, 2, 1, JoinLeft);
            Ainit(p.board, 4, 4);
            break;
        case 8:
            p.puzzle.blind(0, 1) = BlindFree;
            break;
        case 9:
            // The blind panel's cell is made face down, and its neighbours are put again with no
            // joins, so that a join to a face-down panel is not the fault found.
            Put(p.board, 1, 0, -1, -1, BlindFlag);
            Ainit(p.board, 0, 0);
            Put(p.board, 0, 0, 0, 0);
            Put(p.board, 2, 0, 2, 0);
            break;
        case 10:
            Put(p.board, 5, 2, -1, -1, BlindFlag);
            break;
        case 11:
            Put(p.board, 0, 4, 0, 1, BlindFlag);
            break;
        case 12:
            p.puzzle.blind(1, 0) = BlindFree;
            Put(p.board, 0, 4, -1, -1, BlindFlag | JoinRight);
            break;
        case 13:
            p.puzzle.blind(2, 2) = 7;
            break;
        }
        QVERIFY(!p.whole());
    }

    // A game that lost a blind panel's identity and has it face down again
    // is whole, as dealt.
    void aFaceDownBlindPanelIsWhole() {
        Position p;
        p.puzzle.blind(0, 1) = BlindFree;
        Put(p.board, 0, 0, 0, 0);
        Ainit(p.board, 1, 0);
        Put(p.board, 2, 0, 2, 0);
        Put(p.board, 3, 2, -1, -1, BlindFlag);
        QVERIFY(p.whole());
        QCOMPARE(CountJoins(p.board, p.geo, p.puzzle.grid()), 6);
    }
};

QTEST_APPLESS_MAIN(WholeBoardTest)
#include "test_whole_board.moc"
