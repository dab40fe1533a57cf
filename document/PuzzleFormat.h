#pragma once

#include "base/PuzzleSettings.h"
#include "document/SettingsText.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// The .tsn puzzle file as bytes, with no file system behind it: the header
// record and the scrambled settings and picture blocks, whose settings text is
// read by SettingsText.h and whose picture by picture/PictureDecoding.h. The
// game reads and writes files through PuzzleFile.h; the tsn tool and the fuzz
// target work on bytes here. docs/file-format.md describes the same layout for
// other tools.
//
// appDir, wherever it appears, is the program folder with a trailing "/".
namespace tess {

constexpr int kRecordSize = 16;

// Bits of the header's flag byte.
enum HeaderFlag : std::uint8_t {
    FlagViewAllowed = 1,
    FlagJoint = 2,
    FlagTextFlg = 4,
    FlagEditAllowed = 8,
};

// Record 1 of a puzzle file, stored as is: the grid, the flags and the sizes
// of the two blocks in 16-byte records (least significant byte first).
struct PuzzleHeader {
    std::uint8_t px = 0;
    std::uint8_t py = 0;
    std::uint8_t flags = 0;
    std::int32_t settingsRecords = 0;
    std::int32_t pictureRecords = 0;
};

QByteArray EncodeHeader(const PuzzleHeader& header);
// record must hold at least kRecordSize bytes.
PuzzleHeader DecodeHeader(const char* record);

// Every byte of both blocks is stored through this transform; it is its own
// inverse, so the reader applies the same one.
constexpr std::uint8_t kScrambleMask = 0xA5;
inline std::uint8_t BlockScramble(std::uint8_t b) {
    return b ^ kScrambleMask;
}
// Scrambles or restores size bytes from `from` into `to`, which may be the
// same place.
void ScrambleBytes(const char* from, char* to, qsizetype size);

// How a load failed: NotOpen for a file that is not whole (its length does not
// match its header), LoadErr for everything else. MessageKey gives the key of
// the message the game shows for it.
enum class LoadStatus { Ok, NotOpen, LoadErr };
const char* MessageKey(LoadStatus status);

// A whole puzzle file: header, settings block and picture block. The header's
// grid and flags come from settings, except that makeFlg alone decides the
// editing flag. Empty when a block is too large to count in 32 bits.
std::optional<QByteArray> EncodePuzzle(const PuzzleSettings& settings, bool makeFlg,
                                       const QByteArray& settingsText, const QByteArray& picture);

// The puzzle-independent checks of a header against the file's length. NotOpen
// when the length does not match the header (64-bit arithmetic, so that no
// count can wrap), LoadErr for a header that matches but cannot describe a
// puzzle (no settings record, a negative count, a grid outside 3..16).
LoadStatus CheckHeader(const PuzzleHeader& header, qint64 fileSize, QString* reason);

// The result of reading a puzzle file's bytes: on success every field; on
// failure status and reason, and whatever was read before the failure.
struct DecodedPuzzle {
    LoadStatus status = LoadStatus::LoadErr;
    QString reason;
    PuzzleHeader header;
    // The new puzzle: the settings the caller passed in, with the header's
    // grid and flags, every key the file carries, and both tables rebuilt.
    PuzzleSettings settings;
    // The key lines as they stand in the file, up to "TEXT", in order.
    QList<std::pair<QString, QString>> keyLines;
    // The picture block as restored: the picture file's bytes followed by
    // the zero padding of the last record.
    QByteArray pictureBytes;
    QByteArray pictureFormat;
    QSize pictureSize;
    QImage picture; // null when only the size was asked for
    // The failure was the settings block hook's, not the puzzle's.
    bool hookFailed = false;
};

// How much of the picture DecodePuzzle reads: all of it, only its format and
// size from its header, for tools that never show it, or none of it, its
// bytes left for the caller (Qt's image plugins are not touched).
enum class PictureReading { Decode, HeaderOnly, BytesOnly };

// Called with the restored settings block before its text is read (the game
// keeps a scratch copy of it meanwhile); false stops the read with its reason.
using SettingsBlockHook = std::function<bool(const QByteArray& block, QString* reason)>;

// Reads and checks a whole puzzle file held in memory, starting from current.
DecodedPuzzle DecodePuzzle(const QByteArray& file, const QString& appDir, const PuzzleSettings& current,
                           PictureReading reading = PictureReading::Decode,
                           const SettingsBlockHook& beforeReading = {});

} // namespace tess
