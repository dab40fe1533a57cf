/*
 * Tests of how the game opens, imports, saves and reloads puzzle files and pictures, and how it
 * copes when its scratch folder cannot be used. Each case builds its input as bytes with the
 * shared helpers, writes it into the rig's program folder, and hands it to startUp, OpenDocument,
 * LoadPuzzleFile or SaveFile. Results are read back through TestView, the list of shown boxes, the
 * window title and the bytes of the scratch picture. Failure cases record the game's state before
 * the call and require every part of it to be unchanged afterwards.
 */
#include "document/PuzzleFile.h"
#include "document/PuzzleFormat.h"
#include "tests/support/FakePorts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <optional>

using namespace tess;
using namespace tess::test;

namespace {

// A 4 x 3 puzzle with the given picture bytes.
QByteArray PuzzleBytes(const QString& appDir, const QByteArray& picture, bool viewAllowed = false) {
    // Builds a 4 x 3 editable puzzle with a completion message, and with ViewAllowed set only when
    // asked; the qualified call below picks the shared three-argument helper rather than this
    // overload.
    PuzzleSettings s;
    s.Px = 4;
    s.Py = 3;
    s.ViewAllowed = viewAllowed;
    s.EditAllowed = true;
    s.MessageText = QStringLiteral("できた！");
    return test::PuzzleBytes(appDir, s, picture);
}

} // namespace

class GameDocumentsTest : public QObject {
    Q_OBJECT
  private slots:
    // Two games on one program folder keep their pictures apart: what one
    // saves is its own picture, and one quitting leaves the other's copy.
    void twoGamesOnOneFolderKeepTheirPicturesApart() {
        // The second Game shares the rig's fake ports and program folder, so the only thing that
        // keeps the two apart is the scratch picture that each one chooses.
        GameRig a;
        GamePorts ports{a.boxes, a.window, a.random, a.timClear, a.music, a.dialogs, a.clock, a.choices};
        Game b(ports, a.appDir());
        const QByteArray first = BmpBytes(120, 90, Qt::darkGreen);
        const QByteArray second = BmpBytes(100, 80, Qt::darkRed);
        WriteFile(a.appDir() + "first.bmp", first);
        WriteFile(a.appDir() + "second.bmp", second);
        a.game->startUp({a.appDir() + "first.bmp"});
        b.startUp({a.appDir() + "second.bmp"});
        QVERIFY(a.game->PictureScratch() != b.PictureScratch());

        // The saved puzzle's embedded picture must begin with a's own bitmap, not b's, and a's
        // shutdown must leave b's scratch copy intact.
        a.game->SaveFile(a.appDir() + "a.tsn", true);
        const DecodedPuzzle saved = DecodePuzzle(ReadFile(a.appDir() + "a.tsn"), a.appDir(), {});
        QCOMPARE(saved.status, LoadStatus::Ok);
        QVERIFY(saved.pictureBytes.startsWith(first));
        a.game->shutDown();
        QCOMPARE(ReadFile(b.PictureScratch()), second);
    }

    // Scratch files that Dat cannot take are no fault of the picture: the
    // player is told what went wrong where, and the game goes on with them in
    // a private folder of its own.
    void anUnusableScratchFolderIsToldAndWorkedAround_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a file in place of Dat") << "file" << true;
        QTest::newRow("Dat cannot be written") << "unwritable" << true;
        // A file size limit stands in for a full disk; it holds in the
        // private folder too.
        QTest::newRow("a full disk") << "full" << false;
    }

    // Each row spoils Dat in its own way before startUp. The game must warn with a box that names
    // Dat and the scratch files, and, except on a full disk, open the picture from a private
    // folder.
    void anUnusableScratchFolderIsToldAndWorkedAround() {
        QFETCH(QString, kind);
        QFETCH(bool, opens);
        GameRig rig;
        const QString dat = rig.appDir() + "Dat";
        const QByteArray picture = BmpBytes(120, 90, Qt::darkGreen);
        const QString path = rig.appDir() + "p.bmp";
        WriteFile(path, picture);
        // A plain file named Dat takes the place where the folder would be.
        if (kind == "file") WriteFile(dat, "in the way");
        if (kind == "unwritable") {
            QDir().mkpath(dat);
            // The owner keeps read and execute rights but loses the right to write.
            QFile::setPermissions(dat, QFile::ReadOwner | QFile::ExeOwner);
            // The superuser writes through permissions; an immutable folder
            // stops it too.
            if (QFile(dat + "/probe").open(QIODevice::WriteOnly)) {
                QFile::remove(dat + "/probe");
                QProcess::execute("chattr", {"+i", dat});
            }
            // If even that fails to block writes, the case is skipped rather than left to pass for
            // the wrong reason.
            if (QFile(dat + "/probe").open(QIODevice::WriteOnly)) {
                QFile::remove(dat + "/probe");
                QSKIP("cannot make a folder unwritable here");
            }
        }
        {
            // The size limit is half the picture's size, so the scratch copy cannot be written; it
            // lasts only for startUp and ends with the block.
            const std::optional<FileSizeLimit> full =
                kind == "full" ? std::make_optional<FileSizeLimit>(picture.size() / 2) : std::nullopt;
            rig.game->startUp({path});
        }
        // Rights are given back before any check, because a failed QCOMPARE returns early and
        // would otherwise leave the folder locked.
        QProcess::execute("chattr", {"-i", dat});
        QFile::setPermissions(dat, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The first box must be a warning that names the Dat path. On a full disk the picture does
        // not open; otherwise that warning is the only box, and the scratch picture lies outside
        // the program folder, in the scratchDir that the warning names.
        QVERIFY(!rig.boxes.shown.empty());
        const QString told = rig.boxes.shown.front().text;
        QVERIFY2(told.contains(dat) && told.contains(QStringLiteral("作業ファイル")), qPrintable(told));
        QCOMPARE(rig.boxes.shown.front().style, int(StyleWarning));
        QCOMPARE(TestView(*rig.game).img.size() == QSize(120, 90), opens);
        if (!opens) return;
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QVERIFY(!rig.game->PictureScratch().startsWith(rig.appDir()));
        QVERIFY(told.contains(rig.game->scratchDir()));
        QCOMPARE(ReadFile(rig.game->PictureScratch()), picture);
    }

    // A puzzle with ViewAllowed opens in View mode, the title comes from the file name, docPath is
    // set, and the 4 x 3 grid deals 12 panels.
    void startUpOpensAPuzzleArgument() {
        GameRig rig;
        QDir().mkpath(rig.appDir() + "Dat");
        const QByteArray picture = BmpBytes(120, 90, Qt::darkGreen);
        const QString path = rig.appDir() + "my puzzle.tsn";
        WriteFile(path, PuzzleBytes(rig.appDir(), picture, true));
        rig.game->startUp({path});
        const Game& g = *rig.game;
        QVERIFY(rig.boxes.shown.empty());
        QCOMPARE(g.mode(), GameMode::View);
        QCOMPARE(TestView(g).settings.Px, 4);
        QCOMPARE(TestView(g).img.size(), QSize(120, 90));
        QCOMPARE(rig.window.title, QStringLiteral("my puzzle.tsn - Tessarune"));
        QCOMPARE(TestView(g).docPath, path);
        QVERIFY(ReadFile(g.PictureScratch()).startsWith(picture));
        int panels = 0;
        for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
            for (int c = 0; c < TestView(g).geo.BoardCols; ++c)
                panels += !TestView(g).board(r, c).isEmpty();
        QCOMPARE(panels, 12);
    }

    // A picture is what its bytes are, whatever its name says: only BMP,
    // JPEG and GIF content becomes a puzzle, as only those open again.
    void importedPictureIsKnownByItsContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("imported");
        QTest::newRow("BMP") << "a.bmp" << BmpBytes(64, 48, Qt::darkGreen) << true;
        QTest::newRow("GIF") << "a.gif" << GifBytes(64, 48, Qt::darkGreen) << true;
        QTest::newRow("JPEG named .gif") << "a.gif" << PictureBytes(64, 48, Qt::darkGreen, "JPEG") << true;
        QTest::newRow("BMP named .jpg") << "a.jpg" << BmpBytes(64, 48, Qt::darkGreen) << true;
        QTest::newRow("PNG named .bmp") << "a.bmp" << PictureBytes(64, 48, Qt::darkGreen, "PNG") << false;
        QTest::newRow("PNG named .jpg") << "a.jpg" << PictureBytes(64, 48, Qt::darkGreen, "PNG") << false;
        QTest::newRow("text named .jpg") << "a.jpg" << QByteArray("not a picture") << false;
    }

    // The scratch file is first filled with marker bytes. An import must replace them with the
    // file's exact bytes and survive a WritePuzzleFile and ReadPuzzleFile round trip; a refusal
    // must show one box and leave both the marker and the built-in 32 x 32 image in place.
    void importedPictureIsKnownByItsContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, imported);
        GameRig rig;
        QDir().mkpath(rig.appDir() + "Dat");
        rig.game->startUp({});
        WriteFile(rig.game->PictureScratch(), "current picture");
        const QString path = rig.appDir() + name;
        WriteFile(path, bytes);
        rig.game->OpenDocument(path);
        const Game& g = *rig.game;
        if (imported) {
            QVERIFY(rig.boxes.shown.empty());
            QCOMPARE(TestView(g).img.size(), QSize(64, 48));
            QCOMPARE(ReadFile(g.PictureScratch()), bytes);
            // What the game took in, a puzzle file can carry and give back.
            QString why;
            const QString saved = rig.appDir() + "saved.tsn";
            QVERIFY2(WritePuzzleFile(saved, TestView(g).settings, true, rig.appDir(), &why, g.scratchDir()),
                     qPrintable(why));
            QCOMPARE(ReadPuzzleFile(saved, rig.appDir(), TestView(g).settings).status, LoadStatus::Ok);
        } else {
            QCOMPARE(rig.boxes.shown.size(), size_t(1));
            QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("このファイルは読み込めません"));
            QCOMPARE(TestView(g).img.size(), QSize(32, 32));
            QCOMPARE(ReadFile(g.PictureScratch()), QByteArray("current picture"));
        }
    }

    // A 108-megapixel photo opens, is dealt and drawn, saves and opens again.
    void bigPhotoPlaysSavesAndReloads() {
        GameRig rig;
        QDir().mkpath(rig.appDir() + "Dat");
        // x / 48 runs from 0 to 249 across 12000 columns and y / 36 from 0 to 249 across 9000
        // rows, so every channel stays within 0 to 255.
        QImage photo(12000, 9000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb(x / 48, y / 36, 90);
        }
        const QByteArray jpeg = PictureBytes(photo, "JPEG");
        // Releases the 12000 x 9000 x 4 = 432,000,000-byte image before the game decodes its own
        // copy.
        photo = QImage();
        const QString path = rig.appDir() + "photo.tsn";
        WriteFile(path, PuzzleBytes(rig.appDir(), jpeg));
        Game& g = *rig.game;
        g.startUp({path});
        QVERIFY(rig.boxes.shown.empty());
        QCOMPARE(TestView(g).img.size(), QSize(12000, 9000));
        QCOMPARE(g.mode(), GameMode::Play);
        int panels = 0;
        for (int r = 0; r < TestView(g).geo.BoardRows; ++r)
            for (int c = 0; c < TestView(g).geo.BoardCols; ++c)
                panels += !TestView(g).board(r, c).isEmpty();
        QCOMPARE(panels, 12);
        const QString again = rig.appDir() + "photo again.tsn";
        g.SaveFile(again, true);
        // The save shows exactly one box, so the check after reloading proves that loading showed
        // none.
        QCOMPARE(rig.boxes.shown.back().text, QStringLiteral("保存しました"));
        // The image is cleared so that only the reload can bring back the 12000 x 9000 size.
        TestView(g).img = QImage();
        g.LoadPuzzleFile(again);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(TestView(g).img.size(), QSize(12000, 9000));
        QCOMPARE(TestView(g).docPath, again);
    }

    // With no arguments, TSN/TSN.tsn is opened, titled by its file name and played.
    void startUpOpensTheDefaultPuzzle() {
        GameRig rig;
        QDir().mkpath(rig.appDir() + "TSN");
        QDir().mkpath(rig.appDir() + "Dat");
        WriteFile(rig.appDir() + "TSN/TSN.tsn", PuzzleBytes(rig.appDir(), BmpBytes(64, 64, Qt::red)));
        rig.game->startUp({});
        QCOMPARE(TestView(*rig.game).img.size(), QSize(64, 64));
        QCOMPARE(rig.window.title, QStringLiteral("TSN.tsn - Tessarune"));
        QCOMPARE(rig.game->mode(), GameMode::Play);
    }

    void badFileLeavesTheGameAsItWas_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        // A file one byte short or one byte long gets the cannot-read message; a bad grid, an
        // undecodable picture or a missing file gets the load-failure message.
        QTest::newRow("one byte short") << "short" << QStringLiteral("このファイルは読み込めません");
        QTest::newRow("one byte long") << "long" << QStringLiteral("このファイルは読み込めません");
        QTest::newRow("grid of 200") << "px200" << QStringLiteral("ロードに失敗しました");
        QTest::newRow("picture that does not decode") << "picture" << QStringLiteral("ロードに失敗しました");
        QTest::newRow("missing file") << "missing" << QStringLiteral("ロードに失敗しました");
    }
    void badFileLeavesTheGameAsItWas() {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        WriteFile(g.PictureScratch(), "current picture bytes");
        TestView(g).docPath = rig.appDir() + "current.tsn";
        rig.window.title = QStringLiteral("current.tsn - Tessarune");
        QByteArray bytes = PuzzleBytes(rig.appDir(), BmpBytes(64, 48, Qt::blue));
        if (damage == "short") bytes.chop(1);
        if (damage == "long") bytes.append('\0');
        // The first byte is set to 200, which gives the row's grid of 200.
        if (damage == "px200") bytes[0] = char(200);
        if (damage == "picture") bytes = PuzzleBytes(rig.appDir(), QByteArray(100, 'x'));
        const QString path = rig.appDir() + "bad.tsn";
        if (damage != "missing") WriteFile(path, bytes);

        // Settings, board, image cacheKey, which changes whenever the image is replaced, mode,
        // title and scratch bytes are all taken before the load, and each must be the same
        // afterwards.
        const PuzzleSettings settings = TestView(g).settings;
        const Board board = TestView(g).board;
        const qint64 picture = TestView(g).img.cacheKey();
        const GameMode mode = g.mode();
        g.LoadPuzzleFile(path);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, message);
        QCOMPARE(rig.boxes.shown[0].style, 48);
        QVERIFY(TestView(g).settings == settings);
        QVERIFY(TestView(g).board == board);
        QCOMPARE(TestView(g).img.cacheKey(), picture);
        QCOMPARE(g.mode(), mode);
        QCOMPARE(rig.window.title, QStringLiteral("current.tsn - Tessarune"));
        QCOMPARE(ReadFile(g.PictureScratch()), QByteArray("current picture bytes"));
    }

    // The picture is written straight into the scratch file; after the save, Px is set to 3 so
    // that only reading the file can bring back 6. The test expects the blind cell that was set to
    // 1 to come back as BlindFree.
    void saveThenLoadPlaysTheSamePuzzle() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        const QByteArray picture = BmpBytes(80, 80, Qt::yellow);
        WriteFile(g.PictureScratch(), picture);
        TestView(g).settings.Px = 6;
        TestView(g).settings.Joint = false;
        TestView(g).settings.BlindTable(1, 2) = 1;
        const QString path = rig.appDir() + "saved.tsn";
        g.SaveFile(path, true);
        QCOMPARE(rig.boxes.shown.back().text, QStringLiteral("保存しました"));
        QCOMPARE(rig.boxes.shown.back().style, 0);
        QCOMPARE(rig.window.title, QStringLiteral("saved.tsn - Tessarune"));
        TestView(g).settings.Px = 3;
        g.LoadPuzzleFile(path);
        QCOMPARE(TestView(g).settings.Px, 6);
        QVERIFY(!TestView(g).settings.Joint);
        QCOMPARE(TestView(g).settings.BlindTable(1, 2), std::int16_t(BlindFree));
        QCOMPARE(TestView(g).img.size(), QSize(80, 80));
    }

    void failedSaveKeepsTheOldFile() {
        GameRig rig;
        rig.game->startUp({});
        Game& g = *rig.game;
        // With the scratch picture gone, the save fails: the failure message is shown, the old
        // file keeps its bytes, and the title stays without a document name.
        QFile::remove(g.PictureScratch()); // nothing to embed
        const QString path = rig.appDir() + "old.tsn";
        WriteFile(path, "old puzzle");
        g.SaveFile(path, true);
        QCOMPARE(rig.boxes.shown.back().text, QStringLiteral("セーブに失敗しました"));
        QCOMPARE(ReadFile(path), QByteArray("old puzzle"));
        QCOMPARE(rig.window.title, QStringLiteral("Tessarune"));
    }
};

QTEST_MAIN(GameDocumentsTest)
#include "test_game_documents.moc"
