#include "app/MenuCommands.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A game on a hand-moved clock, with its menus, keeping its games and
// records in folders of the test's own when asked to.
struct TimedRig : GameRig {
    RecordingHelp help;
    MenuCommands commands{*game, window, help};

    explicit TimedRig(const QString& data = {}) {
        if (!data.isEmpty()) {
            game->keepGamesIn(data + QStringLiteral("/progress/"));
            game->keepRecordsIn(data + QStringLiteral("/records/"));
        }
        game->startUp({});
    }
    Game& g() { return *game; }
    // A 3 x 3 puzzle of one colour, written to path and opened.
    void open(const QString& path, bool viewAllowed, QColor colour = Qt::darkCyan, bool joint = true) {
        if (!QFileInfo::exists(path)) {
            PuzzleSettings s;
            s.Px = 3;
            s.Py = 3;
            s.ViewAllowed = viewAllowed;
            s.Joint = joint;
            s.EditAllowed = true;
            WriteFile(path, PuzzleBytes(appDir(), s, BmpBytes(90, 90, colour)));
        }
        game->LoadPuzzleFile(path);
    }
};

QPointF Centre(Game& g, int col, int row) {
    const GameTestView v = TestView(g);
    return QPointF(v.geo.BoardLeft + (col + 0.5) * v.geo.CellW, v.geo.BoardTop + (row + 0.5) * v.geo.CellH);
}

void Drag(Game& g, QPoint from, QPoint to) {
    const QPointF a = Centre(g, from.x(), from.y()), b = Centre(g, to.x(), to.y());
    g.mousePress(1, 0, a.x(), a.y());
    g.mouseRelease(1, 0, b.x(), b.y());
}

// Lays the 3 x 3 picture out whole but for its last panel, left in the
// board's corner; moves - 1 moves carry that panel to and fro beside the
// corner and the last one carries it home, completing the puzzle.
void CompleteIn(Game& g, int moves) {
    GameTestView v = TestView(g);
    v.board = Board();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != 2 || c != 2)
                v.board(v.geo.HomeRow + r, v.geo.HomeCol + c) =
                    BoardCell{std::int16_t(c), std::int16_t(r), 0};
    v.board(0, 0) = BoardCell{2, 2, 0};
    QPoint at(0, 0);
    for (int i = 1; i < moves; ++i) {
        const QPoint next = at == QPoint(0, 0) ? QPoint(0, 1) : QPoint(0, 0);
        Drag(g, at, next);
        at = next;
    }
    Drag(g, at, QPoint(v.geo.HomeCol + 2, v.geo.HomeRow + 2));
}

// The first panel in reading order dragged to the last empty cell.
void MoveSomePanel(Game& g) {
    const GameTestView v = TestView(g);
    QPoint panel(-1, -1), space(-1, -1);
    for (int r = 0; r < v.geo.BoardRows; ++r)
        for (int c = 0; c < v.geo.BoardCols; ++c) {
            if (v.board(r, c).isEmpty())
                space = QPoint(c, r);
            else if (panel.x() < 0)
                panel = QPoint(c, r);
        }
    Drag(g, panel, space);
}

// Plays one step of a table: "wait N" moves the clock on, the others are
// what a player does.
void Step(TimedRig& rig, const QString& step) {
    const QStringList word = step.split(QLatin1Char(' '));
    if (word[0] == "wait") {
        rig.clock.advance(word[1].toLongLong());
    } else if (word[0] == "minimise" || word[0] == "restore") {
        rig.window.minimized = word[0] == "minimise";
        rig.g().windowStateChanged();
    } else if (word[0] == "view") {
        QCOMPARE(rig.g().mode(), GameMode::Play);
        rig.commands.run(MenuCommand::View);
        QCOMPARE(rig.g().mode(), GameMode::View);
    } else if (word[0] == "play") {
        QCOMPARE(rig.g().mode(), GameMode::View);
        const QPointF p = Centre(rig.g(), 0, 0);
        rig.g().mousePress(1, 0, p.x(), p.y());
        QCOMPARE(rig.g().mode(), GameMode::Play);
    } else if (word[0] == "edit") {
        rig.commands.run(MenuCommand::Edit);
    } else if (word[0] == "deal") {
        rig.g().StartGame(false);
    } else {
        QFAIL(qPrintable("unknown step " + step));
    }
}

} // namespace

class PlayTimeTest : public QObject {
    Q_OBJECT
  private slots:
    // The deal shows the completed picture first; the time starts once the
    // board is played.
    void timeCountsOnlyPlay_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<qint64>("elapsed");
        QTest::newRow("in play") << QStringList{"play", "wait 3000"} << qint64(3000);
        QTest::newRow("the first view does not count")
            << QStringList{"wait 2000", "play", "wait 1000"} << qint64(1000);
        QTest::newRow("minimised does not count")
            << QStringList{"play", "wait 1000", "minimise", "wait 5000", "restore", "wait 500"}
            << qint64(1500);
        QTest::newRow("viewing does not count")
            << QStringList{"play", "wait 1000", "view", "wait 4000", "play", "wait 250"} << qint64(1250);
        QTest::newRow("restored while viewing still does not count")
            << QStringList{"play",    "wait 100",  "view", "minimise", "wait 1000",
                           "restore", "wait 1000", "play", "wait 100"}
            << qint64(200);
        QTest::newRow("minimised at the deal, played once restored")
            << QStringList{"minimise", "play", "wait 700", "restore", "wait 40"} << qint64(40);
        QTest::newRow("a new deal starts again")
            << QStringList{"play", "wait 1000", "deal", "wait 600", "play", "wait 300"} << qint64(300);
        QTest::newRow("editing stops the time")
            << QStringList{"play", "wait 800", "edit", "wait 900"} << qint64(800);
    }
    void timeCountsOnlyPlay() {
        QFETCH(QStringList, steps);
        QFETCH(qint64, elapsed);
        TimedRig rig;
        rig.open(rig.appDir() + "p.tsn", true);
        QCOMPARE(rig.g().mode(), GameMode::View);
        for (const QString& step : steps)
            Step(rig, step);
        QCOMPARE(rig.g().playedMs(), elapsed);
    }

    // A move is a drop that changed the board, and every step taken back or
    // made again; a drop back where the panel was is none.
    void movesCountDropsUndoAndRedo() {
        TimedRig rig;
        rig.open(rig.appDir() + "p.tsn", false, Qt::darkCyan, false);
        QCOMPARE(rig.g().moves(), 0);
        const GameTestView v = TestView(rig.g());
        QPoint panel(-1, -1);
        for (int r = 0; r < v.geo.BoardRows && panel.x() < 0; ++r)
            for (int c = 0; c < v.geo.BoardCols && panel.x() < 0; ++c)
                if (!v.board(r, c).isEmpty()) panel = QPoint(c, r);
        Drag(rig.g(), panel, panel);
        QCOMPARE(rig.g().moves(), 0);
        MoveSomePanel(rig.g());
        QCOMPARE(rig.g().moves(), 1);
        rig.g().undoMove();
        QCOMPARE(rig.g().moves(), 2);
        rig.g().redoMove();
        QCOMPARE(rig.g().moves(), 3);
        rig.g().redoMove(); // nothing left to make again
        QCOMPARE(rig.g().moves(), 3);
    }

    // Quit and opened again, the game goes on with its time and moves.
    void timeAndMovesSurviveKeepAndResume() {
        QTemporaryDir data;
        const QString path = data.filePath("p.tsn");
        qint64 played = 0;
        int moves = 0;
        {
            TimedRig a(data.path());
            a.open(path, true);
            Step(a, "play");
            for (int i = 0; i < 4; ++i) {
                a.clock.advance(1234);
                MoveSomePanel(a.g());
            }
            a.clock.advance(766);
            played = a.g().playedMs();
            moves = a.g().moves();
            QVERIFY(moves > 0);
            // Minimised, the game is kept as it stands; the game is then
            // dropped without a shutdown, as a session's end would.
            Step(a, "minimise");
        }
        TimedRig b(data.path());
        b.clock.advance(99'000);
        b.open(path, true);
        QCOMPARE(b.g().playedMs(), played);
        QCOMPARE(b.g().moves(), moves);
        b.clock.advance(500);
        QCOMPARE(b.g().playedMs(), played + 500);
    }

    // Each completion counts; a better time or fewer moves replace the
    // record's, worse ones do not. The record is the content's: a copy of
    // the file elsewhere shares it, another picture has its own.
    void completionsRecordBestsPerContent() {
        QTemporaryDir data;
        const QString path = data.filePath("p.tsn"), copy = data.filePath("elsewhere/copy.tsn");
        struct Round {
            QString file;
            qint64 ms;
            int moves;
            PuzzleRecord after;
        };
        const Round rounds[] = {
            {path, 5000, 4, {5000, 4, 1}},
            {path, 7000, 2, {5000, 2, 2}},
            {copy, 3000, 9, {3000, 2, 3}},
            {path, 3000, 2, {3000, 2, 4}},
        };
        TimedRig rig(data.path());
        rig.open(path, false);
        QVERIFY(QDir().mkpath(data.filePath("elsewhere")));
        QVERIFY(QFile::copy(path, copy));
        for (const Round& round : rounds) {
            rig.g().LoadPuzzleFile(round.file);
            QCOMPARE(rig.g().mode(), GameMode::Play);
            rig.clock.advance(round.ms);
            CompleteIn(rig.g(), round.moves);
            QCOMPARE(rig.g().mode(), GameMode::Cleared);
            const std::optional<PuzzleRecord> read = rig.g().puzzleRecord();
            QVERIFY(read);
            QCOMPARE(read->bestMs, round.after.bestMs);
            QCOMPARE(read->fewestMoves, round.after.fewestMoves);
            QCOMPARE(read->completions, round.after.completions);
        }
        rig.open(data.filePath("other.tsn"), false, Qt::darkRed);
        QVERIFY(!rig.g().puzzleRecord());
        QCOMPARE(QDir(data.path() + "/records/").entryList(QDir::Files).size(), 1);
    }

    // プロパティ shows the game's time and moves and the puzzle's record
    // under the puzzle's own lines.
    void propertiesShowTimeMovesAndRecord() {
        QTemporaryDir data;
        const QString path = data.filePath("p.tsn");
        TimedRig rig(data.path());
        rig.open(path, false);
        rig.clock.advance(75'400);
        CompleteIn(rig.g(), 3);
        rig.g().LoadPuzzleFile(path);
        rig.clock.advance(3'723'000);
        rig.commands.run(MenuCommand::Properties);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        const QString text = rig.boxes.shown[0].text;
        QVERIFY2(text.startsWith("ピース: 3 x 3\r\n"), qPrintable(text));
        QVERIFY2(text.endsWith("\r\n編集: 可\r\n経過時間: 1時間2分3秒\r\n手数: 0\r\n"
                               "最短時間: 1分15秒  最少手数: 3  完成回数: 1"),
                 qPrintable(text));
    }

    void playTimeText_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0秒";
        QTest::newRow("under a second") << qint64(999) << "0秒";
        QTest::newRow("seconds") << qint64(59'999) << "59秒";
        QTest::newRow("a minute") << qint64(60'000) << "1分0秒";
        QTest::newRow("an hour") << qint64(3'600'000) << "1時間0分0秒";
        QTest::newRow("the longest kept") << kMaxPlayMs << "596時間31分23秒";
    }
    void playTimeText() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(PlayTimeText(ms), text);
    }

    // The sound choice is read when the game starts and written when it is
    // switched; off, no effect is played and the menu's mark is off.
    void soundChoiceIsReadAndWritten() {
        GameRig rig;
        rig.choices.setOn(choice::kSound, false);
        rig.game = std::make_unique<Game>(GamePorts{rig.boxes, rig.window, rig.random, rig.timClear,
                                                    rig.music, rig.dialogs, rig.clock, rig.choices},
                                          rig.appDir());
        RecordingHelp help;
        MenuCommands commands(*rig.game, rig.window, help);
        rig.game->startUp({});
        QVERIFY(!rig.music.soundOn());
        QVERIFY(!commands.state().soundOn);
        rig.music.PlayWave("drop.wav");
        QVERIFY(rig.wave.played.isEmpty());

        commands.run(MenuCommand::Sound);
        QVERIFY(rig.music.soundOn());
        QVERIFY(commands.state().soundOn);
        QCOMPARE(rig.choices.value(choice::kSound, {}), QVariant(true));
        rig.music.PlayWave("drop.wav");
        QCOMPARE(rig.wave.played, QStringList{"drop.wav"});

        commands.run(MenuCommand::Sound);
        QVERIFY(!commands.state().soundOn);
        QCOMPARE(rig.choices.value(choice::kSound, {}), QVariant(false));
    }
};

QTEST_MAIN(PlayTimeTest)
#include "test_play_time.moc"
