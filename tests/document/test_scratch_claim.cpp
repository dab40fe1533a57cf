#include "document/ScratchClaim.h"
#include "document/ScratchPlace.h"
#include "tests/support/FolderSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace tess;
using tess::test::FolderSnapshot;

namespace {

void Touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("scratch");
}

QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

bool Exists(const QString& path) {
    struct stat st {};
    return ::lstat(Name(path).constData(), &st) == 0;
}

// Outside the program folder: photos, a file of someone else's, a pipe, and
// what looks like an ended game's folder and lock.
QString MakeOutside(const QTemporaryDir& dir) {
    const QString outside = dir.filePath("outside/");
    QDir().mkpath(outside + "photos/2024");
    Touch(outside + "photos/cat.jpg");
    Touch(outside + "photos/2024/dog.jpg");
    Touch(outside + "theirs.txt");
    ::mkfifo(Name(outside + "device").constData(), 0600);
    QDir().mkpath(outside + "4242-1");
    Touch(outside + "4242-1/Dmy2.dat");
    Touch(outside + "4242-1.lock");
    return outside;
}

} // namespace

// Games sharing a program folder each keep their scratch files in a folder of
// their own below Dat, and clear what ended games left behind.
class ScratchClaimTest : public QObject {
    Q_OBJECT
  private slots:
    void eachGameHasAFolderOfItsOwn() {
        QTemporaryDir dir;
        const QString dat = dir.filePath("Dat/");
        ScratchClaim a(dat);
        ScratchClaim b(dat);
        QVERIFY(a.isValid() && b.isValid());
        QVERIFY(a.folder() != b.folder());
        for (const ScratchClaim* c : {&a, &b}) {
            QVERIFY(c->folder().startsWith(dat));
            QVERIFY(QDir(c->folder()).exists());
        }
        Touch(a.folder() + "Dmy2.dat");
        Touch(b.folder() + "Dmy2.dat");
        // A game that starts meanwhile leaves running games' files alone.
        { ScratchClaim c(dat); }
        QVERIFY(QFile::exists(a.folder() + "Dmy2.dat"));
        QVERIFY(QFile::exists(b.folder() + "Dmy2.dat"));
    }

    void anEndedGamesFilesAreClearedByTheNext() {
        QTemporaryDir dir;
        const QString dat = dir.filePath("Dat/");
        QVERIFY(QDir().mkpath(dat + "4242-1"));
        Touch(dat + "4242-1/Dmy2.dat");
        Touch(dat + "4242-1.lock"); // nobody holds it: its game was killed
        Touch(dat + "notes.txt");
        QVERIFY(QDir().mkpath(dat + "Photos"));
        ScratchClaim next(dat);
        QVERIFY(next.isValid());
        QVERIFY(!QFile::exists(dat + "4242-1/Dmy2.dat"));
        QVERIFY(!QFile::exists(dat + "4242-1.lock"));
        // Only what games name as theirs is cleared.
        QVERIFY(QFile::exists(dat + "notes.txt"));
        QVERIFY(QDir(dat + "Photos").exists());
    }

    // A game names its folder by its process and a number; nothing else in
    // Dat is taken for an ended game's, whatever lock file lies beside it.
    void onlyGamesNamesAreCleared_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("game") << QStringLiteral("4242-17") << true;
        QTest::newRow("word") << QStringLiteral("Photos") << false;
        QTest::newRow("no number after") << QStringLiteral("12-") << false;
        QTest::newRow("no number before") << QStringLiteral("-3") << false;
        QTest::newRow("two dashes") << QStringLiteral("1-2-3") << false;
        QTest::newRow("letter") << QStringLiteral("7-x") << false;
        QTest::newRow("wide digits") << QStringLiteral("１２-3") << false;
    }
    void onlyGamesNamesAreCleared() {
        QFETCH(QString, stem);
        QFETCH(bool, cleared);
        QTemporaryDir dir;
        const QString dat = dir.filePath("Dat/");
        QVERIFY(QDir().mkpath(dat + stem));
        Touch(dat + stem + ".lock");
        ScratchClaim next(dat);
        QVERIFY(next.isValid());
        QCOMPARE(!QDir(dat + stem).exists(), cleared);
        QCOMPARE(!QFile::exists(dat + stem + ".lock"), cleared);
    }

    void aGameGivesItsFolderUpAsItEnds() {
        QTemporaryDir dir;
        const QString dat = dir.filePath("Dat/");
        QString folder;
        {
            ScratchClaim claim(dat);
            folder = claim.folder();
            Touch(folder + "Dmy1.dat");
        }
        QVERIFY(!QDir(folder).exists());
        QCOMPARE(QDir(dat).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // What an ended game left is cleared without ever leaving Dat: a link
    // planted at the folder's name goes as a link, and a pipe is never
    // opened, whether it stands for the folder, the lock or a file inside.
    void clearingNeverLeavesDat_data() {
        QTest::addColumn<QString>("plant");
        for (const char* row : {"a link to a folder outside", "a link to a file outside", "a dangling link",
                                "a pipe as the folder", "a file where the folder was",
                                "links and pipes inside", "a folder where a file was", "a pipe as the lock",
                                "a folder as the lock", "a link as the lock", "Dat a link outside"})
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void clearingNeverLeavesDat() {
        QFETCH(QString, plant);
        QTemporaryDir dir;
        const QString outside = MakeOutside(dir);
        const QString dat = dir.filePath("Dat/");
        const QString game = dat + "4242-1";
        QVERIFY(QDir().mkpath(dat));
        bool cleared = true;
        if (plant == "a link to a folder outside") {
            QVERIFY(QFile::link(outside + "photos", game));
        } else if (plant == "a link to a file outside") {
            QVERIFY(QFile::link(outside + "theirs.txt", game));
        } else if (plant == "a dangling link") {
            QVERIFY(QFile::link(outside + "nothing", game));
        } else if (plant == "a pipe as the folder") {
            QCOMPARE(::mkfifo(Name(game).constData(), 0600), 0);
        } else if (plant == "a file where the folder was") {
            Touch(game);
        } else if (plant == "Dat a link outside") {
            // What the link leads to is not the program's to clear; the
            // claim is made, and given up, there.
            QVERIFY(QDir(dat).removeRecursively());
            QVERIFY(QFile::link(outside, dir.filePath("Dat")));
            cleared = false;
        } else {
            QVERIFY(QDir().mkpath(game + "/sub"));
            Touch(game + "/Dmy1.dat");
            QVERIFY(QFile::link(outside + "photos", game + "/Dmy2.dat"));
            QVERIFY(QFile::link(outside + "theirs.txt", game + "/sub/theirs"));
            QVERIFY(QFile::link(outside + "device", game + "/sub/device"));
            QCOMPARE(::mkfifo(Name(game + "/pipe").constData(), 0600), 0);
            if (plant == "a folder where a file was") QVERIFY(QDir().mkpath(game + "/Dmy1.dat.d/photos"));
        }
        const QString lock = game + ".lock";
        if (plant == "a pipe as the lock") {
            QCOMPARE(::mkfifo(Name(lock).constData(), 0600), 0);
            cleared = false;
        } else if (plant == "a folder as the lock") {
            QVERIFY(QDir().mkpath(lock));
            cleared = false;
        } else if (plant == "a link as the lock") {
            QVERIFY(QFile::link(outside + "4242-1.lock", lock));
            cleared = false;
        } else if (plant != "Dat a link outside") {
            Touch(lock);
        }
        const QMap<QString, QByteArray> before = FolderSnapshot(outside);

        QVERIFY(ScratchClaim(dat).isValid());
        QCOMPARE(FolderSnapshot(outside), before);
        QCOMPARE(!Exists(game), cleared);
        QCOMPARE(!Exists(lock), cleared);
    }

    // A game's own folder swapped for a link while it ran is given up as a
    // link; so is the private folder the scratch files moved to.
    void aFolderSwappedForALinkGoesAsALink() {
        QTemporaryDir dir;
        const QString outside = MakeOutside(dir);
        const QMap<QString, QByteArray> before = FolderSnapshot(outside);
        QString folder;
        {
            ScratchClaim claim(dir.filePath("Dat/"));
            folder = claim.folder();
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(QFile::link(outside + "photos", folder.chopped(1)));
        }
        QVERIFY(!Exists(folder.chopped(1)));
        QString left;
        {
            ScratchPlace place(dir.filePath("app/"));
            place.claim();
            QVERIFY(!place.moveAside().isEmpty());
            left = place.folder();
            QVERIFY(!left.startsWith(dir.filePath("app/")));
            QVERIFY(QDir(left).removeRecursively());
            QVERIFY(QFile::link(outside + "photos", left.chopped(1)));
        }
        QVERIFY(!Exists(left.chopped(1)));
        QCOMPARE(FolderSnapshot(outside), before);
    }

    void noClaimWhereDatCannotBeMade() {
        QTemporaryDir dir;
        Touch(dir.filePath("Dat")); // a file in its place
        ScratchClaim claim(dir.filePath("Dat/"));
        QVERIFY(!claim.isValid());
        QVERIFY(claim.folder().isEmpty());
    }
};

QTEST_GUILESS_MAIN(ScratchClaimTest)
#include "test_scratch_claim.moc"
