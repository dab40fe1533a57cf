/*
 * Checks the per-puzzle record of best time, fewest moves and completion count. EncodePuzzleRecord
 * and DecodePuzzleRecord round-trip a record under a content key. RecordCompletion folds one
 * finished game into a record that may not exist yet. PuzzleRecords stores one file per key,
 * replaces files it cannot read, and keeps at most kKeptRecords.
 */
#include "document/PlayRecords.h"
#include "document/PuzzleFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;

Q_DECLARE_METATYPE(tess::PuzzleRecord)
Q_DECLARE_METATYPE(std::optional<tess::PuzzleRecord>)

namespace {

// This is the same key text the kept-game tests use.
const QByteArray kKey = PuzzleContentKey("the puzzle's bytes");
// In order: best time in ms, fewest moves, and the number of completions.
const PuzzleRecord kSample{192'345, 41, 7};

// The file with its checksum made right again.
QByteArray Resummed(QByteArray bytes) {
    bytes.chop(4);
    // Unlike the kept-game test, the sum comes from the library's own KeptFileSum.
    const std::uint32_t sum = KeptFileSum(bytes.constData(), bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes.append(char((sum >> (8 * i)) & 0xFF));
    return bytes;
}

QByteArray Patched(int offset, const QByteArray& with) {
    QByteArray bytes = EncodePuzzleRecord(kKey, kSample);
    bytes.replace(offset, with.size(), with);
    return Resummed(bytes);
}

} // namespace

class PlayRecordsTest : public QObject {
    Q_OBJECT
  private slots:
    void encodedRecordReadsBack() {
        const QByteArray bytes = EncodePuzzleRecord(kKey, kSample);
        // A 40-byte header, then the time, moves and completions as 4 bytes each, then the 4-byte
        // checksum.
        QCOMPARE(bytes.size(), 56);
        QCOMPARE(DecodePuzzleRecord(bytes, kKey), std::optional<PuzzleRecord>(kSample));
    }

    void completionsMakeTheRecord_data() {
        QTest::addColumn<std::optional<PuzzleRecord>>("before");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<int>("moves");
        QTest::addColumn<PuzzleRecord>("after");
        const std::optional<PuzzleRecord> none;
        QTest::newRow("the first") << none << qint64(5000) << 12 << PuzzleRecord{5000, 12, 1};
        QTest::newRow("quicker, more moves")
            << std::optional(PuzzleRecord{5000, 12, 1}) << qint64(4000) << 20 << PuzzleRecord{4000, 12, 2};
        QTest::newRow("slower, fewer moves")
            << std::optional(PuzzleRecord{5000, 12, 3}) << qint64(9000) << 10 << PuzzleRecord{5000, 10, 4};
        QTest::newRow("worse in both")
            << std::optional(PuzzleRecord{5000, 12, 1}) << qint64(6000) << 13 << PuzzleRecord{5000, 12, 2};
        QTest::newRow("a time beyond the longest kept")
            << none << qint64(kMaxPlayMs + 1000) << 0 << PuzzleRecord{kMaxPlayMs, 0, 1};
        QTest::newRow("the count stops at its largest")
            << std::optional(PuzzleRecord{5000, 12, 0x7FFFFFFF}) << qint64(kMaxPlayMs + 5) << 13
            << PuzzleRecord{5000, 12, 0x7FFFFFFF};
        // -5 ms and -3 moves are both treated as 0.
        QTest::newRow("negative numbers are nothing") << none << qint64(-5) << -3 << PuzzleRecord{0, 0, 1};
    }
    void completionsMakeTheRecord() {
        QFETCH(std::optional<PuzzleRecord>, before);
        QFETCH(qint64, ms);
        QFETCH(int, moves);
        QFETCH(PuzzleRecord, after);
        QCOMPARE(RecordCompletion(before, ms, moves), after);
    }

    void damagedFilesReadAsNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = EncodePuzzleRecord(kKey, kSample);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one byte short") << good.left(good.size() - 1);
        QTest::newRow("one byte more") << good + 'x';
        // Byte 44 is in the moves field, and the sum is left stale, so only the checksum refuses
        // it.
        QTest::newRow("a byte changed") << QByteArray(good).replace(44, 1, "\x7f");
        QTest::newRow("another puzzle") << EncodePuzzleRecord(PuzzleContentKey("another"), kSample);
        QTest::newRow("another version") << Resummed(QByteArray(good).replace(7, 1, "2"));
        // A different 8-byte magic with a repaired sum is refused, so kept-game data cannot pass
        // as a record.
        QTest::newRow("a kept game") << Resummed(QByteArray(good).replace(0, 8, "TSNKEEP2"));
        QTest::newRow("time beyond a signed 32-bit number") << Patched(40, "\xff\xff\xff\xff");
        // 0x80000000 written low byte first is one past the largest signed 32-bit value.
        QTest::newRow("moves beyond a signed 32-bit number")
            << Patched(44, QByteArray("\x00\x00\x00\x80", 4));
        // A count of zero completions is refused, since every record starts at 1.
        QTest::newRow("no completion") << Patched(48, QByteArray(4, '\0'));
        QTest::newRow("completions beyond a signed 32-bit number") << Patched(48, "\xff\xff\xff\xff");
    }
    void damagedFilesReadAsNothing() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!DecodePuzzleRecord(bytes, kKey));
    }

    void everyTruncationReadsAsNothing() {
        const QByteArray good = EncodePuzzleRecord(kKey, kSample);
        // Every length from 0 up to one byte short of the full file is tried; the failing length
        // is printed.
        for (qsizetype n = 0; n < good.size(); ++n)
            QVERIFY2(!DecodePuzzleRecord(good.left(n), kKey), qPrintable(QString::number(n)));
    }

    // Whatever lies where a record belongs and is not one is ignored: the
    // next completion starts the record afresh and replaces it.
    void unreadableFilesGiveWayToANewRecord_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("cut short") << "cut";
        QTest::newRow("hostile numbers") << "hostile";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a huge file") << "huge";
    }
    void unreadableFilesGiveWayToANewRecord() {
        QFETCH(QString, what);
        QTemporaryDir data;
        const QString folder = data.path() + "/records/";
        PuzzleRecords records(folder);
        const QString path = records.pathOf(kKey);
        // The folder is made here so the damaged entry can be put at the record's path before
        // anything reads it.
        QVERIFY(QDir().mkpath(folder));
        if (what == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray good = EncodePuzzleRecord(kKey, kSample);
            // 30 bytes stop inside the 40-byte header.
            if (what == "cut") file.write(good.left(30));
            if (what == "hostile") file.write(Patched(48, "\xff\xff\xff\xff"));
            if (what == "huge") file.write(QByteArray(1 << 20, 'x'));
        }
        QVERIFY(!records.read(kKey));
        // The unreadable content is not used, so the record starts fresh with 8000 ms, 30 moves
        // and a count of 1.
        const PuzzleRecord made = records.complete(kKey, 8000, 30);
        QCOMPARE(made, (PuzzleRecord{8000, 30, 1}));
        records.flush();
        // A folder still occupies the path, so the new record cannot be read back and only the
        // returned value is checked.
        if (what != "folder") QCOMPARE(records.read(kKey), std::optional<PuzzleRecord>(made));
    }

    void folderIsBesideTheKeptGames() {
        // Records live in tessarune/records, beside tessarune/progress, under the same data home.
        QCOMPARE(PuzzleRecordsFolder("/data", "/home/p"), QString("/data/tessarune/records/"));
        QCOMPARE(PuzzleRecordsFolder("", "/home/p"), QString("/home/p/.local/share/tessarune/records/"));
        QCOMPARE(KeptGamesFolder("/data", "/home/p"), QString("/data/tessarune/progress/"));
    }

    // The records never pass their bound: the ones completed longest ago go.
    void onlyTheLastRecordsAreKept() {
        QTemporaryDir data;
        const QString folder = data.path() + "/records/";
        {
            PuzzleRecords records(folder);
            // Seven more than the bound, each under its own key; the times differ so every
            // completion is distinct.
            for (int i = 0; i < kKeptRecords + 7; ++i)
                records.complete(PuzzleContentKey(QByteArray::number(i)), 1000 + i, 5);
            records.flush();
        }
        // Exactly kKeptRecords files remain once the store has been flushed and closed.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), kKeptRecords);
    }
};

QTEST_MAIN(PlayRecordsTest)
#include "test_play_records.moc"
