// A claim on a puzzle is a lock in the kept games' claims file. Where that
// file cannot take the lock, whatever stands in its place, the claim fails
// rather than pass for one taken: two games would otherwise keep into one
// file. A pipe there never holds the claim up.

#include "base/RegularFile.h"
#include "document/GameClaims.h"
#include "tests/support/RefusedOpens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tess;
using namespace tess::test;

namespace {

// Thirty-two bytes stand for a puzzle's key, and every row of the second test claims this same
// key.
const QByteArray kKey = QByteArray(32, 'k');

} // namespace

class GameClaimsTest : public QObject {
    Q_OBJECT

  private slots:
    // Two GameClaims point at one folder, once named with a trailing slash and once without, and
    // the test expects them to contend for the same claims file: a claim is refused only to the
    // other holder and only for the key it holds.
    void aClaimHeldByAnotherGameIsRefused() {
        QTemporaryDir dir;
        GameClaims first(dir.filePath("progress"));
        GameClaims second(dir.filePath("progress/"));
        QCOMPARE(first.claim(kKey), GameClaims::Outcome::Claimed);
        // Claiming again a key this same object already holds is still Claimed, not HeldElsewhere.
        QCOMPARE(first.claim(kKey), GameClaims::Outcome::Claimed);
        QCOMPARE(second.claim(kKey), GameClaims::Outcome::HeldElsewhere);
        // A different key is free while kKey is held, so a claim covers one key rather than the
        // whole file.
        QCOMPARE(second.claim(QByteArray(32, 'x')), GameClaims::Outcome::Claimed);
        first.release();
        QCOMPARE(second.claim(kKey), GameClaims::Outcome::Claimed);
        // After release the holder has changed, so the first object is now the one refused.
        QCOMPARE(first.claim(kKey), GameClaims::Outcome::HeldElsewhere);
    }

    // Each row names what is planted where the claims file, or the folder holding it, should be.
    void aClaimsFileThatCannotBeLockedClaimsNothing_data() {
        QTest::addColumn<QString>("plant");
        for (const char* row : {"a pipe", "a link to a file", "a dangling link", "a link to a pipe",
                                "a folder", "a file it may not open", "a file in place of the folder"})
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void aClaimsFileThatCannotBeLockedClaimsNothing() {
        QFETCH(QString, plant);
        QTemporaryDir dir;
        const QString folder = dir.filePath("progress/");
        const QString claims = folder + ".claims";
        const QString theirs = dir.filePath("theirs");
        // The folder, the empty file "theirs" and the pipe are made in every row, so each link row
        // has a real target to point at.
        QVERIFY(QDir().mkpath(folder));
        QFile their(theirs);
        QVERIFY(their.open(QIODevice::WriteOnly));
        their.close();
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        // Held in an optional so it exists only in its row and stays in force to the end of the
        // test, over both claims.
        std::optional<RefusedOpen> refused;
        if (plant == "a pipe") QCOMPARE(::mkfifo(QFile::encodeName(claims).constData(), 0600), 0);
        if (plant == "a link to a file") QVERIFY(QFile::link(theirs, claims));
        if (plant == "a dangling link") QVERIFY(QFile::link(dir.filePath("nothing"), claims));
        if (plant == "a link to a pipe") QVERIFY(QFile::link(dir.filePath("pipe"), claims));
        if (plant == "a folder") QVERIFY(QDir().mkpath(claims));
        if (plant == "a file it may not open") refused.emplace("/.claims");
        // The folder is removed and a regular file put at its name, so the claims path runs
        // through a file.
        if (plant == "a file in place of the folder") {
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(QFile::copy(theirs, dir.filePath("progress")));
        }

        GameClaims claim(folder);
        QCOMPARE(claim.claim(kKey), GameClaims::Outcome::Impossible);
        // A second attempt must fail the same way, not succeed on what the first left behind.
        QCOMPARE(claim.claim(kKey), GameClaims::Outcome::Impossible);
        // Nothing was written through the link to the file, and the dangling link's target was not
        // created.
        QCOMPARE(QFileInfo(theirs).size(), 0);
        QVERIFY(!QFileInfo::exists(dir.filePath("nothing")));
    }
};

QTEST_GUILESS_MAIN(GameClaimsTest)
#include "test_game_claims.moc"
