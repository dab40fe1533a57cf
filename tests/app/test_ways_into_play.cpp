#include "app/MenuCommands.h"
#include "base/ReplacingFile.h"
#include "tests/support/FakeEditorWindow.h"
#include "tests/support/FakeMenuWindow.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameSnapshot.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QTest>
#include <cerrno>
#include <cstring>

using namespace tess;
using namespace tess::test;

namespace {

// A game that keeps its games in a data folder shared by the games a test
// starts one after another, with its menus and tool windows.
struct PlayRig : GameRig {
    FakeEditorWindow editor;
    FakeMenuWindow menuWindow;
    RecordingHelp help;
    MenuCommands menus{*game, window, help};
    Game& g = *game;

    PlayRig(const QString& folder, std::uint64_t seed, const QStringList& arguments = {}) {
        random.reseed(seed);
        g.setEditorWindow(&editor);
        g.setMenuWindow(&menuWindow);
        g.keepGamesIn(folder);
        g.startUp(arguments);
    }
    QString puzzle() const { return appDir() + "TSN/one.tsn"; }
};

QByteArray WritePuzzle(const QString& appDir, const QString& path) {
    PuzzleSettings s;
    s.Px = 4;
    s.Py = 3;
    s.Joint = true;
    s.EditAllowed = true;
    const QByteArray bytes = PuzzleBytes(appDir, s, BmpBytes(80, 60, Qt::darkCyan));
    QDir().mkpath(QFileInfo(path).path());
    WriteFile(path, bytes);
    return bytes;
}

// A game playing a puzzle of its own, kept in a data folder of the test's.
struct PuzzleRig : PlayRig {
    QString folder;
    QString path;
    PuzzleRig(const QTemporaryDir& data, std::uint64_t seed)
        : PlayRig(data.filePath("progress/"), seed), folder(data.filePath("progress/")),
          path(data.filePath("p.tsn")) {
        WritePuzzle(appDir(), path);
        g.LoadPuzzleFile(path);
    }
};

QPointF Centre(const Game& g, int col, int row) {
    const BoardGeometry& geo = TestView(g).geo;
    return QPointF(geo.BoardLeft + (col + 0.5) * geo.CellW, geo.BoardTop + (row + 0.5) * geo.CellH);
}

// One move with the pointer: the first loose panel carried to the first cell
// that takes it.
void MakeOneMove(Game& g) {
    const int before = g.moves();
    const BoardGeometry geo = TestView(g).geo;
    for (int r = 0; r < geo.BoardRows; ++r)
        for (int c = 0; c < geo.BoardCols; ++c) {
            if (TestView(g).board(r, c).srcCol < 0) continue;
            for (int tr = 0; tr < geo.BoardRows; ++tr)
                for (int tc = 0; tc < geo.BoardCols; ++tc) {
                    const QPointF from = Centre(g, c, r), to = Centre(g, tc, tr);
                    g.mousePress(1, 0, from.x(), from.y());
                    g.mouseMove(1, 0, to.x(), to.y());
                    g.mouseRelease(1, 0, to.x(), to.y());
                    if (TestView(g).held.count > 0) g.putHeldGroupBack(c, r);
                    if (g.moves() > before) return;
                }
        }
    QFAIL("no move could be made");
}

// A write that finds no room on the disk.
ssize_t DiskFull(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// The kept game of the puzzle at path, as the folder holds it now.
std::optional<KeptGame> KeptFor(const QString& folder, const QString& path) {
    KeptGames kept(folder);
    const QByteArray key = PuzzleContentKey(ReadFile(path));
    const std::optional<QByteArray> bytes = kept.read(key);
    return bytes ? DecodeKeptGame(*bytes, key) : std::nullopt;
}

// The same once everything g handed to its writer has landed: read sooner,
// the folder may still hold an earlier game of the puzzle.
std::optional<KeptGame> KeptFor(const Game& g, const QString& folder, const QString& path) {
    TestView(g).progress.flush();
    return KeptFor(folder, path);
}

// The moves of a kept game, or -1 for none.
int MovesOf(const std::optional<KeptGame>& kept) {
    return kept ? kept->moves : -1;
}

enum class Way {
    StartUp,
    Open,
    Drop,
    PuzzleMenu,
    StartOver,
    EditorClose,
    EditorStartGame,
    EditorSaveAndClose,
    UnsavedNo,
    Resume,
    AfterCompletion,
};

// Brings rig into play on its puzzle by one way.
void EnterPlay(PlayRig& rig, Way way) {
    Game& g = rig.g;
    switch (way) {
    case Way::StartUp:
        break;
    case Way::Open:
        rig.dialogs.answers = {ScriptedDialogs::file(rig.puzzle())};
        rig.menus.run(MenuCommand::Open);
        break;
    case Way::Drop:
        rig.menus.dropFiles({rig.puzzle()});
        break;
    case Way::PuzzleMenu:
        rig.menuWindow.whileOpen = [&] {
            rig.menuWindow.selected = 0;
            g.MenuMain("List");
            g.MenuMain("Run");
        };
        rig.menus.run(MenuCommand::PuzzleMenu);
        break;
    case Way::StartOver:
        g.LoadPuzzleFile(rig.puzzle());
        MakeOneMove(g);
        rig.boxes.answers = {AnswerYes};
        rig.menus.run(MenuCommand::Replay);
        break;
    case Way::EditorClose:
        g.LoadPuzzleFile(rig.puzzle());
        rig.menus.run(MenuCommand::Edit);
        g.MakeMain("Run");
        break;
    case Way::EditorStartGame:
        g.LoadPuzzleFile(rig.puzzle());
        rig.menus.run(MenuCommand::Edit);
        rig.menus.run(MenuCommand::StartGame);
        break;
    case Way::EditorSaveAndClose:
        g.LoadPuzzleFile(rig.puzzle());
        rig.menus.run(MenuCommand::Edit);
        g.MakeMain("Px2");
        rig.dialogs.answers = {ScriptedDialogs::file(rig.puzzle())};
        g.MakeMain("Save");
        g.MakeMain("Run");
        break;
    case Way::UnsavedNo:
        g.LoadPuzzleFile(rig.puzzle());
        rig.menus.run(MenuCommand::Edit);
        g.MakeMain("Py2");
        rig.boxes.answers = {AnswerNo};
        rig.dialogs.answers = {ScriptedDialogs::file(rig.puzzle())};
        rig.menus.run(MenuCommand::Open);
        break;
    case Way::Resume: {
        g.LoadPuzzleFile(rig.puzzle());
        MakeOneMove(g);
        g.shutDown();
        rig.game.reset();
        break;
    }
    case Way::AfterCompletion:
        g.LoadPuzzleFile(rig.puzzle());
        g.SetMode(GameMode::Cleared);
        g.doubleClick();
        break;
    }
}

// The game as it must come back, with its moves.
struct Snapshot {
    GameSnapshot game;
    int moves = 0;
    explicit Snapshot(const Game& g) : game(g), moves(g.moves()) {}
    bool operator==(const Snapshot& o) const { return game == o.game && moves == o.moves; }
};

} // namespace

// Whichever way a game was entered, it is kept from its first move: the
// progress file holds that move at once, and the next start on the puzzle
// brings the same board back.
class TestWaysIntoPlay : public QObject {
    Q_OBJECT
  private slots:
    void everyWayKeepsItsFirstMove_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("start-up") << Way::StartUp;
        QTest::newRow("開く") << Way::Open;
        QTest::newRow("a dropped file") << Way::Drop;
        QTest::newRow("the puzzle menu") << Way::PuzzleMenu;
        QTest::newRow("最初から") << Way::StartOver;
        QTest::newRow("editor 閉じる or Esc") << Way::EditorClose;
        QTest::newRow("editor ゲーム開始") << Way::EditorStartGame;
        QTest::newRow("editor saved, then closed") << Way::EditorSaveAndClose;
        QTest::newRow("unsaved edits, いいえ") << Way::UnsavedNo;
        QTest::newRow("a resumed game") << Way::Resume;
        QTest::newRow("a new game after a completion") << Way::AfterCompletion;
    }
    void everyWayKeepsItsFirstMove() {
        QFETCH(Way, way);
        QTemporaryDir data;
        const QString folder = data.filePath("progress/");
        QString path;
        std::optional<Snapshot> left;
        {
            QTemporaryDir program;
            const QString tsn = program.path() + "/TSN/one.tsn";
            WritePuzzle(program.path() + "/", tsn);
            auto rig =
                std::make_unique<PlayRig>(folder, 11, way == Way::StartUp ? QStringList{tsn} : QStringList{});
            QDir().mkpath(rig->appDir() + "TSN");
            QVERIFY(QFile::copy(tsn, rig->puzzle()));
            path = data.filePath("kept.tsn");
            EnterPlay(*rig, way);
            if (way == Way::Resume) {
                rig.reset();
                rig = std::make_unique<PlayRig>(folder, 77);
                QDir().mkpath(rig->appDir() + "TSN");
                QVERIFY(QFile::copy(tsn, rig->puzzle()));
                rig->g.LoadPuzzleFile(rig->puzzle());
                QCOMPARE(rig->g.moves(), 1);
            }
            QCOMPARE(rig->g.mode(), GameMode::Play);
            QVERIFY(!rig->window.title.contains(QStringLiteral("（")));
            MakeOneMove(rig->g);
            const int moves = rig->g.moves();
            QVERIFY(QFile::copy(rig->puzzle(), path));
            QCOMPARE(MovesOf(KeptFor(rig->g, folder, path)), moves);
            left.emplace(rig->g);
            rig->g.shutDown();
        }
        PlayRig next(folder, 999);
        next.g.LoadPuzzleFile(path);
        QVERIFY(next.boxes.shown.empty());
        QVERIFY(Snapshot(next.g) == *left);
    }

    // The editor opened on a game in progress and closed with the puzzle as
    // it was goes on with that game: the same board, moves, time and steps
    // to take back. ゲーム開始, or a change left in the puzzle, deals anew;
    // the game left stays kept until the new deal's first move.
    void theEditorGivesBackTheGameInProgress_data() {
        QTest::addColumn<QStringList>("editorCommands");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("閉じる, Esc or the title bar") << QStringList{"Run"} << true;
        QTest::newRow("a change taken back") << QStringList{"Px2", "Undo", "Run"} << true;
        QTest::newRow("the message editor and back, its switch taken back")
            << QStringList{"Text", "*Make", "Undo", "Run"} << true;
        QTest::newRow("the message editor and back") << QStringList{"Text", "*Make", "Run"} << false;
        QTest::newRow("ゲーム開始") << QStringList{"!StartGame"} << false;
        QTest::newRow("a change, not saved") << QStringList{"Px2", "Run"} << false;
    }
    void theEditorGivesBackTheGameInProgress() {
        QFETCH(QStringList, editorCommands);
        QFETCH(bool, goesOn);
        QTemporaryDir data;
        PuzzleRig rig(data, 5);
        const QString &folder = rig.folder, &path = rig.path;
        MakeOneMove(rig.g);
        const Snapshot afterOne(rig.g);
        MakeOneMove(rig.g);
        rig.clock.advance(5000);
        const Snapshot before(rig.g);
        const qint64 played = rig.g.playedMs();
        rig.menus.run(MenuCommand::Edit);
        rig.clock.advance(7000);
        rig.boxes.answers = {AnswerNo};
        for (const QString& c : editorCommands) {
            if (c == "!StartGame")
                rig.menus.run(MenuCommand::StartGame);
            else if (c.startsWith('*'))
                rig.g.TextMain(c.mid(1));
            else
                rig.g.MakeMain(c);
        }
        QCOMPARE(rig.g.mode(), GameMode::Play);
        QCOMPARE(MovesOf(KeptFor(rig.g, folder, path)), 2);
        if (!goesOn) {
            QCOMPARE(rig.g.moves(), 0);
            QVERIFY(!(Snapshot(rig.g) == before));
            return;
        }
        QVERIFY(Snapshot(rig.g) == before);
        QCOMPARE(rig.g.playedMs(), played);
        rig.g.undoMove();
        QVERIFY(GameSnapshot(rig.g) == afterOne.game);
        MakeOneMove(rig.g);
        QCOMPARE(MovesOf(KeptFor(rig.g, folder, path)), 4);
    }

    // Moves made while the disk is full are held and written at the next
    // chance; a quit is the last one, and what it still cannot write is told
    // in a box before the window goes.
    void movesTheDiskCouldNotTakeAreToldAtQuit_data() {
        QTest::addColumn<bool>("roomAtQuit");
        QTest::newRow("still full at quit") << false;
        QTest::newRow("room again by quit") << true;
    }
    void movesTheDiskCouldNotTakeAreToldAtQuit() {
        QFETCH(bool, roomAtQuit);
        QTemporaryDir data;
        PuzzleRig rig(data, 8);
        const QString &folder = rig.folder, &path = rig.path;
        {
            std::optional<ScopedFileWriteCall> full(std::in_place, &DiskFull);
            MakeOneMove(rig.g);
            MakeOneMove(rig.g);
            TestView(rig.g).progress.flush();
            if (roomAtQuit) full.reset();
            rig.g.shutDown();
        }
        if (roomAtQuit) {
            QVERIFY(rig.boxes.shown.empty());
            QCOMPARE(MovesOf(KeptFor(folder, path)), 2);
            return;
        }
        QCOMPARE(rig.boxes.shown.size(), std::size_t(1));
        const QString text = rig.boxes.shown.front().text;
        QVERIFY2(text.startsWith(QStringLiteral("進行中のゲームまたは記録を保存できませんでした")),
                 qPrintable(text));
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(text));
        QCOMPARE(MovesOf(KeptFor(folder, path)), -1);
    }

    // A puzzle changed in the editor and played without saving is kept
    // apart from its file: its moves never reach the file's kept game.
    void anEditedPuzzleIsNotTheFile() {
        QTemporaryDir data;
        PuzzleRig rig(data, 3);
        const QString &folder = rig.folder, &path = rig.path;
        MakeOneMove(rig.g);
        QCOMPARE(MovesOf(KeptFor(rig.g, folder, path)), 1);
        rig.menus.run(MenuCommand::Edit);
        rig.g.MakeMain("Px2");
        rig.boxes.answers = {AnswerNo};
        rig.g.MakeMain("Run");
        QCOMPARE(TestView(rig.g).settings.Px, 5);
        MakeOneMove(rig.g);
        MakeOneMove(rig.g);
        rig.g.shutDown();
        QCOMPARE(MovesOf(KeptFor(rig.g, folder, path)), 1);
        QCOMPARE(QDir(folder).entryList({"*.tsk"}, QDir::Files).size(), 2);
    }

    // Two games on one puzzle: the second plays a fresh deal, says so in its
    // title and keeps nothing; the next start resumes the first's board.
    void aSecondGameOnAPuzzleKeepsNothing() {
        QTemporaryDir data;
        const QString folder = data.filePath("progress/");
        const QString path = data.filePath("p.tsn");
        std::optional<Snapshot> first;
        {
            PlayRig a(folder, 1);
            WritePuzzle(a.appDir(), path);
            a.g.LoadPuzzleFile(path);
            MakeOneMove(a.g);
            PlayRig b(folder, 2);
            b.g.LoadPuzzleFile(path);
            QCOMPARE(b.g.moves(), 0);
            QVERIFY(b.window.title.startsWith("p.tsn - Tessarune"));
            QVERIFY(b.window.title != a.window.title);
            MakeOneMove(b.g);
            MakeOneMove(b.g);
            MakeOneMove(a.g);
            first.emplace(a.g);
            a.g.shutDown();
            b.g.shutDown();
        }
        PlayRig next(folder, 3);
        next.g.LoadPuzzleFile(path);
        QVERIFY(Snapshot(next.g) == *first);
        QCOMPARE(next.window.title, QStringLiteral("p.tsn - Tessarune"));
    }
};

QTEST_MAIN(TestWaysIntoPlay)
#include "test_ways_into_play.moc"
