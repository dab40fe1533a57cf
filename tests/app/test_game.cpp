/*
 * Qt Test cases that drive a Game through GameRig's fake ports (message boxes, window, timers,
 * music, MIDI) and read its inner state through TestView. Each case builds a fresh rig, most call
 * startUp with an argument list, and then check the window rectangle, the dealt board, the mode,
 * the scratch files and the boxes that were shown. The order of calls matters throughout: startUp
 * must run before ShowMessage, SetMode, BeginClear or shutDown are tried. Two small helpers count
 * the filled board cells and write a solid test picture to disk.
 */
#include "app/CommandLine.h"
#include "base/SystemNames.h"
#include "tests/support/ByteNames.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// Scans every row and column of the current geometry and counts the cells that hold a panel; after
// the built-in 5 x 5 puzzle is dealt, the tests expect 25.
int PanelsOnBoard(const Game& g) {
    int n = 0;
    for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
        for (int c = 0; c < TestView(g).geo.BoardCols; ++c)
            n += !TestView(g).board(r, c).isEmpty();
    return n;
}

// Writes a solid dark cyan w x h image, in a format that Qt picks from the file extension, and
// returns the path so that a call can be passed straight to startUp; the result of save is not
// checked, so a failed write only shows up later as a missing picture.
QString WritePicture(const QString& path, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    img.save(path);
    return path;
}

} // namespace

class GameTest : public QObject {
    Q_OBJECT
  private slots:
    // With no arguments, the rig's 8 x 30 pixel frame at 15 twips per pixel gives 120 and 450
    // twips; the window is 740 + 8 = 748 wide and 740 + 30 = 770 tall, so centring gives x = 276 /
    // 2 = 138 and y = -2 / 2 = -1. Ten columns of 74 pixels span the 740-pixel picture.
    void startUpWithNothingDealsTheBuiltInPicture() {
        GameRig rig;
        rig.window.frame = QSize(8, 30);
        rig.game->startUp({});
        Game& g = *rig.game;
        QVERIFY(!g.busy());
        // startUp creates the Dat folder even when no file is given.
        QVERIFY(QDir(rig.appDir() + "Dat").exists());
        QCOMPARE(g.windowSizer().twipsPerPixelX(), 15);
        QCOMPARE(g.windowSizer().frameWidth(), 8 * 15);
        QCOMPARE(g.windowSizer().frameHeight(), 30 * 15);
        // 1024 x 768: a 740-pixel square plus the frame, centred on the screen.
        QCOMPARE(rig.window.rect, QRect((1024 - 748) / 2, (768 - 770) / 2, 748, 770));
        QCOMPARE(QSize(TestView(g).pict.width(), TestView(g).pict.height()), QSize(740, 740));
        QCOMPARE(g.mode(), GameMode::Play);
        QCOMPARE(TestView(g).settings.Px, 5);
        QCOMPARE(TestView(g).settings.Py, 5);
        QVERIFY(TestView(g).settings.Joint);
        QCOMPARE(TestView(g).settings.FC2, 0xFFFFFF);
        QCOMPARE(TestView(g).geo.BoardCols, 10);
        QCOMPARE(TestView(g).geo.CellW, 74);
        QCOMPARE(PanelsOnBoard(g), 25);
        QVERIFY(rig.boxes.shown.empty());
    }

    // 120 dpi gives 1440 / 120 = 12 twips per pixel, just as the 15 of the first case matches 1440
    // / 96.
    void twipsFollowTheScreen() {
        GameRig rig;
        rig.window.dpi = 120;
        rig.game->startUp({});
        QCOMPARE(rig.game->windowSizer().twipsPerPixelX(), 12);
    }

    // A .jpeg argument is refused with exactly one box, of style 48 and titled TSN, and the
    // built-in puzzle is still dealt afterwards, which gives 25 panels.
    void unsupportedArgumentWarnsThenFallsThrough() {
        GameRig rig;
        // Starts true, so the check below passes only if the callback really ran while the box was
        // open and saw that the picture was not persistent.
        bool persistentDuringBox = true;
        rig.boxes.onShow = [&] { persistentDuringBox = TestView(*rig.game).pict.persistent(); };
        rig.game->startUp({QStringLiteral("/tmp/picture.jpeg")});
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("このファイルは読み込めません"));
        QCOMPARE(rig.boxes.shown[0].style, 48);
        QCOMPARE(rig.boxes.shown[0].title, QStringLiteral("TSN"));
        QVERIFY(!persistentDuringBox); // shown directly, without the dialog wrap
        QCOMPARE(PanelsOnBoard(*rig.game), 25);
    }

    // A picture that does not exist is passed over with no box at all, unlike the refused .jpeg
    // above, and the built-in puzzle is dealt as usual.
    void unreadablePictureFallsThroughSilently() {
        GameRig rig;
        rig.game->startUp({rig.appDir() + "missing.BMP"});
        QVERIFY(rig.boxes.shown.empty());
        QCOMPARE(PanelsOnBoard(*rig.game), 25);
    }

    // A picture argument sets the image to the file's own 96 x 64, sets EditAllowed and leaves
    // docPath empty, and the scratch picture must match the original byte for byte.
    void pictureArgumentBecomesTheNewPuzzle() {
        GameRig rig;
        const QString path = WritePicture(rig.appDir() + "my picture.bmp", 96, 64);
        rig.game->startUp({path});
        QCOMPARE(TestView(*rig.game).img.size(), QSize(96, 64));
        QVERIFY(TestView(*rig.game).settings.EditAllowed);
        QVERIFY(TestView(*rig.game).docPath.isEmpty());
        QFile scratch(rig.game->PictureScratch());
        QVERIFY(scratch.open(QIODevice::ReadOnly));
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(scratch.readAll(), original.readAll());
    }

    // A name on the command line is the system's bytes: a puzzle or a
    // picture whose name is not text opens, the title shows the name with a
    // replacement mark, and the file whose name is the shown one is not read.
    void byteNamedArgumentOpensItsOwnFile_data() {
        // None of these names is valid UTF-8 text, or else it contains a newline, so decoding the
        // name as text does not give back the same bytes.
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("0xff puzzle") << QByteArray("\xff.tsn");
        QTest::newRow("Latin-1 puzzle") << QByteArray("caf\xe9.tsn");
        QTest::newRow("puzzle with a newline") << QByteArray("a\nb.tsn");
        QTest::newRow("Latin-1 picture") << QByteArray("caf\xe9.bmp");
    }
    void byteNamedArgumentOpensItsOwnFile() {
        QFETCH(QByteArray, name);
        GameRig rig;
        const QString folder = rig.appDir() + "names/";
        QVERIFY(QDir().mkpath(folder));
        const EmptiedAtEnd emptied(folder);
        const QString path = folder + Bytes(name);
        const bool puzzle = name.endsWith(".tsn");
        const auto file = [&](int px, int py, int w, int h) {
            PuzzleSettings s;
            s.Px = px;
            s.Py = py;
            s.EditAllowed = true;
            const QByteArray picture = BmpBytes(w, h, Qt::darkCyan);
            return puzzle ? PuzzleBytes(rig.appDir(), s, picture) : picture;
        };
        QVERIFY(WriteFile(path, file(4, 3, 96, 64)));
        // When the name decoded by Qt differs from the real one, a decoy is written under the
        // decoded name with a 6 x 5 grid and an 80 x 60 picture, so opening the wrong file would
        // show those numbers instead of 4 x 3 and 96 x 64.
        if (QtDecoded(path) != path) QVERIFY(WriteFile(QtDecoded(path), file(6, 5, 80, 60)));
        // The argument reaches the game the way a real process gets it: as system bytes in a
        // two-entry argv whose first entry is the program name.
        const QByteArray argument = SystemName(path);
        const char* argv[] = {"tessarune", argument.constData()};
        rig.game->startUp(CommandLineArguments(2, argv));
        QVERIFY(rig.boxes.shown.empty());
        QCOMPARE(TestView(*rig.game).img.size(), QSize(96, 64));
        // A picture opens in Edit mode and a puzzle opens in Play mode; only a puzzle goes on to
        // have its grid, docPath and title checked.
        QCOMPARE(rig.game->mode(), puzzle ? GameMode::Play : GameMode::Edit);
        if (!puzzle) return;
        QCOMPARE(TestView(*rig.game).settings.Px, 4);
        QCOMPARE(TestView(*rig.game).settings.Py, 3);
        QCOMPARE(TestView(*rig.game).docPath, path);
        QCOMPARE(rig.window.title, ShownName(Bytes(name)) + " - Tessarune");
    }

    // 31 x 40 is under 32 dots on one side, and 100 x 33 is a ratio of about 3.03; 31 x 10 breaks
    // both rules, yet the ratio message is expected, so the ratio check wins when both apply.
    void refusedPictureEndsStartUpWithoutAGame_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QString>("text");
        QTest::newRow("too small") << 31 << 40 << QStringLiteral("32ドットより小さい画像は読み込めません");
        QTest::newRow("too elongated")
            << 100 << 33 << QStringLiteral("縦横比が1:3以上の画像は読み込めません");
        QTest::newRow("elongated and small")
            << 31 << 10 << QStringLiteral("縦横比が1:3以上の画像は読み込めません");
    }
    // After a refusal there is one box, the board is never laid out, no scratch picture is left,
    // and the image is still the built-in 32 x 32.
    void refusedPictureEndsStartUpWithoutAGame() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QString, text);
        GameRig rig;
        const QString path = WritePicture(rig.appDir() + "a.bmp", w, h);
        rig.game->startUp({path});
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, text);
        QCOMPARE(rig.boxes.shown[0].style, 48);
        QVERIFY(!TestView(*rig.game).boardLaidOut);
        QVERIFY(!QFile::exists(rig.game->PictureScratch()));
        QCOMPARE(TestView(*rig.game).img.size(), QSize(32, 32)); // still the built-in picture
    }

    void shutDownDeletesOnlyThePictureScratch() {
        GameRig rig;
        rig.game->startUp({});
        const QString dat = rig.game->scratchDir();
        QVERIFY(dat.startsWith(rig.appDir() + "Dat/"));
        // Both files are created empty, because each QFile closes when it goes out of scope.
        for (const char* name : {"Dmy1.dat", "Dmy2.dat"}) {
            QFile f(dat + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Of the two files, shutDown must remove Dmy2.dat and keep Dmy1.dat; the second call must
        // not fail even though the file is already gone.
        rig.game->shutDown();
        QVERIFY(!QFile::exists(dat + "Dmy2.dat"));
        QVERIFY(QFile::exists(dat + "Dmy1.dat"));
        rig.game->shutDown(); // nothing left to delete: no failure
    }

    // During the box the mode stays Play and the picture is persistent, and afterwards the mode is
    // still Play and persistence is turned off. The snapshot taken inside onShow proves that the
    // board was painted before the box opened.
    void messageBoxInPlayKeepsThePlayMode() {
        GameRig rig;
        rig.game->startUp({});
        // Loading is not the mode after startUp, so a Play result here proves that the callback
        // ran.
        GameMode modeDuringBox = GameMode::Loading;
        bool persistentDuringBox = false;
        QImage shownBehindBox;
        rig.boxes.onShow = [&] {
            modeDuringBox = rig.game->mode();
            persistentDuringBox = TestView(*rig.game).pict.persistent();
            shownBehindBox = TestView(*rig.game).pict.image().copy();
        };
        rig.boxes.answers = {AnswerYes};
        QCOMPARE(rig.game->ShowMessage("Replay"), int(AnswerYes));
        QCOMPARE(modeDuringBox, GameMode::Play);
        QVERIFY(persistentDuringBox);
        QCOMPARE(rig.game->mode(), GameMode::Play);
        QVERIFY(!TestView(*rig.game).pict.persistent());
        // The board was drawn into the kept image before the box opened.
        const Game& g = *rig.game;
        bool found = false;
        for (int r = 0; r < TestView(g).geo.BoardRows && !found; ++r)
            for (int c = 0; c < TestView(g).geo.BoardCols && !found; ++c)
                if (!TestView(g).board(r, c).isEmpty()) {
                    // The centre of cell (r, c) is BoardLeft + c * CellW + CellW / 2; with a CellW
                    // of 74 that is 37 pixels into the cell. A pixel that differs from the
                    // background means a panel was drawn there.
                    const QPoint mid(
                        TestView(g).geo.BoardLeft + c * TestView(g).geo.CellW + TestView(g).geo.CellW / 2,
                        TestView(g).geo.BoardTop + r * TestView(g).geo.CellH + TestView(g).geo.CellH / 2);
                    found = shownBehindBox.pixel(mid) != g.background().surface().background().rgb();
                }
        QVERIFY(found);
        // No answer is queued for this second box, and the test expects it to return AnswerNo.
        QCOMPARE(rig.game->ShowMessage("Guard"), int(AnswerNo));
        QCOMPARE(rig.boxes.shown.back().text, QStringLiteral("編集禁止で保存します\r\nよろしいですか?"));
    }

    // The black outline of the dialog wrap goes into the kept image while the
    // box closes, and the board is drawn over it again at once.
    void outlineIsGoneAfterTheBox_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("Save") << "Save" << int(AnswerOk);
        QTest::newRow("Prop") << "Prop" << int(AnswerOk);
        QTest::newRow("DealErr") << "DealErr" << int(AnswerOk);
        QTest::newRow("No to Replay") << "Replay" << int(AnswerNo);
    }

    void outlineIsGoneAfterTheBox() {
        QFETCH(QString, key);
        QFETCH(int, answer);
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        // A non-black background is painted first, so that a black outline left behind would stand
        // out at the edges.
        g.background().surface().setBackground(QColor(200, 120, 40));
        g.BackSetDraw();
        g.Pict_Paint();
        const QImage board = TestView(g).pict.image().copy();
        const int w = board.width(), h = board.height();
        // Where the outline would stay, the board shows something else.
        const QList<QPoint> edges = {QPoint(w / 2, 0), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1),
                                     QPoint(0, h / 2)};
        // At least one edge midpoint must be non-black beforehand, or else a stray outline could
        // not be detected.
        int notBlack = 0;
        for (const QPoint p : edges)
            notBlack += board.pixel(p) != qRgb(0, 0, 0);
        QVERIFY(notBlack > 0);
        rig.boxes.answers = {answer};
        QCOMPARE(g.ShowMessage(key), answer);
        for (const QPoint p : edges)
            QCOMPARE(TestView(g).pict.image().pixel(p), board.pixel(p));
        // After the box closes, every edge pixel and then the whole image must equal the snapshot
        // taken before the box.
        QCOMPARE(TestView(g).pict.image(), board);
    }

    void setModeSideEffects() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        // Leaving Cleared stops the animation timer.
        g.SetMode(GameMode::Cleared);
        // Mode is already Cleared, so this second SetMode(Cleared) counts as leaving Cleared and
        // must stop the timer that was just started.
        rig.timClear.start();
        g.SetMode(GameMode::Cleared);
        QVERIFY(!rig.timClear.isActive());
        // Entering EditConnect resets the join mark.
        TestView(g).connect.mark = 1000;
        g.SetMode(GameMode::EditConnect);
        QCOMPARE(TestView(g).connect.mark, 0);
        // A window fitted to the picture gets its kept rectangle back first.
        g.SetMode(GameMode::Play);
        const QRect play = rig.window.rect;
        // BeginClear fits the window to the picture, which sets a non-zero fit state and moves the
        // rectangle; SetMode(Play) must then restore the kept rectangle and the 740 x 740 picture.
        g.BeginClear();
        QCOMPARE(g.mode(), GameMode::Cleared);
        QVERIFY(g.windowSizer().fitState() != 0);
        QVERIFY(rig.window.rect != play);
        g.SetMode(GameMode::Play);
        QCOMPARE(g.windowSizer().fitState(), 0);
        QCOMPARE(rig.window.rect, play);
        QCOMPARE(QSize(TestView(g).pict.width(), TestView(g).pict.height()), QSize(740, 740));
    }

    void playMusicFollowsTheMode() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        TestView(g).settings.Bgm1 = QStringLiteral("/media/play tune.mid");
        // StartGame opens the Bgm1 tune and starts the music timer, and the first MIDI log entry
        // names the file.
        g.StartGame(false);
        QVERIFY(rig.music.midiOpen());
        QVERIFY(rig.timBgm.isActive());
        QCOMPARE(rig.midi.log.first(), QStringLiteral("open /media/play tune.mid"));
        g.SetMode(GameMode::View);
        g.SetMode(GameMode::Play);
        // View, Play and the Prop box, which passes through Dialog mode, all keep the tune open;
        // only Edit closes it, and exactly once.
        g.ShowMessage(QStringLiteral("Prop")); // the dialog wrap goes through Dialog and back
        QVERIFY(rig.music.midiOpen());
        QVERIFY(!rig.midi.log.contains(QStringLiteral("close")));
        g.SetMode(GameMode::Edit);
        QVERIFY(!rig.music.midiOpen());
        QVERIFY(!rig.timBgm.isActive());
        QCOMPARE(rig.midi.log.count(QStringLiteral("close")), 1);
    }

    // CloseEditors in Play mode must leave both the mode and the board as they were.
    void closeEditorsOutsideTheEditorsDoesNothing() {
        GameRig rig;
        rig.game->startUp({});
        const Board before = TestView(*rig.game).board;
        rig.game->CloseEditors();
        QCOMPARE(rig.game->mode(), GameMode::Play);
        QVERIFY(TestView(*rig.game).board == before);
    }

    void dispatchersIgnoreCommandsWhileBusy() {
        GameRig rig;
        {
            // The guard holds the busy flag for this scope only, so Init is ignored and Px stays
            // at 9.
            const BusyGuard busy(TestView(*rig.game).busy);
            TestView(*rig.game).settings.Px = 9;
            rig.game->MakeMain("Init");
            QCOMPARE(TestView(*rig.game).settings.Px, 9);
        }
        // Once the guard is gone, the same command resets Px to 5, the size of the built-in
        // puzzle.
        rig.game->MakeMain("Init");
        QCOMPARE(TestView(*rig.game).settings.Px, 5);
        // A command name with no handler must pass without failing.
        rig.game->MakeMain("NoSuchCommand"); // unknown commands are ignored
    }
};

QTEST_MAIN(GameTest)
#include "test_game.moc"
