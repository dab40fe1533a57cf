// The tsn tool, run as a program: make, info, check and extract, with their
// refusals and exit statuses.

#include "base/SystemNames.h"
#include "document/Cp932.h"
#include "document/PuzzleFormat.h"
#include "tests/document/DocumentTestFiles.h"
#include "tests/support/ByteNames.h"
#include "tests/support/SocketFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace tess;
using namespace tess::testing;

namespace {

// Outcome of one tsn run: status keeps -1 when the spawn fails or the child ends by a signal
// rather than by exit, so no expected status of 0, 1 or 2 can match it; out and err hold the
// child's stdout and stderr read back as UTF-8.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Bytes of a test image of the given size encoded in the given format; rows that need a too-wide,
// too-small or PNG picture all come from here.
QByteArray Picture(int w, int h, const char* format) {
    return Encoded(TestImage(w, h), format);
}

// A BMP whose header is sound but whose file ends inside its colour table:
// its size can be read, its pixels cannot.
QByteArray CutBmp() {
    // 54 bytes is the size of a BMP file header with its 40-byte info header, so the 400 bytes
    // kept after it stop inside the palette of the 8-bit indexed picture.
    return Encoded(TestImage(64, 64).convertToFormat(QImage::Format_Indexed8), "BMP").left(54 + 400);
}

// What stands at path, without following a link: a link and where it
// leads, a file and what it holds, a pipe, a folder, or nothing.
QString EntryAt(const QString& path) {
    struct stat st {};
    // lstat, not stat, so a link is reported as a link even when what it leads to is missing, as
    // the dangling-link rows need.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("nothing");
    if (S_ISLNK(st.st_mode)) return QStringLiteral("link to ") + QFile::symLinkTarget(path);
    // A pipe is named before any read is tried, since reading a pipe with no writer would block
    // the test.
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("pipe");
    if (S_ISDIR(st.st_mode)) return QStringLiteral("folder");
    // Anything that is not a link, pipe or folder is read whole and shown as hex, so a
    // before-and-after comparison catches any change to its bytes.
    return QStringLiteral("file: ") + QString::fromLatin1(ReadAll(path).toHex());
}

} // namespace

// Drives the built tsn program through one shared temporary folder: initTestCase must run first to
// find the tool and lay out the program folder, and several rows reuse files that earlier rows or
// slots left there.
class TestTsn : public QObject {
    Q_OBJECT

  private:
    // Holds every file the tests write; QTemporaryDir removes it when the test object goes away.
    QTemporaryDir dir_;
    // Ends in a slash, so appending a relative name such as "Back/sky.jpg" yields a path inside
    // it; every run passes it as --appdir.
    QString appDir_;
    QString tool_;
    QString picture_;

    // Joins with a plain '/', so name is taken as relative to the temporary folder.
    QString at(const QString& name) const { return dir_.path() + u'/' + name; }

    // Runs tsn with each argument's own bytes, which QProcess would turn
    // into another name when they are not text; what it writes goes to
    // files, so that neither stream waits for the other to be read.
    Run tsn(QStringList args) const {
        // The tool's path becomes argv[0] and is also the path posix_spawn runs, so no PATH search
        // takes place; --appdir goes last, after every option the caller gave.
        args.prepend(tool_);
        args << QStringLiteral("--appdir") << appDir_;
        // The byte arrays are kept in their own list for the whole call so that the char pointers
        // in argv stay valid until the child has been spawned; the pointers are taken only after
        // the list is complete.
        QByteArrayList bytes;
        std::vector<char*> argv;
        for (const QString& a : args)
            bytes << SystemName(a);
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        // execve-style argument vectors must end with a null pointer.
        argv.push_back(nullptr);
        // The same two file names serve every run; O_TRUNC below empties them so each run reads
        // back only its own output.
        const QByteArray out = QFile::encodeName(at(QStringLiteral("stdout.txt")));
        const QByteArray err = QFile::encodeName(at(QStringLiteral("stderr.txt")));
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        Run r;
        // The child inherits this process's environment; on a failed spawn nothing is waited for
        // and status stays -1.
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            // Retries only when waitpid is interrupted by a signal; any other failure ends the
            // loop with status still 0.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            // WEXITSTATUS is meaningful only after a normal exit, hence the check.
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&files);
        // decodeName turns the encoded file name back into the QString path that ReadAll takes.
        r.out = QString::fromUtf8(ReadAll(QFile::decodeName(out)));
        r.err = QString::fromUtf8(ReadAll(QFile::decodeName(err)));
        return r;
    }

    // Parses the output of info --json; when the run fails the error text is logged and the
    // unparsable or empty output yields an empty object, so every later comparison fails on
    // default values.
    QJsonObject info(const QString& file) const {
        const Run r = tsn({QStringLiteral("info"), QStringLiteral("--json"), file});
        if (r.status != 0) qWarning() << r.err;
        // Non-JSON text makes fromJson return a null document, whose object() is empty.
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // With TESS_PROGRAM_DIR unset the path becomes "/tsn", and the executability check that
        // follows stops the whole test case.
        tool_ = qEnvironmentVariable("TESS_PROGRAM_DIR") + QStringLiteral("/tsn");
        QVERIFY2(QFileInfo(tool_).isExecutable(), qPrintable(tool_));
        appDir_ = at(QStringLiteral("Game/"));
        // Each media file holds the single byte "x": make accepts them and info reports them as
        // existing, so the options below only need the names to resolve inside the program folder.
        for (const char* f : {"Back/sky.jpg", "Bgm1/stroll.mid", "Bgm2/fanfare.mid", "Wave/click.wav"}) {
            QDir().mkpath(QFileInfo(appDir_ + QLatin1String(f)).path());
            WriteAll(appDir_ + QLatin1String(f), "x");
        }
        picture_ = at(QStringLiteral("picture.jpg"));
        // A 120 x 90 JPEG, whose width makeDefaults reads back through info.
        WriteAll(picture_, Picture(120, 90, "JPEG"));
    }

    // make with only a picture and an output name; every value checked is what the tool chooses
    // when nothing is asked.
    void makeDefaults() {
        const QString out = at(QStringLiteral("defaults.tsn"));
        const Run r = tsn({QStringLiteral("make"), picture_, out});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = info(out);
        const QJsonObject h = j[u"header"].toObject();
        QCOMPARE(h[u"px"].toInt(), 5);
        QCOMPARE(h[u"py"].toInt(), 5);
        QCOMPARE(h[u"joint"].toBool(), true);
        QCOMPARE(h[u"viewAllowed"].toBool(), false);
        QCOMPARE(h[u"textFlg"].toBool(), false);
        QCOMPARE(h[u"editAllowed"].toBool(), true);
        const QJsonObject s = j[u"settings"].toObject();
        QCOMPARE(s[u"FONTNAME"].toString(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(s[u"FONTSIZE"].toInt(), 24);
        QCOMPARE(s[u"TEXTPOS1"].toInt(), 1);
        QCOMPARE(s[u"TEXTPOS2"].toInt(), 1);
        QCOMPARE(s[u"TEXTCOLOR1"].toInt(), 0xFFFFFF);
        QCOMPARE(s[u"FC2"].toInt(), 0xFFFFFF);
        QCOMPARE(s[u"TEXT"].toString(), QStringLiteral("テキストを編集してください"));
        // No background was given, so info reports BACK as JSON null rather than an object.
        QVERIFY(s[u"BACK"].isNull());
        QCOMPARE(j[u"picture"].toObject()[u"width"].toInt(), 120);
    }

    // Every option comes back through info --json as asked.
    void makeEverything() {
        const QString out = at(QStringLiteral("everything.tsn"));
        const Run r = tsn({QStringLiteral("make"),
                           picture_,
                           out,
                           "--grid",
                           "4x3",
                           "--no-join",
                           "--view",
                           "--back",
                           appDir_ + "Back/sky.jpg",
                           "--back-layout",
                           "tile",
                           "--frame-color",
                           "#FF0000",
                           "--select-color",
                           "255",
                           "--blind-face",
                           "5",
                           "--blind",
                           "0,0;3,2",
                           "--blind",
                           "1,1",
                           "--group",
                           "1,0;2,0;2,1",
                           "--group",
                           "0,2;1,2",
                           "--bgm1",
                           appDir_ + "Bgm1/stroll.mid",
                           "--bgm2",
                           appDir_ + "Bgm2/fanfare.mid",
                           "--wave",
                           appDir_ + "Wave/click.wav",
                           "--message",
                           "よくできました\\n2行目",
                           "--font",
                           "IPAPGothic",
                           "--font-size",
                           "40",
                           "--bold",
                           "--italic",
                           "--text-place",
                           "right,bottom",
                           "--text-style",
                           "shadow",
                           "--thick-outline",
                           "--text-color",
                           "#00FF00",
                           "--text-color2",
                           "#123456"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = info(out);
        const QJsonObject h = j[u"header"].toObject();
        QCOMPARE(h[u"px"].toInt(), 4);
        QCOMPARE(h[u"py"].toInt(), 3);
        QCOMPARE(h[u"joint"].toBool(), false);
        QCOMPARE(h[u"viewAllowed"].toBool(), true);
        QCOMPARE(h[u"textFlg"].toBool(), true);
        const QJsonObject s = j[u"settings"].toObject();
        QCOMPARE(s[u"BACK"].toObject()[u"stored"].toString(), QStringLiteral("#Back\\sky.jpg"));
        QCOMPARE(s[u"BGM1"].toObject()[u"stored"].toString(), QStringLiteral("#Bgm1\\stroll.mid"));
        QCOMPARE(s[u"BGM2"].toObject()[u"stored"].toString(), QStringLiteral("#Bgm2\\fanfare.mid"));
        QCOMPARE(s[u"WAVE"].toObject()[u"stored"].toString(), QStringLiteral("#Wave\\click.wav"));
        QCOMPARE(s[u"WAVE"].toObject()[u"exists"].toBool(), true);
        QCOMPARE(s[u"BACKMODE"].toInt(), 3);
        QCOMPARE(s[u"FC1"].toInt(), 0x0000FF);
        QCOMPARE(s[u"FC2"].toInt(), 255);
        QCOMPARE(s[u"BLINDNO"].toInt(), 5);
        // The two --blind options merge into one list, each entry as column,row: (0,0), (1,1),
        // (3,2).
        QCOMPARE(s[u"BLIND"].toArray(), (QJsonArray{QJsonArray{0, 0}, QJsonArray{1, 1}, QJsonArray{3, 2}}));
        // One row per grid row, one entry per column, 0 for no group and groups numbered in the
        // order given: group 1 is (1,0),(2,0),(2,1) and group 2 is (0,2),(1,2), giving rows 0110,
        // 0010 and 2200 for this 4 x 3 grid.
        QCOMPARE(s[u"CONNECT"].toArray(),
                 (QJsonArray{QJsonArray{0, 1, 1, 0}, QJsonArray{0, 0, 1, 0}, QJsonArray{2, 2, 0, 0}}));
        // The message was passed with a literal backslash-n, which the tool stores as a CR LF line
        // break.
        QCOMPARE(s[u"TEXT"].toString(), QStringLiteral("よくできました\r\n2行目"));
        QCOMPARE(s[u"FONTNAME"].toString(), QStringLiteral("IPAPGothic"));
        QCOMPARE(s[u"FONTSIZE"].toInt(), 40);
        QCOMPARE(s[u"FONTBOLD"].toBool(), true);
        QCOMPARE(s[u"FONTITALIC"].toBool(), true);
        // right,bottom gives 2 for both positions, where makeDefaults shows 1,1.
        QCOMPARE(s[u"TEXTPOS1"].toInt(), 2);
        QCOMPARE(s[u"TEXTPOS2"].toInt(), 2);
        QCOMPARE(s[u"TEXTPATTERN"].toInt(), 1);
        QCOMPARE(s[u"TEXTTRIM"].toInt(), 1);
        QCOMPARE(s[u"TEXTCOLOR1"].toInt(), 0x00FF00);
        QCOMPARE(s[u"TEXTCOLOR2"].toInt(), 0x563412);

        // Without --json, info prints plain text: the grid size, the stored media names in quotes
        // and the message lines indented by two spaces, separated by LF.
        const Run text = tsn({QStringLiteral("info"), out});
        QCOMPARE(text.status, 0);
        QVERIFY(text.out.contains(QStringLiteral("4 x 3 panels")));
        QVERIFY(text.out.contains(QStringLiteral("\"#Wave\\click.wav\"")));
        QVERIFY(text.out.contains(QStringLiteral("  よくできました\n  2行目")));
    }

    // An empty first argument stands for the shared picture, any other is a name in the temporary
    // folder; status 2 is expected where an option's form is wrong and 1 where its value or the
    // picture is refused.
    void makeRefusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString wide = QStringLiteral("wide.bmp");
        const QString small = QStringLiteral("small.bmp");
        // 301 x 100 is just over three times as wide as it is tall.
        QTest::newRow("1:3 picture") << QStringList{wide} << 1 << "縦横比が1:3以上の画像は読み込めません";
        // 31 pixels wide is one below the 32 the message names.
        QTest::newRow("small picture") << QStringList{small} << 1 << "32ドットより小さい画像は読み込めません";
        QTest::newRow("png picture") << QStringList{QStringLiteral("picture.png")} << 1 << "BMP, JPEG or GIF";
        QTest::newRow("no picture") << QStringList{QStringLiteral("none.jpg")} << 1 << "none.jpg";
        // The grid must have 3 to 16 columns, so 17 is one too many.
        QTest::newRow("grid too large") << QStringList{QString(), "--grid", "17x5"} << 2 << "3 to 16";
        QTest::newRow("grid malformed") << QStringList{QString(), "--grid", "5"} << 2 << "CxR";
        QTest::newRow("every panel blind")
            << QStringList{QString(), "--grid", "3x3", "--blind", "0,0;1,0;2,0;0,1;1,1;2,1;0,2;1,2;2,2"} << 1
            << "すべてのパネルを？パネルにすることはできません";
        // The default grid is 5 x 5, so column 5 lies just beyond the last column, 4.
        QTest::newRow("blind outside") << QStringList{QString(), "--blind", "5,0"} << 2 << "5,0";
        QTest::newRow("one group of all")
            << QStringList{QString(), "--grid", "3x3", "--group", "0,0;1,0;2,0;0,1;1,1;2,1;0,2;1,2;2,2"} << 1
            << "すべてのパネルを1つに接合することはできません";
        // (0,0) and (2,0) are not neighbours, and a one-panel group has no neighbour at all; both
        // get the same message.
        QTest::newRow("group apart") << QStringList{QString(), "--group", "0,0;2,0"} << 2 << "side by side";
        QTest::newRow("group of one") << QStringList{QString(), "--group", "0,0"} << 2 << "side by side";
        QTest::newRow("panel in two groups")
            << QStringList{QString(), "--group", "0,0;1,0", "--group", "1,0;2,0"} << 2 << "two groups";
        QTest::newRow("font size") << QStringList{QString(), "--font-size", "80"} << 1
                                   << "フォントサイズは8～72までです";
        QTest::newRow("missing media")
            << QStringList{QString(), "--bgm1", "nothing.mid"} << 1 << "nothing.mid";
        QTest::newRow("bad colour") << QStringList{QString(), "--frame-color", "red"} << 2 << "#RRGGBB";
        QTest::newRow("bad layout") << QStringList{QString(), "--back-layout", "9"} << 2 << "tile";
        // The emoji's code point is named in lower-case hex in the message.
        QTest::newRow("message outside code page 932")
            << QStringList{QString(), "--message", "🎉"} << 1 << "U+1f389";
        QTest::newRow("unknown option") << QStringList{QString(), "--colour"} << 2 << "colour";
        // Names the settings text could not give back: a line break would
        // end the line, and "\\" stands between folders below the program
        // folder.
        QTest::newRow("background name with CR LF")
            << QStringList{QString(), "--back", appDir_ + "Back/a\r\nFONTSIZE=0.jpg", "--font-size", "40"}
            << 1 << "cannot be stored";
        QTest::newRow("music name with LF")
            << QStringList{QString(), "--bgm1", appDir_ + "Bgm1/a\nb.mid"} << 1 << "cannot be stored";
        QTest::newRow("sound name with a backslash")
            << QStringList{QString(), "--wave", appDir_ + "Wave/a\\b.wav"} << 1 << "cannot be stored";
        QTest::newRow("picture whose data ends early")
            << QStringList{QStringLiteral("cut.bmp")} << 1 << "cut.bmp";
    }

    // Fixtures are rewritten for every row, so rows do not depend on each other's order; the media
    // names with CR LF, LF and a backslash really exist, so it is the name alone that is refused.
    void makeRefusals() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        WriteAll(at(QStringLiteral("wide.bmp")), Picture(301, 100, "BMP"));
        WriteAll(at(QStringLiteral("small.bmp")), Picture(31, 64, "BMP"));
        WriteAll(at(QStringLiteral("picture.png")), Picture(64, 64, "PNG"));
        WriteAll(at(QStringLiteral("cut.bmp")), CutBmp());
        for (const char* media : {"Back/a\r\nFONTSIZE=0.jpg", "Bgm1/a\nb.mid", "Wave/a\\b.wav"})
            WriteAll(appDir_ + QString::fromUtf8(media), "x");
        // Resolves the first argument as the data rows describe it.
        args[0] = args[0].isEmpty() ? picture_ : at(args[0]);
        // The same output name serves every row, so a row that leaves a file behind also fails the
        // rows after it.
        const QString out = at(QStringLiteral("refused.tsn"));
        const Run r = tsn(QStringList{QStringLiteral("make"), args[0], out} + args.mid(1));
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused make leaves no output file, not even an empty or partial one.
        QVERIFY(!QFile::exists(out));
    }

    // --fast leaves the picture's data unread: the header alone decides.
    void fastMakeReadsTheHeaderOnly() {
        // Without --fast this picture is refused, as the "picture whose data ends early" row in
        // makeRefusals shows.
        WriteAll(at(QStringLiteral("cut.bmp")), CutBmp());
        const QString out = at(QStringLiteral("fast.tsn"));
        const Run r =
            tsn({QStringLiteral("make"), at(QStringLiteral("cut.bmp")), out, QStringLiteral("--fast")});
        QCOMPARE(r.status, 0);
        QVERIFY(QFile::exists(out));
        // Removing the output checks that a plain file was written.
        QVERIFY(QFile::remove(out));
    }

    // A write that fails says why in the system's words, not Qt's "Unknown
    // error"; a size limit stands in for a full disk.
    void aFailedWriteSaysWhy() {
        // QProcess is used here rather than tsn() because the limit must be set inside the child
        // before it starts.
        const QString out = at(QStringLiteral("limited.tsn"));
        QProcess p;
        p.setChildProcessModifier([] {
            // Ignoring SIGXFSZ makes a write beyond the limit fail with EFBIG instead of killing
            // the tool, so its error message can be checked.
            std::signal(SIGXFSZ, SIG_IGN);
            // A 1024-byte file size limit; the 400 x 300 JPEG below is meant to produce a puzzle
            // larger than that.
            rlimit small{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &small);
        });
        WriteAll(at(QStringLiteral("big.jpg")), Picture(400, 300, "JPEG"));
        p.start(tool_, {QStringLiteral("make"), at(QStringLiteral("big.jpg")), out,
                        QStringLiteral("--appdir"), appDir_});
        QVERIFY(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 1);
        // strerror gives the system's own text for EFBIG in the local encoding, which the tool
        // must repeat.
        QVERIFY2(err.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(err));
        // The partly written output must be gone after the failure.
        QVERIFY(!QFile::exists(out));
    }

    // A 108-megapixel photo becomes a puzzle that checks sound.
    void makeFromABigPhoto() {
        // 12000 x 9000 is 108,000,000 pixels, about 432 MB at four bytes each.
        QImage photo(12000, 9000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb(x / 48, y / 36, 90);
        }
        const QString picture = at(QStringLiteral("photo.jpg"));
        WriteAll(picture, Encoded(photo, "JPEG"));
        // Releases the image before the tool runs, so the test and the tool do not hold both large
        // images at once.
        photo = QImage();
        const QString out = at(QStringLiteral("photo.tsn"));
        const Run r = tsn({QStringLiteral("make"), picture, out});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // make's stdout names the picture's format and size.
        QVERIFY(r.out.contains(QStringLiteral("JPEG 12000 x 9000")));
        // --strict makes any warning a failure, so the result must load with no oddity at all.
        const Run c = tsn({QStringLiteral("check"), QStringLiteral("--strict"), out});
        QVERIFY2(c.status == 0, qPrintable(c.err));
    }

    // Whatever stands at the output name stays without --force, a link
    // that leads nowhere too; --force replaces the name itself, never what
    // a link leads to, and a folder not at all.
    void outputNameTaken_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("forceReplaces");
        // Two commands times five kinds of entry give ten rows; each tag also names the row's own
        // folder.
        for (const char* command : {"make", "extract"})
            for (const auto& [taken, replaces] : {std::pair{"file", true},
                                                  {"dangling link", true},
                                                  {"link to a file", true},
                                                  {"pipe", true},
                                                  {"folder", false}})
                QTest::addRow("%s over a %s", command, taken) << command << taken << replaces;
    }
    void outputNameTaken() {
        QFETCH(QString, command);
        QFETCH(QString, taken);
        QFETCH(bool, forceReplaces);
        const QString puzzle = at(QStringLiteral("source.tsn"));
        // The source puzzle is made by the first row that needs it and reused by the rest.
        if (!QFile::exists(puzzle)) QCOMPARE(tsn({QStringLiteral("make"), picture_, puzzle}).status, 0);
        const QString folder = at(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString out = folder + QStringLiteral("/out");
        const QString target = folder + QStringLiteral("/target");
        if (taken == u"file") WriteAll(out, "keep me");
        if (taken == u"link to a file") WriteAll(target, "keep me");
        // With no target written, as for the dangling-link row, the link leads nowhere.
        if (taken.contains(u"link")) QVERIFY(QFile::link(target, out));
        if (taken == u"pipe") QCOMPARE(mkfifo(QFile::encodeName(out).constData(), 0600), 0);
        if (taken == u"folder") QVERIFY(QDir().mkpath(out));
        // Taken before any run so both the output name and a link's target can be compared after
        // each attempt.
        const QString before = EntryAt(out), targetBefore = EntryAt(target);
        // make reads the picture and extract reads the puzzle; both write to out.
        const QStringList args = {command, command == u"make" ? picture_ : puzzle, out};

        Run r = tsn(args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("exists; use --force")), qPrintable(r.err));
        // The refusal must leave the entry exactly as it was, bytes included.
        QCOMPARE(EntryAt(out), before);
        QCOMPARE(EntryAt(target), targetBefore);

        r = tsn(args + QStringList{QStringLiteral("--force")});
        QCOMPARE(r.status, forceReplaces ? 0 : 1);
        // After --force the name itself must be a new regular file, not the old entry and not
        // something written through a link.
        QCOMPARE(EntryAt(out).startsWith(QStringLiteral("file: ")) && EntryAt(out) != before, forceReplaces);
        // The file a link led to stays untouched in every case.
        QCOMPARE(EntryAt(target), targetBefore);
        // A puzzle written over a taken name must still be sound.
        if (command == u"make" && forceReplaces) QCOMPARE(tsn({QStringLiteral("check"), out}).status, 0);
    }

    void check_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        PuzzleSettings s;
        const QByteArray picture = Picture(64, 64, "JPEG");
        // Encodes the settings text and wraps it with the picture into a whole puzzle file; the
        // results are dereferenced, so an encoding failure here ends the test run rather than
        // yielding a row.
        const auto file = [&](const QString& text) {
            return *EncodePuzzle(s, true, *EncodeCp932(text), picture);
        };
        const QByteArray good = file(QStringLiteral("FONTSIZE= 24 \r\nTEXT\r\nm\r\n"));
        QByteArray px0 = good;
        // Zeroes the file's first byte on a copy of the sound file.
        px0[0] = 0;
        QTest::newRow("sound") << good << "";
        // A single byte added or removed is enough to make the file fail to open.
        QTest::newRow("one byte more") << good + 'x' << "NotOpen";
        QTest::newRow("one byte less") << good.chopped(1) << "NotOpen";
        QTest::newRow("Px 0") << px0 << "LoadErr";
        QTest::newRow("FONTSIZE not a number")
            << file(QStringLiteral("FONTSIZE=big\r\nTEXT\r\n")) << "LoadErr";
        QTest::newRow("truth value") << file(QStringLiteral("FONTBOLD=maybe\r\nTEXT\r\n")) << "LoadErr";
        QTest::newRow("blind outside the table")
            << file(QStringLiteral("BLIND=0,17,\r\nTEXT\r\n")) << "LoadErr";
    }

    // An empty message marks a sound file: exit 0 and ": ok" on stdout; any other row expects exit
    // 1 with the message on stderr. Every row overwrites the same file.
    void check() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = at(QStringLiteral("check.tsn"));
        WriteAll(path, bytes);
        const Run r = tsn({QStringLiteral("check"), path});
        if (message.isEmpty()) {
            QCOMPARE(r.status, 0);
            QVERIFY(r.out.contains(QStringLiteral(": ok")));
        } else {
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains(message), qPrintable(r.err));
        }
    }

    // A puzzle that loads but that no editor would write passes with one
    // warning line for each oddity; --strict fails it.
    void checkWarnings_data() {
        // text is the settings text, picture the size of the embedded JPEG, warning the one line
        // expected on stderr, empty when none is.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("warning");
        const QSize normal(64, 64);
        QTest::newRow("nothing odd") << "FONTSIZE= 24 \r\nTEXT\r\n" << normal << "";
        // "01" repeated 25 times gives one entry for each of the 25 panels of the default 5 x 5
        // grid, all in the same group.
        QTest::newRow("one group") << "FONTSIZE= 24 \r\nCONNECT=" + QString("01").repeated(25) +
                                          "\r\nTEXT\r\n"
                                   << normal << "every panel is in one group";
        QString all;
        // Builds "c,r," for every column and row of the 5 x 5 grid, so all 25 panels are named.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                all += QStringLiteral("%1,%2,").arg(c).arg(r);
        QTest::newRow("all blind") << "FONTSIZE= 24 \r\nBLIND=" + all + "\r\nTEXT\r\n"
                                   << normal << "every panel is blind";
        // 7 and 73 lie just outside the 8 to 72 range the warnings name.
        QTest::newRow("font size 7") << "FONTSIZE= 7 \r\nTEXT\r\n"
                                     << normal << "font size 7 is outside 8 to 72";
        QTest::newRow("font size 73") << "FONTSIZE= 73 \r\nTEXT\r\n" << normal << "font size 73";
        // 4 and -1 lie just outside 0 to 3.
        QTest::newRow("pattern 4") << "FONTSIZE= 24 \r\nTEXTPATTERN= 4 \r\nTEXT\r\n"
                                   << normal << "text pattern 4 is outside 0 to 3";
        QTest::newRow("pattern -1") << "FONTSIZE= 24 \r\nTEXTPATTERN=-1 \r\nTEXT\r\n"
                                    << normal << "text pattern -1";
        // 200 x 64 is 3.125 times as wide as tall, and 31 x 40 is one pixel below 32 wide; check
        // warns with the same messages make refuses with.
        QTest::newRow("picture too elongated") << "FONTSIZE= 24 \r\nTEXT\r\n"
                                               << QSize(200, 64) << "縦横比が1:3以上の画像は読み込めません";
        QTest::newRow("picture too small") << "FONTSIZE= 24 \r\nTEXT\r\n"
                                           << QSize(31, 40) << "32ドットより小さい画像は読み込めません";
        // An absolute path outside the program folder, naming the socket checkWarnings creates.
        QTest::newRow("a socket as music")
            << "FONTSIZE= 24 \r\nBGM1=" + at("socket.mid") + "\r\nTEXT\r\n"
            << normal << "BGM1 names " + at("socket.mid") + ", which is not a regular file";
        // The "#Wave\" name resolves inside the program folder, to the pipe checkWarnings creates.
        QTest::newRow("a pipe as the sound") << "FONTSIZE= 24 \r\nWAVE=#Wave\\pipe.wav\r\nTEXT\r\n"
                                             << normal << "not a regular file";
        QTest::newRow("a path out of the program folder")
            << "FONTSIZE= 24 \r\nBACK=#..\\..\\..\\..\\..\\..\\etc\\hostname\r\nTEXT\r\n"
            << normal << "outside the program folder";
    }

    // The pipe and socket are created once and kept for later rows, hence the existence checks.
    void checkWarnings() {
        QFETCH(QString, text);
        QFETCH(QSize, picture);
        QFETCH(QString, warning);
        const QString pipe = appDir_ + QStringLiteral("Wave/pipe.wav");
        if (!QFileInfo::exists(pipe)) QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString socket = at(QStringLiteral("socket.mid"));
        if (!QFileInfo::exists(socket)) QVERIFY(test::MakeSocketFile(socket));
        PuzzleSettings s;
        const QString path = at(QStringLiteral("warn.tsn"));
        WriteAll(path, *EncodePuzzle(s, true, *EncodeCp932(text),
                                     Picture(picture.width(), picture.height(), "JPEG")));
        const Run r = tsn({QStringLiteral("check"), path});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral(": ok")));
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        // Exactly one stderr line for an odd puzzle and none for a plain one, while the exit
        // status stays 0.
        QCOMPARE(lines.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(lines[0].contains(": warning: ") && lines[0].contains(warning), qPrintable(r.err));
        const Run strict = tsn({QStringLiteral("check"), QStringLiteral("--strict"), path});
        // With --strict the same puzzle fails with status 1 and no ": ok", so a warning is the
        // only thing that differs.
        QCOMPARE(strict.status, warning.isEmpty() ? 0 : 1);
        QCOMPARE(strict.out.contains(QStringLiteral(": ok")), warning.isEmpty());
    }

    // Neither a folder nor a pipe is read as a puzzle file: both are refused
    // at once.
    void checkRefusesWhatIsNoFile() {
        // If tsn opened this pipe for reading it would wait for a writer that never comes, and the
        // test would hang rather than fail.
        const QString pipe = at(QStringLiteral("pipe.tsn"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString folder = at(QStringLiteral("folder.tsn"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString& path : {folder, pipe}) {
            const Run r = tsn({QStringLiteral("check"), path});
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains(QStringLiteral("not a regular file")), qPrintable(r.err));
        }
    }

    void checkMissingFile() {
        // A missing file fails with status 1 and its name in the message.
        const Run r = tsn({QStringLiteral("check"), at(QStringLiteral("absent.tsn"))});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("absent.tsn")));
    }

    // The extracted picture is the original followed by zero bytes up to the next multiple of 16.
    void extract() {
        const QString puzzle = at(QStringLiteral("extract.tsn"));
        QCOMPARE(tsn({QStringLiteral("make"), picture_, puzzle}).status, 0);
        const QString out = at(QStringLiteral("extracted.jpg"));
        const Run r = tsn({QStringLiteral("extract"), puzzle, out});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QByteArray original = ReadAll(picture_);
        const QByteArray extracted = ReadAll(out);
        QCOMPARE(extracted.left(original.size()), original);
        // For example a 1000-byte original gives (1000 + 15) / 16 * 16 = 1008 bytes, 8 of them
        // zero padding.
        QCOMPARE(extracted.size(), (original.size() + 15) / 16 * 16);
        QCOMPARE(extracted.mid(original.size()), QByteArray(extracted.size() - original.size(), '\0'));
        // A second extract to the same name exits 1 because the output exists and --force is not
        // given.
        QCOMPARE(tsn({QStringLiteral("extract"), puzzle, out}).status, 1);
    }

    void extractRefusesForbiddenPuzzle() {
        const QString puzzle = at(QStringLiteral("forbidden.tsn"));
        // --forbid-edit must show up in the header as editAllowed false before extract is tried.
        QCOMPARE(tsn({QStringLiteral("make"), picture_, puzzle, QStringLiteral("--forbid-edit")}).status, 0);
        QCOMPARE(info(puzzle)[u"header"].toObject()[u"editAllowed"].toBool(), false);
        const QString out = at(QStringLiteral("forbidden.jpg"));
        const Run r = tsn({QStringLiteral("extract"), puzzle, out});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains(QStringLiteral("editing forbidden")));
        // The refusal writes nothing at the output name.
        QVERIFY(!QFile::exists(out));
    }

    // Every command takes --help: its own usage on stdout, and exit 0.
    void usage_data() {
        // shown must appear in the usage text; leftOut, when not empty, must not, which proves
        // each command shows only its own usage.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("leftOut");
        QTest::newRow("help") << QStringList{"help"} << 0 << "tsn extract FILE OUT"
                              << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "--grid CxR"
                                << "";
        QTest::newRow("make --help") << QStringList{"make", "--help"} << 0 << "--grid CxR"
                                     << "tsn info";
        QTest::newRow("extract --help") << QStringList{"extract", "--help"} << 0 << "--force"
                                        << "--grid";
        QTest::newRow("info --help") << QStringList{"info", "--help"} << 0 << "--json"
                                     << "--force";
        QTest::newRow("check -h") << QStringList{"check", "-h"} << 0 << "--strict"
                                  << "tsn make";
        // A bad command or an option the command does not take exits 2 with usage on stderr;
        // --strict belongs to check, not info.
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "tsn make PICTURE"
                                         << "";
        QTest::newRow("unknown option") << QStringList{"info", "--strict"} << 2 << "tsn info FILE"
                                        << "--force";
    }
    void usage() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(QString, leftOut);
        const Run r = tsn(args);
        QCOMPARE(r.status, status);
        // Help goes to stdout on success and usage to stderr on error.
        const QString usage = status == 0 ? r.out : r.err;
        QVERIFY2(usage.contains(QStringLiteral("usage:\n")) && usage.contains(shown), qPrintable(usage));
        if (!leftOut.isEmpty()) QVERIFY2(!usage.contains(leftOut), qPrintable(usage));
        // A successful --help writes nothing at all to stderr.
        if (status == 0) QCOMPARE(r.err, QString());
    }

    // A name is the bytes the system has, text or not: tsn reads and writes
    // the file named, shows the name with a replacement mark where it is not
    // text, and leaves alone the file whose name is that shown one.
    void byteNames_data() {
        // Each row is the raw byte stem of a file name.
        QTest::addColumn<QByteArray>("stem");
        QTest::newRow("0xff") << QByteArray("\xff");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9");
        QTest::newRow("a newline") << QByteArray("a\nb");
    }
    void byteNames() {
        QFETCH(QByteArray, stem);
        // Each row works in its own folder, named after its tag.
        const QString folder = at(QStringLiteral("bytes ") + QLatin1String(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const test::EmptiedAtEnd emptied(folder);
        const QString name = folder + u'/' + test::Bytes(stem);
        // The name Qt would produce from these bytes; where it differs, files at that name are
        // written as decoys that tsn must leave alone.
        const QString decoy = test::QtDecoded(name);
        if (decoy != name)
            for (const char* tail : {".jpg", ".tsn"})
                WriteAll(decoy + QLatin1String(tail), "keep me");
        const QByteArray picture = ReadAll(picture_);
        WriteAll(name + ".jpg", picture);

        // --force writes the puzzle even if an entry already stands at the name.
        Run r = tsn({QStringLiteral("make"), name + ".jpg", name + ".tsn", QStringLiteral("--force")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // The name tsn prints is ShownName's form of the real name, followed by the default 5 x 5
        // grid.
        QVERIFY2(r.out.startsWith(ShownName(name) + ".tsn: 5 x 5 panels"), qPrintable(r.out));
        QCOMPARE(info(name + ".tsn")[u"file"].toString(), ShownName(name) + ".tsn");
        r = tsn({QStringLiteral("extract"), name + ".tsn", name + " out.jpg"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Only the start is compared, since extract pads the picture with zero bytes.
        QCOMPARE(ReadAll(name + " out.jpg").left(picture.size()), picture);
        if (decoy != name) {
            for (const char* tail : {".jpg", ".tsn"})
                QCOMPARE(ReadAll(decoy + QLatin1String(tail)), QByteArray("keep me"));
            // No output was written under the decoy name either.
            QVERIFY(!QFile::exists(decoy + " out.jpg"));
        }
    }
};

// Builds main to run every private slot of TestTsn in declaration order; the moc include supplies
// the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestTsn)
#include "test_tsn.moc"
