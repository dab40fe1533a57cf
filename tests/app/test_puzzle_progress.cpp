#include "app/PuzzleProgress.h"
#include "document/PuzzleFile.h"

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

PuzzleSettings Puzzle(int px) {
    PuzzleSettings s;
    s.Px = px;
    s.Py = 3;
    return s;
}

const QString kAppDir = QStringLiteral("/nowhere/");

// A progress keeping games and records in a data folder.
struct Progress : PuzzleProgress {
    explicit Progress(const QString& data) {
        keepGamesIn(data + "/progress/");
        keepRecordsIn(data + "/records/");
    }
};

} // namespace

class TestPuzzleProgress : public QObject {
    Q_OBJECT

  private slots:
    // Each puzzle finds its own game and record; a completed one has no game
    // to resume.
    void eachPuzzleByItsKey() {
        QTemporaryDir data;
        Progress p(data.path());
        const QByteArray first = PuzzleContentKey("first"), second = PuzzleContentKey("second");

        p.setDocument(first, Puzzle(3));
        QVERIFY(p.beginGame(Puzzle(3), kAppDir));
        p.keep(GameOfMoves(7));
        p.complete(5000, 30);
        p.setDocument(second, Puzzle(4));
        QVERIFY(p.beginGame(Puzzle(4), kAppDir));
        QVERIFY(!p.keptGame());
        QVERIFY(!p.record());
        p.keep(GameOfMoves(9));

        p.setDocument(first, Puzzle(3));
        QVERIFY(p.beginGame(Puzzle(3), kAppDir));
        QCOMPARE(p.keptGame(), GameOfMoves(7));
        QCOMPARE(p.record(), (PuzzleRecord{5000, 30, 1}));
        p.forgetGame();
        QVERIFY(!p.keptGame());
        p.setDocument(second, Puzzle(4));
        QVERIFY(p.beginGame(Puzzle(4), kAppDir));
        QCOMPARE(p.keptGame(), GameOfMoves(9));
    }

    // A puzzle changed in the editor and not saved keeps its games under the
    // puzzle as dealt: the file's game stays as it was, and the same changes
    // made again find their game. A picture not yet saved is kept the same
    // way; the built-in picture, which is no document, keeps nothing.
    void anEditedPuzzleIsKeptApart() {
        QTemporaryDir data;
        Progress p(data.path());
        const QByteArray file = PuzzleContentKey("file");
        p.setDocument(file, Puzzle(3));
        QVERIFY(p.beginGame(Puzzle(3), kAppDir));
        p.keep(GameOfMoves(5));

        QVERIFY(p.beginGame(Puzzle(4), kAppDir));
        QVERIFY(!p.keptGame());
        p.keep(GameOfMoves(2));
        QVERIFY(p.beginGame(Puzzle(3), kAppDir));
        QCOMPARE(p.keptGame(), GameOfMoves(5));
        QVERIFY(p.beginGame(Puzzle(4), kAppDir));
        QCOMPARE(p.keptGame(), GameOfMoves(2));

        p.setPicture(PuzzleContentKey("picture bytes"));
        QVERIFY(p.beginGame(Puzzle(3), kAppDir));
        QVERIFY(p.keepsGames());
        QVERIFY(!p.keptGame());

        Progress none(data.path() + "/none");
        QVERIFY(none.beginGame(Puzzle(3), kAppDir));
        QVERIFY(!none.keepsGames());
    }

    // Two running games on one puzzle: the second neither resumes nor writes
    // the first's game, and takes the puzzle up once the first has ended or
    // moved on to another puzzle.
    void aRunningGameKeepsItsPuzzle() {
        QTemporaryDir data;
        const QByteArray key = PuzzleContentKey("shared"), other = PuzzleContentKey("other");
        Progress second(data.path());
        {
            Progress first(data.path());
            first.setDocument(key, Puzzle(3));
            QVERIFY(first.beginGame(Puzzle(3), kAppDir));
            first.keep(GameOfMoves(4));

            second.setDocument(key, Puzzle(3));
            QVERIFY(!second.beginGame(Puzzle(3), kAppDir));
            QVERIFY(second.keptElsewhere());
            QVERIFY(!second.keptGame());
            second.keep(GameOfMoves(1));
            second.forgetGame();
            first.keep(GameOfMoves(6));
            QCOMPARE(first.keptGame(), GameOfMoves(6));

            first.setDocument(other, Puzzle(3));
            QVERIFY(first.beginGame(Puzzle(3), kAppDir));
            QVERIFY(second.beginGame(Puzzle(3), kAppDir));
            QCOMPARE(second.keptGame(), GameOfMoves(6));
            second.setDocument(other, Puzzle(3));
            QVERIFY(!second.beginGame(Puzzle(3), kAppDir));
        }
        QVERIFY(second.beginGame(Puzzle(3), kAppDir));
        QVERIFY(!second.keptElsewhere());
    }

    // Without folders nothing is kept or recorded, and nothing is written.
    void nothingWithoutFolders() {
        PuzzleProgress p;
        p.setDocument(PuzzleContentKey("a puzzle"), Puzzle(3));
        QVERIFY(p.beginGame(Puzzle(3), kAppDir));
        QVERIFY(!p.keepsGames());
        p.keep(GameOfMoves(3));
        p.complete(100, 3);
        QVERIFY(!p.keptGame());
        QVERIFY(!p.record());
    }
};

QTEST_GUILESS_MAIN(TestPuzzleProgress)
#include "test_puzzle_progress.moc"
