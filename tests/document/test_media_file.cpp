// Media files as a puzzle names them: the stored path form, where a stored
// path leads, and reading nothing but regular files within their caps.

#include "tests/document/PuzzleTestFolder.h"

#include "document/MediaFile.h"
#include "tests/support/SocketFile.h"

#include <QtTest>
#include <sys/stat.h>

using namespace tess;
using namespace tess::testing;

// Uses PuzzleTestFolder's app folder (appDir_, with its Back, Wave, Bgm1, Bgm2 and Dat folders),
// its temporary folder dir_ and its jpeg_ bytes.
class MediaFileTest : public QObject, private PuzzleTestFolder {
    Q_OBJECT
  private slots:
    // Beside the media files, the files that are none: a pipe with no
    // writer, a socket and a link to it, a pipe outside the program folder,
    // and a sparse file far longer than any cap.
    void initTestCase() {
        makeFolder();
        // Other sits beside the app folder, not inside it, for the paths that climb out with "..".
        QVERIFY(QDir().mkpath(dir_.path() + QStringLiteral("/Other")));
        // One pipe inside the app folder and one outside it, so being outside is tested apart from
        // not being a regular file.
        for (const QString& pipe :
             {appDir_ + QStringLiteral("Wave/pipe.wav"), dir_.path() + QStringLiteral("/Other/pipe.wav")})
            QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(test::MakeSocketFile(appDir_ + QStringLiteral("Bgm2/socket.mid")));
        // A link from Bgm1 to the socket checks that the file a link points to is judged, not the
        // link.
        QVERIFY(QFile::link(appDir_ + QStringLiteral("Bgm2/socket.mid"),
                            appDir_ + QStringLiteral("Bgm1/socket.mid")));
        QFile huge(appDir_ + QStringLiteral("Dat/huge.dat"));
        // Resizing past kMaxPuzzleFileBytes leaves a sparse file, so the size is huge while almost
        // nothing is written.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(kMaxPuzzleFileBytes + 1));
    }
    // Rewrites the scratch file before each test function.
    void init() { WriteAll(scratch(), jpeg_); }

    void storedPaths_data() {
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::newRow("inside") << "/opt/Game/"
                                << "/opt/Game/Back/sky.jpg"
                                << "#Back\\sky.jpg";
        // The prefix is matched without regard to letter case, and the rest keeps the case of the
        // given path.
        QTest::newRow("other case") << "/opt/Game/"
                                    << "/OPT/game/Back/sky.jpg"
                                    << "#Back\\sky.jpg";
        // "/opt/Game2" begins with "/opt/Game" but not with "/opt/Game/", so it stays a full path.
        QTest::newRow("prefix without separator") << "/opt/Game/"
                                                  << "/opt/Game2/sky.jpg"
                                                  << "/opt/Game2/sky.jpg";
        QTest::newRow("outside") << "/opt/Game/"
                                 << "/home/a/b.mid"
                                 << "/home/a/b.mid";
        QTest::newRow("empty") << "/opt/Game/"
                               << ""
                               << "";
    }

    void storedPaths() {
        QFETCH(QString, appDir);
        QFETCH(QString, path);
        QFETCH(QString, stored);
        // ToStoredPath turns a path inside appDir into "#" plus the rest with backslashes; any
        // other path is kept unchanged.
        QCOMPARE(ToStoredPath(path, appDir), stored);
    }

    void readStoredPaths_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("relative");
        QTest::newRow("backslashes") << "#Back\\sky.jpg"
                                     << "Back/sky.jpg";
        QTest::newRow("slashes") << "#Back/sky.jpg"
                                 << "Back/sky.jpg";
        // FromStoredPath returns an empty string for a missing file or a folder, not the path it
        // would have named.
        QTest::newRow("missing file") << "#Back\\rain.jpg"
                                      << "";
        QTest::newRow("folder") << "#Back"
                                << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void readStoredPaths() {
        QFETCH(QString, stored);
        QFETCH(QString, relative);
        QCOMPARE(FromStoredPath(stored, appDir_), relative.isEmpty() ? QString() : appDir_ + relative);
        const QString full = appDir_ + QStringLiteral("Wave/click.wav");
        // A full path that is not "#"-stored comes back as it is.
        QCOMPARE(FromStoredPath(full, appDir_), full);
        // ResolveStoredPath only rewrites the text: "#", then backslashes to slashes, under a
        // folder the test never creates.
        QCOMPARE(ResolveStoredPath(QStringLiteral("#a\\b\\c.mid"), QStringLiteral("/x/")),
                 QStringLiteral("/x/a/b/c.mid"));
    }

    // Media paths: sockets, pipes and folders read as missing; "#" paths
    // stay below the program folder and find their file in any letter case.
    void mediaPaths_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("found");
        QTest::addColumn<int>("state");
        // The expected states are kept as ints so they can be stored in QTest data columns.
        const int found = int(MediaState::Found), missing = int(MediaState::Missing),
                  notRegular = int(MediaState::NotRegular), outside = int(MediaState::OutsideProgramFolder);
        QTest::newRow("regular file") << "#Back\\sky.jpg"
                                      << "Back/sky.jpg" << found;
        QTest::newRow("socket by its full path") << appDir_ + "Bgm2/socket.mid"
                                                 << "" << notRegular;
        QTest::newRow("pipe by its full path") << appDir_ + "Wave/pipe.wav"
                                               << "" << notRegular;
        QTest::newRow("pipe") << "#Wave\\pipe.wav"
                              << "" << notRegular;
        QTest::newRow("link to a socket") << "#Bgm1\\socket.mid"
                                          << "" << notRegular;
        QTest::newRow("folder") << "#Back"
                                << "" << notRegular;
        QTest::newRow("climbs to a pipe") << "#..\\Other\\pipe.wav"
                                          << "" << outside;
        QTest::newRow("climbs to a sibling") << "#..\\Other\\sky.jpg"
                                             << "" << outside;
        // Climbing to the parent and back into Game lands inside the app folder again, so it is
        // found.
        QTest::newRow("climbs out and back in") << "#..\\Game\\Back\\sky.jpg"
                                                << "Back/sky.jpg" << found;
        QTest::newRow("dot segments inside") << "#Back\\.\\..\\Back\\sky.jpg"
                                             << "Back/sky.jpg" << found;
        QTest::newRow("upper case") << "#BACK\\SKY.JPG"
                                    << "Back/sky.jpg" << found;
        QTest::newRow("mixed case") << "#back\\Sky.Jpg"
                                    << "Back/sky.jpg" << found;
        // With Case/Photo.jpg and Case/PHOTO.jpg both present, a name that exactly matches one of
        // them picks that one.
        QTest::newRow("exact case first") << "#CASE\\Photo.jpg"
                                          << "Case/Photo.jpg" << found;
        // No exact match exists, so the first name that matches without case is taken; here that
        // is PHOTO.jpg.
        QTest::newRow("first match in order") << "#case\\photo.JPG"
                                              << "Case/PHOTO.jpg" << found;
        QTest::newRow("missing in any case") << "#BACK\\RAIN.JPG"
                                             << "" << missing;
    }

    void mediaPaths() {
        QFETCH(QString, stored);
        QFETCH(QString, found);
        QFETCH(int, state);
        // The Case files and Other/sky.jpg are made again in every row; writing them again changes
        // nothing.
        QDir().mkpath(appDir_ + QStringLiteral("Case"));
        WriteAll(dir_.path() + QStringLiteral("/Other/sky.jpg"), "x");
        WriteAll(appDir_ + QStringLiteral("Case/Photo.jpg"), "x");
        WriteAll(appDir_ + QStringLiteral("Case/PHOTO.jpg"), "x");

        const MediaLookup lookup = LookUpStoredPath(stored, appDir_);
        QCOMPARE(int(lookup.state), state);
        // MediaProblem gives a message for every state except Found.
        QCOMPARE(MediaProblem(lookup).isEmpty(), state == int(MediaState::Found));
        const QString expected = found.isEmpty() ? QString() : appDir_ + found;
        QCOMPARE(FromStoredPath(stored, appDir_), expected);
        // A puzzle naming the path loads with the setting empty, as for a
        // file that does not exist.
        for (const char* key : {"BACK", "BGM1", "BGM2", "WAVE"}) {
            const QString text = QLatin1String(key) + u'=' + stored + QStringLiteral("\r\nTEXT\r\n");
            PuzzleSettings current;
            // Preset values show that a path that is not found clears the setting instead of
            // keeping "/was/here".
            current.Back = current.Bgm1 = current.Bgm2 = current.Wave = QStringLiteral("/was/here");
            // Each of the four media keys is tried as the only setting line before TEXT, with the
            // scratch JPEG as the picture.
            const DecodedPuzzle d = DecodePuzzle(RawPuzzle(text, jpeg_), appDir_, current);
            QVERIFY2(d.status == LoadStatus::Ok, qPrintable(d.reason));
            const QMap<QString, QString> fields = {{"BACK", d.settings.Back},
                                                   {"BGM1", d.settings.Bgm1},
                                                   {"BGM2", d.settings.Bgm2},
                                                   {"WAVE", d.settings.Wave}};
            // The decoded setting must equal FromStoredPath's result: the full path when found,
            // otherwise empty.
            QCOMPARE(fields.value(QLatin1String(key)), expected);
        }
    }

    // Every reader of a media file reads a regular file only, and no more
    // than its cap, whatever the file system says about the size.
    void regularFileReads_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("cap");
        QTest::addColumn<bool>("read");
        QTest::newRow("regular file") << "Back/sky.jpg" << 16 << true;
        // The same file is read under cap 1 as well as cap 16.
        QTest::newRow("exactly the cap") << "Back/sky.jpg" << 1 << true;
        QTest::newRow("over the cap") << "Dat/Dmy2.dat" << 16 << false;
        // The sparse huge file must be refused from its reported size, without reading it.
        QTest::newRow("far over the cap") << "Dat/huge.dat" << 16 << false;
        QTest::newRow("socket") << "Bgm2/socket.mid" << 16 << false;
        QTest::newRow("pipe without a writer") << "Wave/pipe.wav" << 16 << false;
        QTest::newRow("link to a socket") << "Bgm1/socket.mid" << 16 << false;
        QTest::newRow("folder") << "Back" << 16 << false;
        QTest::newRow("missing") << "Back/rain.jpg" << 16 << false;
    }

    void regularFileReads() {
        QFETCH(QString, path);
        QFETCH(int, cap);
        QFETCH(bool, read);
        const QString full = appDir_ + path;
        QString why;
        // why is left empty when the read succeeds and is filled when it fails.
        const std::optional<QByteArray> bytes = ReadRegularFile(full, cap, &why);
        QCOMPARE(bytes.has_value(), read);
        QCOMPARE(why.isEmpty(), read);
        if (read) QCOMPARE(*bytes, ReadAll(full));
        // The Dat files are regular but over the cap: IsRegularFile is true for them while
        // ReadRegularFile refuses them.
        QCOMPARE(IsRegularFile(full), read || path.startsWith(QStringLiteral("Dat")));
        // A puzzle file that is not a regular file is not read either.
        if (!read && !QFileInfo(full).isFile())
            QCOMPARE(ReadPuzzleFile(full, appDir_, {}).status, LoadStatus::LoadErr);
    }
};

QTEST_MAIN(MediaFileTest)
#include "test_media_file.moc"
