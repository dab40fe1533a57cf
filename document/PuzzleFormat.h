#pragma once

#include "document/MediaFile.h"
#include "document/PuzzleSettings.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

// The .tsn puzzle file as bytes, with no file system behind it: the header
// record, the scrambled settings and picture blocks, the settings text and its
// value forms, and the stored form of media paths. The game reads and writes
// files through PuzzleFile.h; the tsn tool and the fuzz target work on bytes
// here. docs/file-format.md describes the same layout for other tools.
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

// The two table forms of the settings text.
QString BlindList(const PuzzleSettings& settings);
QString ConnectString(const PuzzleSettings& settings);

// The longest completion message a puzzle may carry, in bytes of code page
// 932: far beyond any real message, and short enough that the message editor
// and the drawing of the message stay quick. A file with a longer one is
// refused, and nothing writes one.
constexpr qsizetype kMaxMessageBytes = 65536;

// The message's length as a puzzle file stores it, in bytes of code page 932,
// or -1 when the message holds a character code page 932 cannot hold.
qsizetype StoredMessageBytes(const QString& message);

// The settings text exactly as a puzzle file stores it, as text, and encoded
// in code page 932. The encoding fails when the text holds a character code
// page 932 cannot hold, when a media path cannot be stored (see
// StorableMediaPath) or when the message is longer than kMaxMessageBytes;
// reason, when given, then says which.
QString SettingsText(const PuzzleSettings& settings, const QString& appDir);
std::optional<QByteArray> EncodeSettingsText(const PuzzleSettings& settings, const QString& appDir,
                                             QString* reason);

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
    // The failure was the settings scratch file's, not the puzzle's.
    bool scratchFailed = false;
};

// Reads a restored settings block (the settings text in code page 932, with
// the zero padding of its last record) into settings, which already holds
// the grid: the key lines up to "TEXT", which keyLines receives in order, the
// message after it, and both tables. False with the reason when the text
// cannot be read; settings may then hold part of it.
bool DecodeSettingsText(QByteArray block, const QString& appDir, PuzzleSettings& settings,
                        QList<std::pair<QString, QString>>& keyLines, QString* reason);

// How much of the picture DecodePuzzle reads: all of it, only its format and
// size from its header, for tools that never show it, or none of it, its
// bytes left for the caller (Qt's image plugins are not touched).
enum class PictureReading { Decode, HeaderOnly, BytesOnly };

// Reads and checks a whole puzzle file held in memory, starting from
// current. When settingsScratch is not empty, the restored settings block is
// written there before it is read and removed once it has been read, whether
// or not the text was sound.
DecodedPuzzle DecodePuzzle(const QByteArray& file, const QString& appDir, const PuzzleSettings& current,
                           const QString& settingsScratch = QString(),
                           PictureReading reading = PictureReading::Decode);

// Replaces whatever is at path (a file, or a link, which is never followed)
// by a new file of bytes that only its owner may read: for scratch files,
// which hold nothing worth keeping when a write fails.
bool WriteScratchFile(const QString& path, const QByteArray& bytes, QString* reason);

// The most pixels a picture may have: room for a 108-megapixel photo
// (12000 x 9000) with some to spare.
constexpr qint64 kMaxPicturePixels = 128'000'000;

// Decodes a BMP, JPEG or GIF picture held in memory, recognised by its
// content; other formats, pictures of more than kMaxPicturePixels, and bytes
// that do not decode, fail with the reason.
bool DecodePicture(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason);
// The same, decoded here and now: DecodePicture takes the pixels of a JPEG
// from the decoded-ahead source when it has them for these bytes.
bool DecodePictureNow(const QByteArray& bytes, QImage* image, QByteArray* format, QString* reason);

// Where DecodePicture may find a JPEG's pixels decoded ahead of need (by
// start-up, while Qt is still being set up): asked only once the bytes have
// passed every check DecodePicture makes, it returns true with the image when
// it holds the pixels of these very bytes. Null for none.
using DecodedAheadSource = bool (*)(const QByteArray& bytes, QImage* image);
void SetDecodedAheadSource(DecodedAheadSource source);

// The format and size of a BMP, JPEG or GIF picture held in memory, read from
// its header without decoding it; fails like DecodePicture when the format is
// another or the header gives no size.
bool ProbePicture(const QByteArray& bytes, QSize* size, QByteArray* format, QString* reason);

} // namespace tess
