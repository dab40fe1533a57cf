// The kept games and records leave alone what is not theirs to change: a
// file that is there but cannot be read is neither written over, removed nor
// pruned, so a record's completions are never lost to it; and what a kill
// during a write left beside the files is cleared when the store starts,
// for processes that are gone only.

#include "base/RegularFile.h"
#include "document/KeptGame.h"
#include "document/PlayRecords.h"
#include "document/PuzzleFile.h"
#include "tests/document/DocumentTestFiles.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/RefusedOpens.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace tess;
using namespace tess::testing;
using tess::test::RefusedOpen;

namespace {

const QByteArray kKey = PuzzleContentKey("the puzzle's bytes");

} // namespace

class KeptFilesLeftAloneTest : public QObject {
    Q_OBJECT

  private slots:
    void aFileThatCannotBeReadIsDetected() {
        QTemporaryDir dir;
        const QString file = dir.filePath("file");
        WriteAll(file, "bytes");
        QVERIFY(!IsUnreadableFile(file));
        QVERIFY(!IsUnreadableFile(dir.filePath("missing")));
        QVERIFY(!IsUnreadableFile(dir.path()));
        QVERIFY(QFile::link(file, dir.filePath("link")));
        const RefusedOpen refusing(QFile::encodeName(file));
        QString why;
        QVERIFY(IsUnreadableFile(file, &why));
        QCOMPARE(why, QString::fromLocal8Bit(std::strerror(EACCES)));
        QVERIFY(!ReadRegularFile(file, 100));
        // A link is replaced, not looked through.
        QVERIFY(!IsUnreadableFile(dir.filePath("link")));
    }

    // A record of two completions the player cannot read stays as it was
    // through a third completion; once it can be read, it counts on.
    void anUnreadableRecordKeepsItsCompletions() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("records/");
        PuzzleRecords records(folder);
        records.complete(kKey, 5000, 30);
        records.complete(kKey, 6000, 20);
        records.flush();
        const QString path = records.pathOf(kKey);
        const QByteArray two = ReadAll(path);
        QCOMPARE(DecodePuzzleRecord(two, kKey)->completions, 2);
        {
            const RefusedOpen refusing(QFile::encodeName(path));
            QVERIFY(records.unreadable(kKey));
            QVERIFY(!records.read(kKey));
            records.complete(kKey, 4000, 10);
            records.flush();
            QCOMPARE(ReadAll(path), two);
        }
        QVERIFY(!records.unreadable(kKey));
        QCOMPARE(records.complete(kKey, 4000, 10), (PuzzleRecord{4000, 10, 3}));
        records.flush();
        QCOMPARE(DecodePuzzleRecord(ReadAll(path), kKey)->completions, 3);
    }

    // A kept game that cannot be read is neither written over, forgotten
    // nor pruned, however old.
    void anUnreadableKeptGameIsLeftAsItIs() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("progress/");
        KeptGames kept(folder, 1);
        kept.keep(kKey, "the player's game");
        kept.flush();
        const QString path = kept.pathOf(kKey);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000),
                                 QFileDevice::FileModificationTime));
        file.close();

        const RefusedOpen refusing(QFile::encodeName(path));
        kept.keep(kKey, "a new game");
        kept.flush();
        QCOMPARE(ReadAll(path), QByteArray("the player's game"));
        kept.forget(kKey);
        kept.flush();
        QCOMPARE(ReadAll(path), QByteArray("the player's game"));
        const QByteArray other = PuzzleContentKey("another puzzle");
        kept.keep(other, "another game");
        kept.flush();
        QCOMPARE(ReadAll(path), QByteArray("the player's game"));
        QCOMPARE(ReadAll(kept.pathOf(other)), QByteArray("another game"));
    }

    // What a write cut short by a kill left is cleared as the store starts:
    // its own files' new files, of processes that are gone.
    void leftOverNewFilesAreClearedAtTheStart() {
        QTemporaryDir dir;
        const QString progress = dir.filePath("progress/"), records = dir.filePath("records/");
        QVERIFY(QDir().mkpath(progress) && QDir().mkpath(records));
        const QString hex = QString::fromLatin1(kKey.toHex());
        const QString dead = QString::number(tess::test::EndedProcess()), alive = QString::number(::getpid());
        const QStringList gone = {progress + hex + ".tsk.new-" + dead + "-0",
                                  records + hex + ".tsr.new-" + dead + "-4-2"};
        const QStringList stay = {progress + hex + ".tsk.new-" + alive + "-0",
                                  progress + "notes.new-" + dead + "-0",
                                  progress + hex + ".tsr.new-" + dead + "-0", progress + hex + ".tsk",
                                  records + "NOTES.tsr.new-" + dead + "-1"};
        for (const QString& path : gone + stay)
            WriteAll(path, "bytes");
        {
            KeptGames kept(progress);
            PuzzleRecords recorded(records);
            kept.flush();
            recorded.flush();
            for (const QString& path : gone)
                QVERIFY2(!QFile::exists(path), qPrintable(path));
            for (const QString& path : stay)
                QVERIFY2(QFile::exists(path), qPrintable(path));
        }
    }
};

QTEST_GUILESS_MAIN(KeptFilesLeftAloneTest)
#include "test_kept_files_left_alone.moc"
