/*
 * Encodes a puzzle's best time, fewest moves and number of completions as a fixed 56-byte
 * little-endian file that ends with its KeptFileSum. One such file is kept per key in a KeptGames
 * store whose file names end in ".tsr". complete reads the current record, merges the new
 * completion into it through RecordCompletion, and hands the encoded file to the store's writer
 * thread.
 */
#include "document/PlayRecords.h"

#include <QtEndian>
#include <algorithm>
#include <limits>

namespace tess {

namespace {

constexpr char kMagic[] = "TSNBEST1";
constexpr int kMagicSize = 8;
constexpr int kKeySize = 32;
// The magic, the key, the time, the moves, the completions and the sum.
constexpr int kFileSize = kMagicSize + kKeySize + 4 + 4 + 4 + 4;
// This is the largest int, so each count read back converts to a non-negative int.
constexpr std::uint32_t kMaxCount = 0x7FFFFFFF;

void PutU32(QByteArray& bytes, std::uint32_t v) {
    char le[4];
    qToLittleEndian(v, le);
    bytes.append(le, 4);
}

std::uint32_t U32At(const QByteArray& bytes, int at) {
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

} // namespace

PuzzleRecord RecordCompletion(const std::optional<PuzzleRecord>& before, qint64 elapsedMs, int moves) {
    const qint64 ms = std::clamp<qint64>(elapsedMs, 0, kMaxPlayMs);
    const int count = std::clamp(moves, 0, int(kMaxCount));
    // Each best is kept on its own: a record of {90000, 40, 3} and a 120000 ms, 35-move completion
    // give {90000, 35, 4}; the completion count stops at kMaxCount rather than wrapping.
    if (!before) return PuzzleRecord{ms, count, 1};
    return PuzzleRecord{std::min(before->bestMs, ms), std::min(before->fewestMoves, count),
                        before->completions < int(kMaxCount) ? before->completions + 1 : before->completions};
}

QByteArray EncodePuzzleRecord(const QByteArray& key, const PuzzleRecord& record) {
    QByteArray bytes;
    bytes.reserve(kFileSize);
    bytes.append(kMagic, kMagicSize);
    // The key is cut or padded with zero bytes to 32, so the fields after it always sit at fixed
    // offsets.
    bytes.append(key.left(kKeySize).leftJustified(kKeySize, '\0'));
    PutU32(bytes, std::uint32_t(std::clamp<qint64>(record.bestMs, 0, kMaxPlayMs)));
    PutU32(bytes, std::uint32_t(std::clamp(record.fewestMoves, 0, int(kMaxCount))));
    PutU32(bytes, std::uint32_t(std::clamp(record.completions, 0, int(kMaxCount))));
    // The sum covers the 52 bytes before it.
    PutU32(bytes, KeptFileSum(bytes.constData(), bytes.size()));
    return bytes;
}

std::optional<PuzzleRecord> DecodePuzzleRecord(const QByteArray& bytes, const QByteArray& key) {
    // Checking the exact length first keeps every U32At read inside the buffer.
    if (bytes.size() != kFileSize || key.size() != kKeySize) return std::nullopt;
    if (bytes.left(kMagicSize) != QByteArray(kMagic, kMagicSize)) return std::nullopt;
    if (bytes.mid(kMagicSize, kKeySize) != key) return std::nullopt;
    constexpr int at = kMagicSize + kKeySize;
    if (U32At(bytes, at + 12) != KeptFileSum(bytes.constData(), at + 12)) return std::nullopt;
    const std::uint32_t ms = U32At(bytes, at), moves = U32At(bytes, at + 4), count = U32At(bytes, at + 8);
    // Every record holds at least one completion, and its bests are of one.
    if (ms > std::uint32_t(kMaxPlayMs) || moves > kMaxCount || count < 1 || count > kMaxCount)
        return std::nullopt;
    return PuzzleRecord{qint64(ms), int(moves), int(count)};
}

QString PuzzleRecordsFolder(const QString& xdgDataHome, const QString& home) {
    return PlayerDataFolder(xdgDataHome, home, QStringLiteral("records"));
}

PuzzleRecords::PuzzleRecords(const QString& folder) : files_(folder, kKeptRecords, QStringLiteral(".tsr")) {}

std::optional<PuzzleRecord> PuzzleRecords::read(const QByteArray& key) {
    const std::optional<QByteArray> bytes = files_.read(key);
    return bytes ? DecodePuzzleRecord(*bytes, key) : std::nullopt;
}

PuzzleRecord PuzzleRecords::complete(const QByteArray& key, qint64 elapsedMs, int moves) {
    // The store's read waits for pending writes first, so a second completion builds on the record
    // the first one kept.
    const PuzzleRecord record = RecordCompletion(read(key), elapsedMs, moves);
    files_.keep(key, EncodePuzzleRecord(key, record));
    return record;
}

} // namespace tess
