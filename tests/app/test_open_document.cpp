/*
 * Tests opening a picture file while a saved puzzle is open. An accepted picture replaces the
 * puzzle with an unsaved one whose picture bytes are copied into the scratch file; a refused or
 * unreadable one shows a single message box with style 48 and leaves the path, title, board, image
 * and scratch bytes as they were. OpenRig builds the starting puzzle and snapshots its scratch
 * bytes; each test snapshots the board and image key before calling OpenDocument and compares
 * after. Two tests make the copy fail, one by blocking the scratch path with a folder, one with a
 * file size limit.
 */
#include "tests/support/FakePorts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GameTestView.h"
#include "tests/support/PuzzleFiles.h"

#include <QDir>
#include <QImageWriter>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// A game with a saved 4 x 3 puzzle open, named "current.tsn", whose picture
// bytes are in the scratch file; pictures to open are written beside it.
struct OpenRig : GameRig {
    // The scratch bytes are read only after OpenDocument, so the snapshot is this puzzle's picture
    // and not whatever startUp left.
    OpenRig() {
        game->startUp({});
        PuzzleSettings s;
        s.Px = 4;
        s.Py = 3;
        s.EditAllowed = true;
        WriteFile(appDir() + "current.tsn", PuzzleBytes(appDir(), s, BmpBytes(64, 48, Qt::blue)));
        game->OpenDocument(appDir() + "current.tsn");
        scratch = ReadFile(game->PictureScratch());
    }
    // The save result is not checked; the caller supplies the format name, and the extension test
    // skips formats with no writer.
    QString picture(const QString& name, int w, int h, const char* format = "BMP") {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        img.save(appDir() + name, format);
        return appDir() + name;
    }
    // Everything a refused or failed picture must leave as it was.
    void verifyUntouched(const Board& board, qint64 picture) {
        QCOMPARE(TestView(*game).docPath, appDir() + "current.tsn");
        QCOMPARE(window.title, QStringLiteral("current.tsn - Tessarune"));
        QCOMPARE(TestView(*game).settings.Px, 4);
        QVERIFY(TestView(*game).board == board);
        // The cache key changes when an image's data is replaced, so an equal key shows the
        // picture was not swapped.
        QCOMPARE(TestView(*game).img.cacheKey(), picture);
        QCOMPARE(ReadFile(game->PictureScratch()), scratch);
    }
    QByteArray scratch;
};

} // namespace

class OpenDocumentTest : public QObject {
    Q_OBJECT
  private slots:
    void pictureSizes_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString bmp1 = QStringLiteral("縦横比が1:3以上の画像は読み込めません");
        const QString bmp2 = QStringLiteral("32ドットより小さい画像は読み込めません");
        // 300 x 100 is exactly 3:1 and opens, while 301 x 100 is refused: only a ratio beyond 3:1
        // is turned away, in either direction.
        QTest::newRow("300 x 100") << 300 << 100 << QString();
        QTest::newRow("301 x 100") << 301 << 100 << bmp1;
        QTest::newRow("100 x 301") << 100 << 301 << bmp1;
        // 100 x 20 is both over 3:1 and under 32 high, and gets the ratio message, so the ratio is
        // checked first.
        QTest::newRow("100 x 20, too elongated before too small") << 100 << 20 << bmp1;
        // 32 on each side is the smallest accepted; 31 on either side is refused.
        QTest::newRow("32 x 32") << 32 << 32 << QString();
        QTest::newRow("31 x 64") << 31 << 64 << bmp2;
        QTest::newRow("64 x 31") << 64 << 31 << bmp2;
    }
    void pictureSizes() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QString, message);
        OpenRig rig;
        const Board board = TestView(*rig.game).board;
        const qint64 picture = TestView(*rig.game).img.cacheKey();
        const QString path = rig.picture("new.bmp", w, h);
        rig.game->OpenDocument(path);
        if (!message.isEmpty()) {
            QCOMPARE(rig.boxes.shown.size(), size_t(1));
            QCOMPARE(rig.boxes.shown[0].text, message);
            QCOMPARE(rig.boxes.shown[0].style, 48);
            rig.verifyUntouched(board, picture);
            return;
        }
        QVERIFY(rig.boxes.shown.empty());
        QCOMPARE(TestView(*rig.game).img.size(), QSize(w, h));
        // The picture opens as an unsaved puzzle: no document path and a title of the program name
        // alone.
        QVERIFY(TestView(*rig.game).docPath.isEmpty());
        QCOMPARE(rig.window.title, QStringLiteral("Tessarune"));
        // The scratch file holds the picture file's exact bytes, not a re-encoding.
        QCOMPARE(ReadFile(rig.game->PictureScratch()), ReadFile(path));
        QVERIFY(TestView(*rig.game).settings.EditAllowed);
    }

    void extensionsAreComparedLowerCased_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("PHOTO.JPG") << "PHOTO.JPG" << QByteArray("JPG");
        QTest::newRow("Scan.Bmp") << "Scan.Bmp" << QByteArray("BMP");
        QTest::newRow("ANIM.GIF") << "ANIM.GIF" << QByteArray("GIF");
    }
    void extensionsAreComparedLowerCased() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        OpenRig rig;
        if (!QImageWriter::supportedImageFormats().contains(format.toLower()))
            QSKIP("no writer for the format");
        rig.game->OpenDocument(rig.picture(name, 90, 60, format.constData()));
        QVERIFY(rig.boxes.shown.empty());
        QCOMPARE(TestView(*rig.game).img.size(), QSize(90, 60));
        QVERIFY(TestView(*rig.game).docPath.isEmpty());
    }

    void unreadableFilesGetNotOpen_data() {
        QTest::addColumn<QString>("name");
        // This file is written as a real JPEG yet refused, so the extension, not the content,
        // decides what is opened.
        QTest::newRow("a JPEG named .jpeg") << "photo.jpeg";
        QTest::newRow("a picture that does not decode") << "broken.jpg";
        QTest::newRow("a picture that is not there") << "missing.gif";
        QTest::newRow("a text file") << "notes.txt";
        QTest::newRow("no extension") << "picture";
    }
    void unreadableFilesGetNotOpen() {
        QFETCH(QString, name);
        OpenRig rig;
        const Board board = TestView(*rig.game).board;
        const qint64 picture = TestView(*rig.game).img.cacheKey();
        if (name == "photo.jpeg") rig.picture(name, 64, 64, "JPG");
        // One byte is neither a picture nor anything else readable; the missing.gif row writes
        // nothing at all.
        if (name == "broken.jpg" || name == "notes.txt" || name == "picture")
            WriteFile(rig.appDir() + name, "x");
        rig.game->OpenDocument(rig.appDir() + name);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        QCOMPARE(rig.boxes.shown[0].text, QStringLiteral("このファイルは読み込めません"));
        QCOMPARE(rig.boxes.shown[0].style, 48);
        rig.verifyUntouched(board, picture);
    }

    // The scratch file cannot be replaced (a folder stands in its way): the
    // player is told, and the picture opens with its copy in a private folder.
    void aBlockedCopyGoesToAPrivateFolder() {
        OpenRig rig;
        const QString scratch = rig.game->PictureScratch();
        QVERIFY(QFile::remove(scratch));
        // With a folder holding a child at the scratch path, the scratch file cannot be written
        // there.
        QVERIFY(QDir().mkpath(scratch + "/blocked"));
        const QString path = rig.picture("fine.bmp", 64, 64);
        rig.game->OpenDocument(path);
        QCOMPARE(rig.boxes.shown.size(), size_t(1));
        // The one message names a path under the app folder's Dat/.
        QVERIFY(rig.boxes.shown[0].text.contains(rig.appDir() + "Dat/"));
        QCOMPARE(TestView(*rig.game).img.size(), QSize(64, 64));
        // The scratch path itself moves, and the new file holds the picture's bytes.
        QVERIFY(rig.game->PictureScratch() != scratch);
        QCOMPARE(ReadFile(rig.game->PictureScratch()), ReadFile(path));
    }

    // No copy can be made anywhere (a size limit stands in for a full disk):
    // the picture is refused and the open puzzle goes on as it was.
    void aFailedCopyLeavesThePuzzle() {
        OpenRig rig;
        const Board board = TestView(*rig.game).board;
        const qint64 picture = TestView(*rig.game).img.cacheKey();
        const QString path = rig.picture("fine.bmp", 64, 64);
        {
            // The limit lives only inside this block, so the checks below run without it; a 64 x
            // 64 BMP is well over 1024 bytes.
            const FileSizeLimit full(1024);
            rig.game->OpenDocument(path);
        }
        // Two boxes are shown and the refusal is the second; the first box's text is not checked
        // here.
        QCOMPARE(rig.boxes.shown.size(), size_t(2));
        QCOMPARE(rig.boxes.shown[1].text, QStringLiteral("このファイルは読み込めません"));
        QCOMPARE(TestView(*rig.game).docPath, rig.appDir() + "current.tsn");
        QVERIFY(TestView(*rig.game).board == board);
        QCOMPARE(TestView(*rig.game).img.cacheKey(), picture);
    }
};

QTEST_MAIN(OpenDocumentTest)
#include "test_open_document.moc"
