/*
 * Checks the kept-game format and the store that holds kept games. Sample builds one game,
 * EncodeKeptGame turns it into bytes under a puzzle's content key, and DecodeKeptGame must give
 * back either that same game or nothing. Resummed and Patched change a good file's bytes and then
 * repair its trailing checksum, so that each damaged row is refused by a field check and not by
 * the checksum. KeptGames is exercised through keep, read, forget and flush, and through its
 * pruning down to kKeptGames files.
 */
#include "document/KeptGame.h"
#include "document/PuzzleFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace tess;

// Lets QCOMPARE print and compare a KeptGame, and wrap one in std::optional.
Q_DECLARE_METATYPE(tess::KeptGame)

namespace {

// Every encode and decode below uses this one key, and encodedGameReadsBack checks that it is 32
// bytes long.
const QByteArray kKey = PuzzleContentKey("the puzzle's bytes");

// A 3 x 3 game on a 6 x 6 board: two panels joined, one blind panel placed.
KeptGame Sample() {
    // All ten fields are set to values that differ from a default KeptGame, so a field lost in the
    // round trip makes the comparison fail.
    KeptGame g;
    g.px = 3;
    g.py = 3;
    g.pictureSpan = 240;
    g.boardCols = 6;
    g.boardRows = 6;
    g.viewing = true;
    g.moves = 41;
    g.elapsedMs = 192'345;
    // Five cells of five numbers each, which encode to five 10-byte records; one cell holds -1
    // twice, so negative values must survive the round trip.
    g.cells = {{0, 0, 0, 0, 1}, {1, 0, 1, 0, 4}, {5, 5, -1, -1, 16}, {2, 3, 2, 2, 16}, {4, 1, 1, 1, 0}};
    // The one blind panel lies at (2, 2), inside the 3 x 3 grid; offset 112 is where its bytes
    // start.
    g.placedBlind = {{2, 2}};
    return g;
}

// The checksum the format ends with (FNV-1a over every byte before it).
QByteArray Resummed(QByteArray bytes) {
    // Drops the old 4-byte sum, then sums everything that is left and appends the new sum low byte
    // first.
    bytes.chop(4);
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) {
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    for (int i = 0; i < 4; ++i)
        bytes.append(char((h >> (8 * i)) & 0xFF));
    return bytes;
}

// The sample's file with the bytes at offset replaced, its checksum made
// right again, so that only the range checks can refuse it.
QByteArray Patched(int offset, const QByteArray& with) {
    // Offsets are counted in the encoded Sample, so a row only makes sense while the layout sized
    // in encodedGameReadsBack holds.
    QByteArray bytes = EncodeKeptGame(kKey, Sample());
    bytes.replace(offset, with.size(), with);
    return Resummed(bytes);
}

} // namespace

class KeptGameTest : public QObject {
    Q_OBJECT
  private slots:
    void encodedGameReadsBack() {
        const QByteArray bytes = EncodeKeptGame(kKey, Sample());
        // 118 bytes: a 62-byte header, one 10-byte record for each of the five cells, 2 bytes for
        // the single blind panel and the 4-byte checksum.
        QCOMPARE(bytes.size(), 62 + 5 * 10 + 2 + 4);
        const std::optional<KeptGame> read = DecodeKeptGame(bytes, kKey);
        QVERIFY(read);
        QCOMPARE(*read, Sample());
        QCOMPARE(kKey.size(), 32);
        // One added space gives a different key, so the key depends on every byte of the puzzle.
        QVERIFY(PuzzleContentKey("the puzzle's bytes ") != kKey);
    }

    // The count and the time stop at the most a file holds: a move more
    // keeps the count there, and the file still reads back.
    void countsStopAtTheirLimit_data() {
        QTest::addColumn<int>("moves");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("keptMoves");
        QTest::addColumn<qint64>("keptMs");
        // NextMoveCount adds one and stops at kMaxMoves. Here kMaxMoves - 2 becomes kMaxMoves - 1,
        // and the next row reaches kMaxMoves exactly.
        QTest::newRow("one below") << kMaxMoves - 2 << kMaxPlayMs - 1 << kMaxMoves - 1 << kMaxPlayMs - 1;
        QTest::newRow("at the limit") << kMaxMoves - 1 << kMaxPlayMs << kMaxMoves << kMaxPlayMs;
        QTest::newRow("already there") << kMaxMoves << kMaxPlayMs + 1 << kMaxMoves << kMaxPlayMs;
        // Five moves become six. A year of play, 31,536,000,000 ms, comes back as kMaxPlayMs once
        // encoded and decoded.
        QTest::newRow("a year") << 5 << qint64(365) * 24 * 3600 * 1000 << 6 << kMaxPlayMs;
    }
    void countsStopAtTheirLimit() {
        QFETCH(int, moves);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, keptMoves);
        QFETCH(qint64, keptMs);
        KeptGame g = Sample();
        // The count is capped here, before encoding. The time is set raw and capped only by the
        // encode and decode that follow.
        g.moves = NextMoveCount(moves);
        QCOMPARE(g.moves, keptMoves);
        g.elapsedMs = elapsedMs;
        const std::optional<KeptGame> read = DecodeKeptGame(EncodeKeptGame(kKey, g), kKey);
        QVERIFY(read);
        QCOMPARE(read->moves, keptMoves);
        QCOMPARE(read->elapsedMs, keptMs);
    }

    // Every file that is not exactly a kept game of this puzzle, in range,
    // reads as nothing.
    void damagedFilesReadAsNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Every patched row starts from this same good file and changes one field, written low
        // byte first.
        const QByteArray good = EncodeKeptGame(kKey, Sample());
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("the header only") << good.left(62);
        QTest::newRow("one byte short") << good.left(good.size() - 1);
        QTest::newRow("one byte more") << good + 'x';
        // Changed without Resummed, so only the checksum can refuse this row.
        QTest::newRow("a byte changed") << QByteArray(good).replace(70, 1, "\x7f");
        QTest::newRow("another puzzle") << EncodeKeptGame(PuzzleContentKey("another"), Sample());
        // Byte 7 holds the version; the sum is repaired, so a version that is not known is refused
        // on its own.
        QTest::newRow("another version") << Resummed(QByteArray(good).replace(7, 1, "3"));
        // 120 bytes, longer than a real header, but not the kept-game format.
        QTest::newRow("not a kept game") << QByteArray("TSN puzzle file").repeated(8);
        // Offsets 40 to 57 hold the grid, span, board, viewing, reserved, moves and time fields,
        // in the order the row names give.
        QTest::newRow("grid 2 across") << Patched(40, "\x02");
        QTest::newRow("grid 17 down") << Patched(41, "\x11");
        QTest::newRow("span 200") << Patched(42, QByteArray("\xc8\x00", 2));
        QTest::newRow("no board columns") << Patched(44, QByteArray("\x00\x00", 2));
        QTest::newRow("board of 162 rows") << Patched(46, QByteArray("\xa2\x00", 2));
        QTest::newRow("viewing 2") << Patched(48, "\x02");
        QTest::newRow("reserved byte set") << Patched(49, "\x01");
        QTest::newRow("moves beyond a signed 32-bit number") << Patched(50, "\xff\xff\xff\xff");
        QTest::newRow("time beyond a signed 32-bit number") << Patched(54, "\xff\xff\xff\xff");
        // Offset 58 holds the cell count. Ten is more than the nine panels of a 3 x 3 grid.
        QTest::newRow("more cells than panels") << Patched(58, QByteArray("\x0a\x00", 2));
        // Six cells claimed but only five records present: the decoder must check the length
        // against the count and not read past the end.
        QTest::newRow("more cells than the file holds") << Patched(58, QByteArray("\x06\x00", 2));
        QTest::newRow("cell beyond the board's columns") << Patched(62, QByteArray("\x06\x00", 2));
        QTest::newRow("cell beyond the board's rows") << Patched(64, QByteArray("\xff\xff", 2));
        QTest::newRow("panel beyond the grid") << Patched(66, QByteArray("\x03\x00", 2));
        // -2 is refused while Sample's -1 is read, so -1 is the one negative value a panel field
        // accepts.
        QTest::newRow("panel -2") << Patched(68, QByteArray("\xfe\xff", 2));
        QTest::newRow("flags with an unknown bit") << Patched(70, QByteArray("\x20\x00", 2));
        QTest::newRow("negative flags") << Patched(70, QByteArray("\xff\xff", 2));
        // 3 is one past the last index of a 3 x 3 grid.
        QTest::newRow("blind panel beyond the grid") << Patched(112, "\x03");
    }
    // A game kept before the time was: the same file without it.
    void untimedGameReadsWithNoTime() {
        QByteArray bytes = EncodeKeptGame(kKey, Sample());
        // Version "1" marks the older layout, which lacks the 4-byte time at offset 54.
        bytes.replace(7, 1, "1");
        bytes.remove(54, 4);
        KeptGame expected = Sample();
        expected.elapsedMs = 0;
        QCOMPARE(DecodeKeptGame(Resummed(bytes), kKey), std::optional<KeptGame>(expected));
        // The older layout must be exactly its length, so one byte less is refused even with a
        // good sum.
        QVERIFY(!DecodeKeptGame(Resummed(bytes.left(bytes.size() - 1)), kKey));
    }
    void damagedFilesReadAsNothing() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!DecodeKeptGame(bytes, kKey));
    }

    // Cut anywhere, a kept game reads as nothing.
    void everyTruncationReadsAsNothing() {
        const QByteArray good = EncodeKeptGame(kKey, Sample());
        // Every length from 0 up to one byte short of the full file is tried; the failing length
        // is printed.
        for (qsizetype n = 0; n < good.size(); ++n)
            QVERIFY2(!DecodeKeptGame(good.left(n), kKey), qPrintable(QString::number(n)));
    }

    void folderFollowsTheDataHome_data() {
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("folder");
        QTest::newRow("set") << "/data/home"
                             << "/data/home/tessarune/progress/";
        QTest::newRow("unset") << ""
                               << "/home/player/.local/share/tessarune/progress/";
        // A relative XDG path is treated like an unset one and falls back to HOME/.local/share.
        QTest::newRow("relative") << "data"
                                  << "/home/player/.local/share/tessarune/progress/";
    }
    void folderFollowsTheDataHome() {
        QFETCH(QString, xdg);
        QFETCH(QString, folder);
        QCOMPARE(KeptGamesFolder(xdg, "/home/player"), folder);
    }

    // Kept, read back by key, forgotten; the folder is made when first
    // needed; what is not a regular file of a sensible size reads as nothing.
    void keptGamesByKey() {
        QTemporaryDir dir;
        // None of these folders exist yet, so keep has to create the whole chain.
        const QString folder = dir.filePath("data/tessarune/progress/");
        KeptGames kept(folder);
        QVERIFY(!kept.read(kKey));
        const QByteArray bytes = EncodeKeptGame(kKey, Sample());
        // A second keep for the same key replaces the first: only the later bytes read back, and
        // there is one file.
        kept.keep(kKey, "older");
        kept.keep(kKey, bytes);
        QCOMPARE(kept.read(kKey), std::optional<QByteArray>(bytes));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(kept.pathOf(kKey)).fileName()});
        kept.forget(kKey);
        QVERIFY(!kept.read(kKey));

        // A folder, a pipe and an oversized file in turn stand at the key's path, and each must
        // read as nothing without hanging.
        QVERIFY(QDir().mkpath(kept.pathOf(kKey)));
        QVERIFY(!kept.read(kKey));
        QVERIFY(QDir().rmdir(kept.pathOf(kKey)));
        // A pipe with no writer would block a plain open, so read must not wait on it.
        QVERIFY(::mkfifo(QFile::encodeName(kept.pathOf(kKey)).constData(), 0600) == 0);
        QVERIFY(!kept.read(kKey));
        QVERIFY(QFile::remove(kept.pathOf(kKey)));
        QFile big(kept.pathOf(kKey));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // 100 KiB of junk, larger than any kept game; read refuses it.
        big.write(QByteArray(100 * 1024, 'x'));
        big.close();
        QVERIFY(!kept.read(kKey));
    }

    // Only the games of the puzzles kept last stay; a game still waiting
    // when the store closes is written.
    void onlyTheLastGamesAreKept() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("progress/");
        std::vector<QByteArray> keys;
        {
            KeptGames kept(folder);
            // Five more games than the store keeps, one file each, flushed at once so each file
            // exists before its time is set.
            for (int i = 0; i < kKeptGames + 5; ++i) {
                keys.push_back(PuzzleContentKey(QByteArray::number(i)));
                // Each game is encoded under its own key, so each file is valid for the key it is
                // stored under.
                kept.keep(keys.back(), EncodeKeptGame(keys.back(), Sample()));
                kept.flush();
                // File times a whole second apart, whatever the file system's resolution.
                QFile file(kept.pathOf(keys.back()));
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'700'000'000 + i),
                                         QFileDevice::FileModificationTime));
            }
            // Left waiting and not flushed: the store's destructor writes it, which makes
            // keys.front() the newest file.
            kept.keep(keys.front(), "kept as the store closes");
        }
        KeptGames kept(folder);
        // Pruning has already happened by the time the store is opened again.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), kKeptGames);
        QCOMPARE(kept.read(keys.front()), std::optional<QByteArray>("kept as the store closes"));
        // With the first game rewritten last, the five oldest are keys[1] to keys[5]; they are
        // gone and keys[6] onward remain.
        QVERIFY(!kept.read(keys[1]));
        QVERIFY(!kept.read(keys[5]));
        QVERIFY(kept.read(keys[6]));
        QVERIFY(kept.read(keys.back()));
    }
};

QTEST_APPLESS_MAIN(KeptGameTest)
#include "test_kept_game.moc"
