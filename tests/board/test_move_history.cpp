#include "board/MoveHistory.h"
#include "tests/board/PlayFixtures.h"

#include <QTest>

using namespace tess;
using namespace tess::fixtures;

namespace {

// A game in play as the history sees it: the board, the blind table and the
// join count, with the rules that move and settle it.
struct Played {
    Puzzle puzzle;
    BoardGeometry geo;
    Board board;
    int joins = 0;

    Played(const QStringList& groups, const QStringList& blinds, Random& random)
        : puzzle(groups, blinds), geo(FiveByFive()) {
        const int n = NumberGroups(puzzle.connect, puzzle.px, puzzle.py);
        if (!DealPanels(board, geo, puzzle.grid(), n, random)) qFatal("the test puzzle does not deal");
        joins = SettleJoins(board, geo, puzzle.grid());
    }
    // Carries the group at (c, r) to (c + dc, r + dr) and settles; false when
    // there is no group there or it does not fit.
    bool move(int c, int r, int dc, int dr) {
        HeldGroup held;
        if (!PickUpGroup(board, geo, c, r, held)) return false;
        MoveHeldGroup(board, geo, held, c + dc, r + dr);
        if (!DropHeldGroup(board, geo, held, c + dc, r + dr)) {
            DropHeldGroup(board, geo, held, c, r);
            return false;
        }
        joins = SettleJoins(board, geo, puzzle.grid());
        return true;
    }
    bool operator==(const Played& o) const {
        return board == o.board && puzzle.blind == o.puzzle.blind && joins == o.joins;
    }
};

const QStringList kBlinds{".....", ".#...", ".....", "...#.", "....."};

} // namespace

class MoveHistoryTest : public QObject {
    Q_OBJECT
  private slots:
    // Random games, each move recorded: undoing all of them gives the dealt
    // position byte for byte, redoing all gives the last one, and every step
    // on the way back matches the position it was recorded after.
    void undoAllAndRedoAll_data() {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("blinds");
        QTest::addColumn<int>("seed");
        const QStringList loose{".....", ".....", ".....", ".....", "....."};
        const QStringList grouped{"11...", "1....", "...22", ".....", "3...."};
        for (int seed = 1; seed <= 6; ++seed) {
            QTest::addRow("loose, seed %d", seed) << loose << QStringList() << seed;
            QTest::addRow("groups, seed %d", seed) << grouped << QStringList() << seed;
            QTest::addRow("blind panels, seed %d", seed) << loose << kBlinds << seed;
        }
    }
    void undoAllAndRedoAll() {
        QFETCH(QStringList, groups);
        QFETCH(QStringList, blinds);
        QFETCH(int, seed);
        SeededRandom random{std::uint64_t(seed)};
        Played game(groups, blinds, random);
        MoveHistory history;
        history.reset(game.board, game.puzzle.blind, game.joins);
        std::vector<Played> seen{game};
        for (int tries = 0; tries < 4000 && seen.size() < 60; ++tries) {
            const int c = int(random.next() * game.geo.BoardCols),
                      r = int(random.next() * game.geo.BoardRows);
            const int dc = int(random.next() * 7) - 3, dr = int(random.next() * 7) - 3;
            if (!game.move(c, r, dc, dr)) continue;
            if (history.record(game.board, game.puzzle.blind, game.joins, game.geo)) seen.push_back(game);
        }
        QVERIFY(seen.size() > 20);
        const Played last = game;

        QVERIFY(!history.canRedo());
        for (std::size_t i = seen.size() - 1; i > 0; --i) {
            QVERIFY(history.undo(game.board, game.puzzle.blind, game.joins));
            QVERIFY2(game == seen[i - 1], qPrintable(QString::number(i)));
        }
        QVERIFY(!history.canUndo());
        QVERIFY(!history.undo(game.board, game.puzzle.blind, game.joins));
        QVERIFY(game == seen.front());

        for (std::size_t i = 1; i < seen.size(); ++i)
            QVERIFY(history.redo(game.board, game.puzzle.blind, game.joins));
        QVERIFY(!history.redo(game.board, game.puzzle.blind, game.joins));
        QVERIFY(game == last);
    }

    // A move that joins two panels is undone with its joins: both panels go
    // back to where they were, loose; redo joins them again.
    void undoAfterAJoinUnjoins() {
        Puzzle p({"...", "...", "..."});
        const BoardGeometry geo = LaidOut(32, 32, 3, 3, 740, 740);
        Board board;
        Put(board, 0, 0, 0, 0);
        Put(board, 5, 5, 1, 0);
        int joins = SettleJoins(board, geo, p.grid());
        MoveHistory history;
        history.reset(board, p.blind, joins);
        const Board dealt = board;

        HeldGroup held;
        QVERIFY(PickUpGroup(board, geo, 5, 5, held));
        QVERIFY(DropHeldGroup(board, geo, held, 1, 0));
        joins = SettleJoins(board, geo, p.grid());
        QCOMPARE(board(0, 0).flags, std::int16_t(JoinRight));
        QVERIFY(history.record(board, p.blind, joins, geo));
        const Board joined = board;
        const int joinedCount = joins;

        QVERIFY(history.undo(board, p.blind, joins));
        QVERIFY(board == dealt);
        QCOMPARE(board(0, 0).flags, std::int16_t(0));
        QCOMPARE(joins, 3 + 3);
        QVERIFY(history.redo(board, p.blind, joins));
        QVERIFY(board == joined);
        QCOMPARE(joins, joinedCount);
    }

    // A blind panel given its identity by a move loses it again on undo, and
    // the table lets it be given again.
    void undoTakesBackABlindPanelsIdentity() {
        Puzzle p({"...", "...", "..."}, {".#.", "...", "..."});
        const BoardGeometry geo = LaidOut(32, 32, 3, 3, 740, 740);
        Board board;
        Put(board, 0, 0, 0, 0);
        Put(board, 4, 4, -1, -1, BlindFlag);
        int joins = SettleJoins(board, geo, p.grid());
        MoveHistory history;
        history.reset(board, p.blind, joins);

        HeldGroup held;
        QVERIFY(PickUpGroup(board, geo, 4, 4, held));
        QVERIFY(DropHeldGroup(board, geo, held, 1, 0));
        joins = SettleJoins(board, geo, p.grid());
        QCOMPARE(board(0, 1).srcCol, std::int16_t(1));
        QCOMPARE(p.blind(0, 1), std::int16_t(BlindPlaced));
        QVERIFY(history.record(board, p.blind, joins, geo));

        QVERIFY(history.undo(board, p.blind, joins));
        QCOMPARE(board(4, 4), (BoardCell{-1, -1, BlindFlag}));
        QVERIFY(board(0, 1).isEmpty());
        QCOMPARE(p.blind(0, 1), std::int16_t(BlindFree));
    }

    // A new move after an undo drops the steps undone; a move that changed
    // nothing is no step; a reset forgets everything.
    void aNewMoveDropsTheRedoSteps() {
        Puzzle p({"...", "...", "..."});
        const BoardGeometry geo = LaidOut(32, 32, 3, 3, 740, 740);
        Board board;
        Put(board, 4, 4, 2, 2);
        int joins = 6;
        MoveHistory history;
        history.reset(board, p.blind, joins);
        QVERIFY(!history.record(board, p.blind, joins, geo));
        QVERIFY(!history.canUndo());

        Board first = board;
        Ainit(first, 4, 4);
        Put(first, 5, 4, 2, 2);
        QVERIFY(history.record(first, p.blind, joins, geo));
        QVERIFY(history.undo(board, p.blind, joins));
        QVERIFY(history.canRedo());
        Board second = board;
        Ainit(second, 4, 4);
        Put(second, 4, 5, 2, 2);
        QVERIFY(history.record(second, p.blind, joins, geo));
        QVERIFY(!history.canRedo());
        QVERIFY(history.canUndo());

        history.reset(second, p.blind, joins);
        QVERIFY(!history.canUndo());
        QVERIFY(!history.canRedo());
    }
};

QTEST_APPLESS_MAIN(MoveHistoryTest)
#include "test_move_history.moc"
