/*
 * Converts puzzles to and from the .tsn bytes: a 16-byte header record, then the settings and
 * picture blocks, each padded to whole records and stored scrambled. EncodePuzzle lays header,
 * text and picture into one zeroed buffer and scrambles everything after the header in place.
 * DecodePuzzle runs the same steps in reverse. It checks the header against the file length
 * through CheckHeader before restoring either block, passes the settings block to the optional
 * hook and then to DecodeSettingsText, and reads the picture block only as far as the caller asks.
 */
#include "document/PuzzleFormat.h"

#include "base/MessageKeys.h"
#include "document/picture/PictureDecoding.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace tess {

namespace {

// Shifts an unsigned copy so that a negative value has defined shifts; the bytes go least
// significant first, so 258 is stored as 02 01 00 00.
void PutInt32(char* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Each byte goes through uint8_t before the shift so that a char above 0x7F cannot sign-extend
// into the higher bytes.
std::int32_t GetInt32(const char* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Rounds up to whole records in 64 bits: 0 bytes give 0 records, 1 to 16 give 1, and 17 give 2.
qint64 RecordsFor(qsizetype bytes) {
    return (static_cast<qint64>(bytes) + kRecordSize - 1) / kRecordSize;
}

// The records' bytes, unscrambled as they are copied out in one pass.
QByteArray RestoreBlock(const QByteArray& file, qint64 firstRecord, qint64 count) {
    // Kept inside the file whatever the counts, as a sub-array would be.
    const qint64 from = std::clamp<qint64>(firstRecord * kRecordSize, 0, file.size());
    // Example: for a 48-byte file, record 1 and a count of 5, from is 16 and bytes is min(80, 32)
    // = 32.
    const qint64 bytes = std::clamp<qint64>(count * kRecordSize, 0, file.size() - from);
    // Left uninitialized because ScrambleBytes writes every byte of the block.
    QByteArray block(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    ScrambleBytes(file.constData() + from, block.data(), block.size());
    return block;
}

} // namespace

QByteArray EncodeHeader(const PuzzleHeader& header) {
    // Zero-filled so that bytes 3 to 7 and anything after byte 15 stay zero; px, py and flags sit
    // in bytes 0 to 2 and the two counts at 8 and 12, where DecodeHeader looks.
    QByteArray record(kRecordSize, '\0');
    record[0] = static_cast<char>(header.px);
    record[1] = static_cast<char>(header.py);
    record[2] = static_cast<char>(header.flags);
    PutInt32(record.data() + 8, header.settingsRecords);
    PutInt32(record.data() + 12, header.pictureRecords);
    return record;
}

// No value is judged here; the range and length checks are CheckHeader's.
PuzzleHeader DecodeHeader(const char* record) {
    PuzzleHeader h;
    h.px = static_cast<std::uint8_t>(record[0]);
    h.py = static_cast<std::uint8_t>(record[1]);
    h.flags = static_cast<std::uint8_t>(record[2]);
    h.settingsRecords = GetInt32(record + 8);
    h.pictureRecords = GetInt32(record + 12);
    return h;
}

// XOR with the mask repeated in all eight bytes of a word equals BlockScramble on each byte. Each
// word is read whole before it is written, so from and to may be the same place, and memcpy avoids
// unaligned loads. With 21 bytes, two words are done and the last 5 bytes one at a time.
void ScrambleBytes(const char* from, char* to, qsizetype size) {
    // Eight bytes at a time: a picture block runs to megabytes.
    constexpr std::uint64_t kWideMask = 0x0101010101010101ULL * kScrambleMask;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + i, 8);
        word ^= kWideMask;
        std::memcpy(to + i, &word, 8);
    }
    for (; i < size; ++i)
        to[i] = static_cast<char>(BlockScramble(static_cast<std::uint8_t>(from[i])));
}

// Ok gives an empty key; LoadErr, and any value the switch does not match, falls through to the
// LoadErr key.
const char* MessageKey(LoadStatus status) {
    switch (status) {
    case LoadStatus::Ok:
        return "";
    case LoadStatus::NotOpen:
        return msg::NotOpen.data();
    case LoadStatus::LoadErr:
        break;
    }
    return msg::LoadErr.data();
}

std::optional<QByteArray> EncodePuzzle(const PuzzleSettings& s, bool makeFlg, const QByteArray& settingsText,
                                       const QByteArray& picture) {
    // Both counts are checked before the int32 casts below, so neither can wrap.
    const qint64 settingsRecords = RecordsFor(settingsText.size());
    const qint64 pictureRecords = RecordsFor(picture.size());
    if (settingsRecords > std::numeric_limits<std::int32_t>::max() ||
        pictureRecords > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    PuzzleHeader h;
    // The grid is cut to a byte. s.EditAllowed is never consulted: the edit bit comes from makeFlg
    // alone.
    h.px = static_cast<std::uint8_t>(s.Px);
    h.py = static_cast<std::uint8_t>(s.Py);
    h.flags = static_cast<std::uint8_t>((s.ViewAllowed ? FlagViewAllowed : 0) | (s.Joint ? FlagJoint : 0) |
                                        (s.TextFlg ? FlagTextFlg : 0) | (makeFlg ? FlagEditAllowed : 0));
    h.settingsRecords = static_cast<std::int32_t>(settingsRecords);
    h.pictureRecords = static_cast<std::int32_t>(pictureRecords);

    // Zero-filled so that the padding of each block's last record is zero before scrambling. For
    // example, 20 bytes of text and 100 of picture need 2 and 7 records, so the file is (1 + 2 +
    // 7) * 16 = 160 bytes.
    QByteArray file(static_cast<qsizetype>((1 + settingsRecords + pictureRecords) * kRecordSize), '\0');
    const QByteArray header = EncodeHeader(h);
    std::copy(header.begin(), header.end(), file.begin());
    char* settingsAt = file.data() + kRecordSize;
    // The picture starts at the record boundary after the settings block, not right after the
    // text.
    char* pictureAt = settingsAt + settingsRecords * kRecordSize;
    std::copy(settingsText.begin(), settingsText.end(), settingsAt);
    std::copy(picture.begin(), picture.end(), pictureAt);
    // Scrambles in place from record 2 to the end, padding included, so a reader restores the
    // padding to zeros.
    ScrambleBytes(settingsAt, settingsAt, file.size() - kRecordSize);
    return file;
}

LoadStatus CheckHeader(const PuzzleHeader& h, qint64 fileSize, QString* reason) {
    // The sum is taken in 64 bits, so two counts near the int32 limit cannot wrap. Negative counts
    // can still make the length match; the sign check below then refuses them with LoadErr.
    const qint64 records = 1 + static_cast<qint64>(h.settingsRecords) + h.pictureRecords;
    // Length faults give NotOpen and are tested before any other fault. A 40-byte file fails here
    // because 40 is not a multiple of 16.
    if (fileSize < kRecordSize || fileSize % kRecordSize != 0 || fileSize / kRecordSize != records) {
        *reason = QStringLiteral("the file is %1 bytes long, but its header describes %2 records of 16 bytes")
                      .arg(fileSize)
                      .arg(records);
        return LoadStatus::NotOpen;
    }
    // At least one settings record is needed; a picture block of zero records passes here.
    if (h.settingsRecords < 1 || h.pictureRecords < 0) {
        *reason = QStringLiteral("the header gives %1 settings records and %2 picture records")
                      .arg(h.settingsRecords)
                      .arg(h.pictureRecords);
        return LoadStatus::LoadErr;
    }
    if (h.px < 3 || h.px > 16 || h.py < 3 || h.py > 16) {
        *reason = QStringLiteral("the grid is %1 x %2 panels; each way must be 3 to 16").arg(h.px).arg(h.py);
        return LoadStatus::LoadErr;
    }
    return LoadStatus::Ok;
}

DecodedPuzzle DecodePuzzle(const QByteArray& file, const QString& appDir, const PuzzleSettings& current,
                           PictureReading reading, const SettingsBlockHook& beforeReading) {
    DecodedPuzzle d;
    d.settings = current;
    // A file shorter than one record has no header to decode. An empty header sent to CheckHeader
    // takes the length branch and reports NotOpen.
    if (file.size() < kRecordSize) {
        d.status = CheckHeader(PuzzleHeader{}, file.size(), &d.reason);
        return d;
    }
    d.header = DecodeHeader(file.constData());
    d.status = CheckHeader(d.header, file.size(), &d.reason);
    if (d.status != LoadStatus::Ok) return d;
    // Reset so that every early return below reports LoadErr.
    d.status = LoadStatus::LoadErr;

    PuzzleSettings& s = d.settings;
    // The header's grid and flags are put into the settings before the settings text is read.
    s.Px = d.header.px;
    s.Py = d.header.py;
    s.ViewAllowed = (d.header.flags & FlagViewAllowed) != 0;
    s.Joint = (d.header.flags & FlagJoint) != 0;
    s.TextFlg = (d.header.flags & FlagTextFlg) != 0;
    s.EditAllowed = (d.header.flags & FlagEditAllowed) != 0;

    const QByteArray settingsBlock = RestoreBlock(file, 1, d.header.settingsRecords);
    // The hook sees the restored block before it is parsed; hookFailed sets its refusal apart from
    // a fault in the puzzle.
    if (beforeReading && !beforeReading(settingsBlock, &d.reason)) {
        d.hookFailed = true;
        return d;
    }
    if (!DecodeSettingsText(settingsBlock, appDir, s, d.keyLines, &d.reason)) return d;

    // The picture block begins at record 1 + settingsRecords and keeps its padding.
    d.pictureBytes =
        RestoreBlock(file, 1 + static_cast<qint64>(d.header.settingsRecords), d.header.pictureRecords);
    // BytesOnly leaves picture, pictureSize and pictureFormat empty.
    switch (reading) {
    case PictureReading::BytesOnly:
        break;
    case PictureReading::HeaderOnly:
        if (!ProbePicture(d.pictureBytes, &d.pictureSize, &d.pictureFormat, &d.reason)) return d;
        break;
    case PictureReading::Decode:
        if (!DecodePicture(d.pictureBytes, &d.picture, &d.pictureFormat, &d.reason, &d.pictureSize)) return d;
        break;
    }
    d.status = LoadStatus::Ok;
    return d;
}

} // namespace tess
