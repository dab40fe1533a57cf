#include "app/PuzzleProgress.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tess;

namespace {

KeptGame GameOfMoves(int moves) {
    KeptGame g;
    g.px = 3;
    g.py = 3;
    g.pictureSpan = 240;
    g.boardCols = 6;
    g.boardRows = 6;
    g.moves = moves;
    g.elapsedMs = 1000 * moves;
    g.cells = {{0, 0, 0, 0, 1}, {4, 1, 1, 1, 0}};
    return g;
}

} // namespace

class TestPuzzleProgress : public QObject {
    Q_OBJECT

  private slots:
    // Each puzzle finds its own game and record; a puzzle left for the
    // editor finds, keeps and records nothing, and a completed one has no
    // game to resume.
    void eachPuzzleByItsKey() {
        QTemporaryDir data;
        PuzzleProgress p;
        p.keepGamesIn(data.path() + "/progress/");
        p.keepRecordsIn(data.path() + "/records/");
        const QByteArray first = PuzzleContentKey("first"), second = PuzzleContentKey("second");

        p.setPuzzle(first);
        p.keep(GameOfMoves(7));
        p.complete(5000, 30);
        p.setPuzzle(second);
        QVERIFY(!p.keptGame());
        QVERIFY(!p.record());
        p.keep(GameOfMoves(9));

        p.leavePuzzle();
        QVERIFY(!p.keepsGames());
        p.keep(GameOfMoves(11));
        p.complete(1, 1);
        QVERIFY(!p.keptGame());
        QVERIFY(!p.record());

        p.setPuzzle(first);
        QCOMPARE(p.keptGame(), GameOfMoves(7));
        QCOMPARE(p.record(), (PuzzleRecord{5000, 30, 1}));
        p.forgetGame();
        QVERIFY(!p.keptGame());
        p.setPuzzle(second);
        QCOMPARE(p.keptGame(), GameOfMoves(9));
    }

    // Without folders nothing is kept or recorded, and nothing is written.
    void nothingWithoutFolders() {
        PuzzleProgress p;
        p.setPuzzle(PuzzleContentKey("a puzzle"));
        QVERIFY(!p.keepsGames());
        p.keep(GameOfMoves(3));
        p.complete(100, 3);
        QVERIFY(!p.keptGame());
        QVERIFY(!p.record());
    }
};

QTEST_GUILESS_MAIN(TestPuzzleProgress)
#include "test_puzzle_progress.moc"
