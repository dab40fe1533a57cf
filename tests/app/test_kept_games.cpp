/*
 * Tests that a game keeps each puzzle's progress in a data folder between runs and resumes it. In
 * most cases a rig plays a written puzzle with random presses and shuts down, then a second rig
 * sharing the folder loads the same puzzle, and the two are compared snapshot against snapshot.
 * Some kept files are written directly through KeptGames and EncodeKeptGame, keyed by
 * PuzzleContentKey of the puzzle bytes. These check that unfit files are passed over, that
 * starting over and completing change what is kept, and that the move count stops at kMaxMoves.
 * Each writing rig is shut down and destroyed in an inner scope before the reading rig is made.
 */
#include "tests/support/FakePorts.h"
#include "tests/support/GameSnapshot.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A game that keeps its games in a data folder of the test's own, shared by
// the games a test starts one after another.
struct KeptRig : GameRig {
    // Reseeding before startUp makes every deal depend on the seed alone, so two rigs with the
    // same seed deal the same board and rigs with different seeds need not.
    explicit KeptRig(const QString& folder, std::uint64_t seed = 12345) {
        random.reseed(seed);
        game->keepGamesIn(folder);
        game->startUp({});
    }
    Game& g() { return *game; }
};

// A 5 x 4 puzzle with a blind panel and a group, written to path.
QByteArray WritePuzzle(const QString& appDir, const QString& path, bool viewAllowed = false,
                       bool joint = true) {
    // Returns the bytes as well as writing them, so callers can derive PuzzleContentKey from
    // exactly what is on disk.
    PuzzleSettings s;
    s.Px = 5;
    s.Py = 4;
    s.ViewAllowed = viewAllowed;
    s.Joint = joint;
    s.EditAllowed = true;
    s.BlindTable(1, 2) = BlindFree;
    s.ConnectTable(3, 0) = s.ConnectTable(3, 1) = 1;
    const QByteArray bytes = PuzzleBytes(appDir, s, BmpBytes(100, 80, Qt::darkCyan));
    WriteFile(path, bytes);
    return bytes;
}

// Pixel centre of board cell (col, row); for example, col 2 lands at BoardLeft + 2.5 * CellW.
QPointF Centre(Game& g, int col, int row) {
    return QPointF(TestView(g).geo.BoardLeft + (col + 0.5) * TestView(g).geo.CellW,
                   TestView(g).geo.BoardTop + (row + 0.5) * TestView(g).geo.CellH);
}

// Random presses and releases, as a hurried player makes them: some are
// moves, some are refused.
void PlayAWhile(Game& g, std::uint64_t seed) {
    // Each press and release target is a cell picked by scaling next() by the board size and
    // truncating. The loop stops after 400 steps or as soon as the mode leaves Play, for instance
    // once the puzzle is cleared.
    SeededRandom pointer(seed);
    for (int step = 0; step < 400 && g.mode() == GameMode::Play; ++step) {
        const GameTestView v = TestView(g);
        const QPointF from =
            Centre(g, int(pointer.next() * v.geo.BoardCols), int(pointer.next() * v.geo.BoardRows));
        const QPointF to =
            Centre(g, int(pointer.next() * v.geo.BoardCols), int(pointer.next() * v.geo.BoardRows));
        g.mousePress(1, 0, from.x(), from.y());
        g.mouseRelease(1, 0, to.x(), to.y());
        // v reads the live game, so a count above zero here means the drop was refused and the
        // group is still held; releasing at the starting cell lets go of it before the next step.
        if (v.held.count > 0) g.mouseRelease(1, 0, from.x(), from.y());
    }
}

using Snapshot = GameSnapshot;

} // namespace

// Each test uses its own QTemporaryDir, so no kept game passes from one test or data row to the
// next.
class KeptGamesTest : public QObject {
    Q_OBJECT
  private slots:
    // A game left by quitting resumes exactly, from a copy of the puzzle
    // elsewhere too; its history starts afresh.
    void aGameResumesWhereItWasLeft_data() {
        QTest::addColumn<bool>("viewAllowed");
        QTest::addColumn<bool>("joint");
        QTest::addColumn<bool>("viewing");
        QTest::newRow("joining") << false << true << false;
        QTest::newRow("without joining") << false << false << false;
        QTest::newRow("left viewing the picture") << true << true << true;
    }
    void aGameResumesWhereItWasLeft() {
        QFETCH(bool, viewAllowed);
        QFETCH(bool, joint);
        QFETCH(bool, viewing);
        QTemporaryDir data;
        // The puzzle is loaded from a copy at another path, so a resume can only come from the
        // puzzle's content, not from its file name.
        const QString folder = data.filePath("tessarune/progress/");
        std::optional<Snapshot> left;
        QString copy;
        {
            KeptRig a(folder);
            const QString path = a.appDir() + "first.tsn";
            WritePuzzle(a.appDir(), path, viewAllowed, joint);
            copy = data.filePath("copy.tsn");
            QVERIFY(QFile::copy(path, copy));
            a.g().LoadPuzzleFile(path);
            // A puzzle that allows the picture view presumably opens in View, so it is switched to
            // Play before the random moves.
            if (viewAllowed) a.g().SetMode(GameMode::Play);
            PlayAWhile(a.g(), 7);
            // Without at least one accepted move, a resume could not be told apart from a fresh
            // deal.
            QVERIFY(a.g().menuState().canUndo);
            if (viewing) a.g().SetMode(GameMode::View);
            a.g().Pict_Paint();
            left.emplace(a.g());
            a.g().shutDown();
        }
        // Seed 999 differs from the first rig's, so a matching snapshot has to come from the kept
        // file rather than from dealing the same way again.
        KeptRig b(folder, 999);
        b.g().LoadPuzzleFile(copy);
        // No message box may be shown while resuming.
        QVERIFY(b.boxes.shown.empty());
        QVERIFY(Snapshot(b.g()) == *left);
        QVERIFY(!b.g().menuState().canUndo);
    }

    // Whatever lies where the kept game should be, a puzzle that has none
    // that fits deals afresh, exactly as if nothing had been kept, and
    // without a word.
    void unfitKeptGamesDealAfresh_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("truncated") << 0;
        QTest::newRow("not a kept game") << 1;
        QTest::newRow("a folder") << 2;
        QTest::newRow("another grid") << 3;
        QTest::newRow("a panel twice") << 4;
        QTest::newRow("another board size") << 5;
        QTest::newRow("complete") << 6;
    }
    void unfitKeptGamesDealAfresh() {
        QFETCH(int, damage);
        QTemporaryDir data;
        const QString folder = data.filePath("progress/");
        const QString path = data.filePath("puzzle.tsn");
        // The reference rig keeps its games in another folder and uses the same default seed as
        // the rig at the end, so its deal is exactly what a rig that finds nothing fit must
        // produce.
        KeptRig fresh(data.filePath("elsewhere/"));
        const QByteArray bytes = WritePuzzle(fresh.appDir(), path);
        fresh.g().LoadPuzzleFile(path);
        const Snapshot dealt(fresh.g());

        const QByteArray key = PuzzleContentKey(bytes);
        // Every panel sits at its home cell and joins each neighbour inside the 5 x 4 grid. For
        // example, cell (0, 0) gets JoinRight | JoinDown and cell (4, 3) gets JoinLeft | JoinUp.
        // This whole-picture game is the "complete" row, and the other rows damage it.
        KeptGame k;
        k.px = 5;
        k.py = 4;
        k.pictureSpan = 240;
        k.boardCols = TestView(fresh.g()).geo.BoardCols;
        k.boardRows = TestView(fresh.g()).geo.BoardRows;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c)
                k.cells.push_back(KeptCell{std::int16_t(c), std::int16_t(r), std::int16_t(c), std::int16_t(r),
                                           std::int16_t((r == 1 && c == 2 ? BlindFlag : 0) |
                                                        (c < 4 ? JoinRight : 0) | (c > 0 ? JoinLeft : 0) |
                                                        (r < 3 ? JoinDown : 0) | (r > 0 ? JoinUp : 0))});
        k.placedBlind = {{2, 1}};
        QByteArray file;
        switch (damage) {
        case 0:
            // Drops the last three bytes of a well-formed file.
            file = EncodeKeptGame(key, k).chopped(3);
            break;
        case 1:
            // The puzzle file itself stands where a kept game should be.
            file = bytes;
            break;
        case 3:
            // The kept game claims a 4-wide puzzle, while the puzzle is 5 wide.
            k.px = 4;
            file = EncodeKeptGame(key, k);
            break;
        case 4:
            // Index 19 is the last cell the loop pushed (row 3, col 4); its replacement repeats
            // the pair (0, 0) that cell 0 already holds.
            k.cells[19] = KeptCell{0, 5, 0, 0, 0};
            file = EncodeKeptGame(key, k);
            break;
        case 5:
            ++k.boardCols;
            file = EncodeKeptGame(key, k);
            break;
        case 6:
            file = EncodeKeptGame(key, k);
            break;
        }
        {
            // The KeptGames writer is dropped before the rig reads the folder. For damage 2, a
            // directory is made at the kept file's path instead of writing a file there.
            KeptGames kept(folder);
            if (damage == 2)
                QVERIFY(QDir().mkpath(kept.pathOf(key)));
            else
                kept.keep(key, file);
        }
        KeptRig b(folder);
        b.g().LoadPuzzleFile(path);
        QVERIFY(b.boxes.shown.empty());
        QVERIFY(Snapshot(b.g()) == dealt);
    }

    // 最初から deals afresh and keeps the new deal; a completed puzzle keeps
    // nothing.
    void startingOverAndCompleting() {
        QTemporaryDir data;
        const QString folder = data.filePath("progress/");
        const QString path = data.filePath("puzzle.tsn");
        std::optional<Snapshot> redealt;
        {
            KeptRig a(folder);
            WritePuzzle(a.appDir(), path);
            a.g().LoadPuzzleFile(path);
            PlayAWhile(a.g(), 3);
            // The snapshot is taken after starting over, so the second rig must resume the new
            // deal, not the game played before it.
            a.g().startOver();
            redealt.emplace(a.g());
            a.g().shutDown();
        }
        {
            KeptRig b(folder, 5);
            b.g().LoadPuzzleFile(path);
            QVERIFY(Snapshot(b.g()) == *redealt);
            // The last panel carried home completes the picture.
            GameTestView v = TestView(b.g());
            // Rebuilds the board with every panel at home except panel (4, 3), which is moved to
            // board cell (0, 0). The blind panel is marked placed, so one drag finishes the
            // picture.
            v.board = Board();
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 5; ++c)
                    v.board(v.geo.HomeRow + r, v.geo.HomeCol + c) = BoardCell{
                        std::int16_t(c), std::int16_t(r), std::int16_t(r == 1 && c == 2 ? BlindFlag : 0)};
            v.settings.BlindTable(1, 2) = BlindPlaced;
            v.board(v.geo.HomeRow + 3, v.geo.HomeCol + 4) = BoardCell{};
            v.board(0, 0) = BoardCell{4, 3, 0};
            const QPointF from = Centre(b.g(), 0, 0),
                          to = Centre(b.g(), v.geo.HomeCol + 4, v.geo.HomeRow + 3);
            b.g().mousePress(1, 0, from.x(), from.y());
            b.g().mouseRelease(1, 0, to.x(), to.y());
            QCOMPARE(b.g().mode(), GameMode::Cleared);
            b.g().shutDown();
        }
        KeptGames kept(folder);
        // After completion the puzzle's entry is gone, and the folder holds no stray files.
        QVERIFY(!kept.read(PuzzleContentKey(ReadFile(path))));
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }

    // A game resumed at the most moves a file holds stays there however
    // many moves follow, and its file still resumes.
    void theMoveCountStopsAtItsLimit() {
        QTemporaryDir data;
        const QString folder = data.filePath("progress/");
        const QString path = data.filePath("puzzle.tsn");
        QByteArray key;
        {
            KeptRig a(folder);
            key = PuzzleContentKey(WritePuzzle(a.appDir(), path));
            a.g().LoadPuzzleFile(path);
            PlayAWhile(a.g(), 3);
            a.g().shutDown();
        }
        {
            KeptGames kept(folder);
            std::optional<KeptGame> k = DecodeKeptGame(*kept.read(key), key);
            QVERIFY(k);
            // Run 0 resumes at kMaxMoves - 1 and must reach kMaxMoves after its moves. Run 1
            // resumes the file run 0 left, at kMaxMoves, and must stay there.
            k->moves = kMaxMoves - 1;
            kept.keep(key, EncodeKeptGame(key, *k));
        }
        for (int run = 0; run < 2; ++run) {
            KeptRig b(folder, 5);
            b.g().LoadPuzzleFile(path);
            QCOMPARE(b.g().moves(), kMaxMoves - 1 + run);
            PlayAWhile(b.g(), 11 + run);
            QCOMPARE(b.g().moves(), kMaxMoves);
            b.g().shutDown();
        }
    }

    // A game that keeps nothing writes nothing.
    void withoutAFolderNothingIsKept() {
        QTemporaryDir data;
        // With XDG_DATA_HOME pointing at an empty folder and no keepGamesIn call, anything the
        // game wrote to its data location would show up in that folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        GameRig rig;
        rig.game->startUp({});
        const QString path = rig.appDir() + "puzzle.tsn";
        WritePuzzle(rig.appDir(), path);
        rig.game->LoadPuzzleFile(path);
        PlayAWhile(*rig.game, 3);
        rig.game->shutDown();
        // The game is destroyed before the check, so anything written on destruction is counted
        // too.
        rig.game.reset();
        QVERIFY(QDir(data.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
};

QTEST_MAIN(KeptGamesTest)
#include "test_kept_games.moc"
