// When the game cannot keep a puzzle's game apart from another running
// game's, because the claims file cannot be locked, it plays without keeping
// and its title says so. A kept game or record that is there but cannot be
// read is left as it is, and one box a run says so; so is a settings file.

#include "base/RegularFile.h"
#include "tests/support/FakePorts.h"
#include "tests/support/PuzzleFiles.h"
#include "tests/support/RefusedOpens.h"

#include <QDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tess;
using namespace tess::test;

namespace {

// A game keeping its games and records in a data folder of the test's own.
struct DataRig : GameRig {
    explicit DataRig(const QString& data) {
        game->keepGamesIn(data + "progress/");
        game->keepRecordsIn(data + "records/");
        game->startUp({});
        boxes.shown.clear();
    }
    Game& g() { return *game; }
};

QByteArray WritePuzzle(const QString& appDir, const QString& path) {
    PuzzleSettings s;
    s.Px = 4;
    s.Py = 3;
    const QByteArray bytes = PuzzleBytes(appDir, s, BmpBytes(80, 60, Qt::darkGreen));
    WriteFile(path, bytes);
    return bytes;
}

QStringList KeptFiles(const QString& data) {
    return QDir(data + "progress/").entryList({"*.tsk"}, QDir::Files);
}

} // namespace

class UnkeptGamesTest : public QObject {
    Q_OBJECT

  private slots:
    void aClaimsFileThatCannotBeLockedKeepsNothing_data() {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<bool>("kept");
        QTest::newRow("nothing: claimed and kept") << "" << true;
        QTest::newRow("a pipe") << "a pipe" << false;
        QTest::newRow("a link") << "a link" << false;
        QTest::newRow("a folder") << "a folder" << false;
        QTest::newRow("a file it may not open") << "refused" << false;
    }
    void aClaimsFileThatCannotBeLockedKeepsNothing() {
        QFETCH(QString, plant);
        QFETCH(bool, kept);
        QTemporaryDir data;
        const QString folder = data.filePath("progress/");
        const QString claims = folder + ".claims";
        QVERIFY(QDir().mkpath(folder));
        std::optional<RefusedOpen> refusing;
        if (plant == "a pipe") QCOMPARE(::mkfifo(QFile::encodeName(claims).constData(), 0600), 0);
        if (plant == "a link") QVERIFY(QFile::link(data.filePath("elsewhere"), claims));
        if (plant == "a folder") QVERIFY(QDir().mkpath(claims));
        if (plant == "refused") refusing.emplace(QFile::encodeName(claims));

        DataRig rig(data.path() + '/');
        const QString path = rig.appDir() + "p.tsn";
        WritePuzzle(rig.appDir(), path);
        rig.g().LoadPuzzleFile(path);
        rig.g().startOver();
        rig.g().shutDown();
        rig.game.reset();
        QCOMPARE(rig.window.title,
                 kept ? QStringLiteral("p.tsn - Tessarune")
                      : QStringLiteral("p.tsn - Tessarune（ロックファイルを使えないため保存しません）"));
        QCOMPARE(KeptFiles(data.path() + '/').size(), kept ? 1 : 0);
        QVERIFY(rig.boxes.shown.empty());
    }

    // The box comes once a run, with the file's name and why; the file
    // itself stays as it was through the games played on it.
    void anUnreadableFileIsToldOfOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("kept game") << "progress/%1.tsk";
        QTest::newRow("record") << "records/%1.tsr";
    }
    void anUnreadableFileIsToldOfOnce() {
        QFETCH(QString, kind);
        QTemporaryDir data;
        DataRig rig(data.path() + '/');
        const QString path = rig.appDir() + "p.tsn";
        const QByteArray key = PuzzleContentKey(WritePuzzle(rig.appDir(), path));
        const QString file = data.filePath(kind.arg(QString::fromLatin1(key.toHex())));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QVERIFY(WriteFile(file, "the player's own"));
        const RefusedOpen refusing(QFile::encodeName(file));

        rig.g().LoadPuzzleFile(path);
        QCOMPARE(rig.boxes.shown.size(), std::size_t(1));
        QVERIFY2(rig.boxes.shown[0].text.contains(file), qPrintable(rig.boxes.shown[0].text));
        QVERIFY(rig.boxes.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(EACCES))));
        QCOMPARE(rig.boxes.shown[0].style, int(StyleWarning));
        rig.g().startOver();
        rig.g().LoadPuzzleFile(path);
        rig.g().startOver();
        rig.g().shutDown();
        rig.game.reset();
        QCOMPARE(rig.boxes.shown.size(), std::size_t(1));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("the player's own"));
    }

    // A settings file that cannot be read is named once, whichever games
    // follow; its choices hold for the run.
    void anUnreadableSettingsFileIsToldOfOnce() {
        QTemporaryDir data;
        GameRig rig;
        rig.choices.refusal = QString::fromLocal8Bit(std::strerror(EACCES));
        rig.game->startUp({});
        QCOMPARE(rig.boxes.shown.size(), std::size_t(1));
        const QString text = rig.boxes.shown[0].text;
        QVERIFY2(text.contains(rig.choices.location()) && text.contains(rig.choices.refusal),
                 qPrintable(text));
        const QString path = rig.appDir() + "p.tsn";
        WritePuzzle(rig.appDir(), path);
        rig.game->LoadPuzzleFile(path);
        rig.game->startOver();
        QCOMPARE(rig.boxes.shown.size(), std::size_t(1));
    }
};

QTEST_MAIN(UnkeptGamesTest)
#include "test_unkept_games.moc"
