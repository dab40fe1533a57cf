// The per-user program folder: when it is chosen, how it is seeded from the
// shipped one, and that a user's own files survive every later start.

#include "document/ProgramFolder.h"
#include "tests/document/DocumentTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

using namespace tess;
using namespace tess::testing;

namespace {

// A shipped program folder in miniature: the executable, a file in each media
// folder (one in a subfolder), the help file, a scratch folder and a stray file
// that is not shipped.
void MakeShippedFolder(const QString& dir) {
    // The nested TSN/Extra folder shows that seeding descends into subfolders; tessarune, Dat and
    // notes.txt are here to show which files must not be copied.
    QDir().mkpath(dir + "/TSN/Extra");
    for (const char* sub : {"Back", "Bgm1", "Bgm2", "Wave", "Dat"})
        QDir().mkpath(dir + '/' + sub);
    WriteAll(dir + "/tessarune", "program");
    WriteAll(dir + "/TSN/TSN.tsn", "default puzzle");
    WriteAll(dir + "/TSN/Extra/more.tsn", "another puzzle");
    WriteAll(dir + "/Back/wood.jpg", "wood");
    WriteAll(dir + "/Bgm1/stroll.mid", "stroll");
    WriteAll(dir + "/Bgm2/fanfare.mid", "fanfare");
    WriteAll(dir + "/Wave/click.wav", "click");
    WriteAll(dir + "/Help.txt", "help");
    WriteAll(dir + "/Help_en.txt", "help");
    WriteAll(dir + "/Dat/Dmy1.dat", "scratch");
    WriteAll(dir + "/notes.txt", "not shipped");
}

// These are the relative paths expected in seeded on a first start; they are compared as one list,
// so their order matters too.
const QStringList kSeeded = {"TSN/Extra/more.tsn", "TSN/TSN.tsn",    "Back/wood.jpg", "Bgm1/stroll.mid",
                             "Bgm2/fanfare.mid",   "Wave/click.wav", "Help.txt",      "Help_en.txt"};

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir tmp_;
    QString shipped_;
    QString user_;

  private slots:
    void init() {
        QVERIFY(tmp_.isValid());
        shipped_ = tmp_.path() + "/lib/tessarune";
        user_ = tmp_.path() + "/home/.local/share/tessarune";
        // The whole temporary root is deleted and made again, so each test starts with only a
        // freshly built shipped folder and no per-user folder left by an earlier test.
        QDir(tmp_.path()).removeRecursively();
        QDir().mkpath(tmp_.path());
        MakeShippedFolder(shipped_);
    }

    void perUserFolderFollowsXdgDataHome_data() {
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("expected");
        // An empty value counts as unset, a trailing slash is not doubled, and a relative value is
        // ignored, e.g. "data" with home /home/ann gives /home/ann/.local/share/tessarune/.
        QTest::newRow("unset") << ""
                               << "/home/ann/.local/share/tessarune/";
        QTest::newRow("absolute") << "/data/ann"
                                  << "/data/ann/tessarune/";
        QTest::newRow("trailing slash") << "/data/ann/"
                                        << "/data/ann/tessarune/";
        QTest::newRow("relative is ignored") << "data"
                                             << "/home/ann/.local/share/tessarune/";
    }
    void perUserFolderFollowsXdgDataHome() {
        QFETCH(QString, xdg);
        QFETCH(QString, expected);
        QCOMPARE(PerUserProgramFolder(xdg, "/home/ann"), expected);
    }

    void aWritableProgramFolderIsUsedAsItIs() {
        // The true argument reports the shipped folder as writable; it is then used with links
        // resolved and a trailing slash, nothing is seeded, and the per-user folder is not even
        // created.
        const ProgramFolderChoice c = ChooseProgramFolder(shipped_, true, user_);
        QCOMPARE(c.appDir, QFileInfo(shipped_).canonicalFilePath() + '/');
        QVERIFY(!c.perUser);
        QVERIFY(c.seeded.isEmpty());
        QVERIFY(!QFileInfo::exists(user_));
    }

    void firstUseSeedsTheShippedFiles() {
        const ProgramFolderChoice c = ChooseProgramFolder(shipped_, false, user_);
        QVERIFY(c.perUser);
        QCOMPARE(c.appDir, QFileInfo(user_).canonicalFilePath() + '/');
        QCOMPARE(c.seeded, kSeeded);
        for (const QString& rel : kSeeded) {
            QCOMPARE(ReadAll(c.appDir + rel), ReadAll(shipped_ + '/' + rel));
            // Each copy must be writable so the user can change it.
            QVERIFY2(QFileInfo(c.appDir + rel).isWritable(), qPrintable(rel));
        }
        // Neither the program, nor the scratch files, nor strays come along.
        for (const char* rel : {"tessarune", "Dat", "notes.txt"})
            QVERIFY2(!QFileInfo::exists(c.appDir + rel), rel);
    }

    void aSecondStartCopiesNothing() {
        // The first call seeds; the second finds each shipped file already present and reports an
        // empty list.
        ChooseProgramFolder(shipped_, false, user_);
        const ProgramFolderChoice again = ChooseProgramFolder(shipped_, false, user_);
        QVERIFY(again.perUser);
        QCOMPARE(again.seeded, QStringList());
    }

    void aFileTheUserChangedIsKept() {
        const QString appDir = ChooseProgramFolder(shipped_, false, user_).appDir;
        WriteAll(appDir + "TSN/TSN.tsn", "my own default puzzle");
        WriteAll(appDir + "Back/mine.jpg", "my background");
        QFile::remove(appDir + "Wave/click.wav");
        // A newer release ships another puzzle.
        WriteAll(shipped_ + "/TSN/New.tsn", "new puzzle");

        // Only files missing from the per-user folder are copied: the deleted click.wav comes back
        // and New.tsn arrives, while the edited TSN.tsn and the user's mine.jpg keep their
        // content.
        const ProgramFolderChoice again = ChooseProgramFolder(shipped_, false, user_);
        QCOMPARE(again.seeded, QStringList({"TSN/New.tsn", "Wave/click.wav"}));
        QCOMPARE(ReadAll(appDir + "TSN/TSN.tsn"), QByteArray("my own default puzzle"));
        QCOMPARE(ReadAll(appDir + "Back/mine.jpg"), QByteArray("my background"));
        QCOMPARE(ReadAll(appDir + "TSN/New.tsn"), QByteArray("new puzzle"));
    }

    void readOnlyShippedFilesBecomeTheUsersToChange() {
        // The shipped file is made read-only for everyone, yet its per-user copy must still open
        // for writing.
        QFile::setPermissions(shipped_ + "/TSN/TSN.tsn",
                              QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QString appDir = ChooseProgramFolder(shipped_, false, user_).appDir;
        QFile f(appDir + "TSN/TSN.tsn");
        QVERIFY(f.open(QIODevice::ReadWrite));
    }

    void anUncreatablePerUserFolderFallsBackToTheProgramFolder() {
        // A plain file stands where the per-user folder's parent should be, so creating that
        // folder fails and the choice falls back to the shipped folder, not per-user.
        WriteAll(tmp_.path() + "/file", "a file where a folder should be");
        const ProgramFolderChoice c = ChooseProgramFolder(shipped_, false, tmp_.path() + "/file/tessarune");
        QVERIFY(!c.perUser);
        QCOMPARE(c.appDir, QFileInfo(shipped_).canonicalFilePath() + '/');
    }

    void theProgramFolderIsNamedWithLinksResolved() {
        // The shipped folder is reached through a symbolic link, and appDir must name the link's
        // target.
        QVERIFY(QFile::link(shipped_, tmp_.path() + "/linked"));
        const ProgramFolderChoice c = ChooseProgramFolder(tmp_.path() + "/linked", true, user_);
        QCOMPARE(c.appDir, QFileInfo(shipped_).canonicalFilePath() + '/');
    }

    void writabilityIsProbed() {
        QVERIFY(IsWritableFolder(shipped_));
        QVERIFY(!IsWritableFolder(shipped_ + "/missing"));
        // An existing file is not a writable folder.
        QVERIFY(!IsWritableFolder(shipped_ + "/Help.txt"));
        // The superuser passes permission checks, so the read-only case cannot be shown when
        // running as root.
        if (::geteuid() == 0) QSKIP("root writes into read-only folders");
        QFile::setPermissions(shipped_, QFile::ReadOwner | QFile::ExeOwner);
        // The result is taken before write permission is restored and checked only after, so a
        // failing check cannot leave the folder undeletable for the next init.
        const bool writable = IsWritableFolder(shipped_);
        QFile::setPermissions(shipped_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!writable);
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
