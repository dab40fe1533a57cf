// The game in a program folder of the player's own: installed read-only for
// all users, it deals the shipped default puzzle from the per-user folder,
// saves there, and a puzzle one player saved opens for another.

#include "app/FormMain.h"
#include "document/ProgramFolder.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFont>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// Every file below dir with a digest of its bytes, to tell whether anything
// there changed.
QStringList Snapshot(const QString& dir) {
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        files << QDir(dir).relativeFilePath(path) + ' ' +
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    }
    files.sort();
    return files;
}

void CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + '/' + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QVERIFY(QFile::copy(path, target));
    }
}

} // namespace

class OwnProgramFolderTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    QString installed_;

    // The game as started by a player with that home, the program folder
    // being read-only.
    std::unique_ptr<FormMain> start(const QString& player) {
        const ProgramFolderChoice c =
            ChooseProgramFolder(installed_, false, PerUserProgramFolder({}, tmp_.path() + '/' + player));
        return std::make_unique<FormMain>(c.appDir, std::make_unique<RecordingBoxes>(), 5);
    }

  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        const QString shipped = qEnvironmentVariable("TESS_PROGRAM_DIR");
        if (!QFileInfo::exists(shipped + "/TSN/TSN.tsn")) QSKIP("the shipped puzzles are not built");
        installed_ = tmp_.path() + "/lib/tessarune";
        for (const QString& entry : ShippedEntries()) {
            if (QFileInfo(shipped + '/' + entry).isDir())
                CopyTree(shipped + '/' + entry, installed_ + '/' + entry);
        }
    }

    void dealsTheDefaultPuzzleAndSavesInTheOwnFolder() {
        const QStringList before = Snapshot(installed_);
        const QString own = tmp_.path() + "/ann/.local/share/tessarune/";
        {
            auto w = start("ann");
            Game& g = w->game();
            QCOMPARE(TestView(g).appDir, QFileInfo(own).canonicalFilePath() + '/');
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            w->startUp({});
            QCOMPARE(g.mode(), GameMode::Play);
            QCOMPARE(w->windowTitle(), QStringLiteral("TSN.tsn - Tessarune"));
            QCOMPARE(TestView(g).settings.Back, TestView(g).appDir + "Back/wood.jpg");
            QVERIFY(g.PictureScratch().startsWith(TestView(g).appDir + "Dat/"));
            QVERIFY(QFileInfo::exists(g.PictureScratch()));

            g.SaveFile(TestView(g).appDir + "TSN/Mine.tsn", true);
            QCOMPARE(w->windowTitle(), QStringLiteral("Mine.tsn - Tessarune"));
            w->close();
        }
        QVERIFY(QFileInfo::exists(own + "TSN/Mine.tsn"));
        QCOMPARE(Snapshot(installed_), before);

        // Another player's folder holds the same media, so the "#" paths of
        // the saved puzzle find them there.
        auto w = start("bob");
        Game& g = w->game();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->startUp({own + "TSN/Mine.tsn"});
        QCOMPARE(g.mode(), GameMode::Play);
        QCOMPARE(w->windowTitle(), QStringLiteral("Mine.tsn - Tessarune"));
        QVERIFY(TestView(g).appDir.startsWith(QFileInfo(tmp_.path() + "/bob").canonicalFilePath()));
        QCOMPARE(TestView(g).settings.Back, TestView(g).appDir + "Back/wood.jpg");
        QCOMPARE(TestView(g).settings.Bgm1, TestView(g).appDir + "Bgm1/stroll.mid");
        QCOMPARE(Snapshot(installed_), before);
    }
};

QTEST_MAIN(OwnProgramFolderTest)
#include "test_own_program_folder.moc"
