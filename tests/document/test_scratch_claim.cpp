#include "document/ScratchClaim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tess;

namespace {

void Touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("scratch");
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
