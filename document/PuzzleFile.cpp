#include "document/PuzzleFile.h"

#include "base/MessageKeys.h"
#include "base/RegularFile.h"
#include "base/SystemNames.h"
#include "document/MediaFile.h"
#include "document/picture/PictureDecoding.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <xxhash.h>

namespace tess {

namespace {

bool InGridRange(int n) {
    return n >= 3 && n <= 16;
}

// Taking the last name from a file whose pages are still in the cache frees
// them there and then, which for a picture just written takes milliseconds.
// Held open while its name goes, the file is freed when it is closed, and
// that is done on a thread of its own.
class FreedAside {
  public:
    explicit FreedAside(const QString& path)
        : fd_(::open(SystemName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~FreedAside() {
        if (fd_ < 0) return;
        try {
            std::thread([fd = fd_] { ::close(fd); }).detach();
        } catch (const std::system_error&) {
            ::close(fd_);
        }
    }
    FreedAside(const FreedAside&) = delete;
    FreedAside& operator=(const FreedAside&) = delete;

  private:
    int fd_;
};

} // namespace

QString ScratchFolder(const QString& appDir, const QString& scratchDir) {
    return scratchDir.isEmpty() ? appDir + QStringLiteral("Dat/") : scratchDir;
}

QString SettingsScratchPath(const QString& appDir, const QString& scratchDir) {
    return ScratchFolder(appDir, scratchDir) + QStringLiteral("Dmy1.dat");
}

QString PictureScratchPath(const QString& appDir, const QString& scratchDir) {
    return ScratchFolder(appDir, scratchDir) + QStringLiteral("Dmy2.dat");
}

// Two 128-bit XXH3 digests under two seeds fill the key's 32 bytes. The key
// only tells one puzzle's bytes from another's, and a kept game is checked
// whole against its puzzle before it is used, so a fast hash will do: the
// puzzle is hashed on the way to its first frame, where a cryptographic hash
// of a 5 MB picture cost 12 ms of the processor the picture's decoding needs.
QByteArray PuzzleContentKey(const QByteArray& fileBytes) {
    QByteArray key;
    for (const XXH64_hash_t seed : {0, 1}) {
        XXH128_canonical_t digest;
        XXH128_canonicalFromHash(
            &digest, XXH3_128bits_withSeed(fileBytes.constData(), size_t(fileBytes.size()), seed));
        key.append(reinterpret_cast<const char*>(digest.digest), sizeof digest.digest);
    }
    return key;
}

LoadedPuzzle ReadPuzzleFile(const QString& path, const QString& appDir, const PuzzleSettings& current,
                            const QString& scratchDir) {
    LoadedPuzzle out;
    out.settings = current;
    // A pipe would stall the open and a device would never end.
    QFile file;
    if (!OpenRegularFile(file, path, &out.reason)) return out;
    // The header decides whether the file is whole before a large file is
    // read in.
    const qint64 size = file.size();
    const QByteArray head = file.read(kRecordSize);
    const PuzzleHeader header = head.size() == kRecordSize ? DecodeHeader(head.constData()) : PuzzleHeader{};
    out.status = CheckHeader(header, size, &out.reason);
    if (out.status != LoadStatus::Ok) return out;
    out.status = LoadStatus::LoadErr;
    if (size > kMaxPuzzleFileBytes) {
        out.reason =
            QStringLiteral("%1 is %2 bytes long, more than a puzzle file may hold").arg(path).arg(size);
        return out;
    }
    // No more than the header promised, even should the file grow meanwhile.
    QByteArray bytes(size, Qt::Uninitialized);
    std::memcpy(bytes.data(), head.constData(), kRecordSize);
    if (file.read(bytes.data() + kRecordSize, size - kRecordSize) != size - kRecordSize) {
        out.reason = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return out;
    }
    file.close();

    QDir().mkpath(ScratchFolder(appDir, scratchDir));
    // The picture's header is checked first and the picture decoded last, so
    // that the scratch copy is written while a picture decoded ahead on the
    // second core may still be coming.
    // The settings scratch exists only while the text is read: a refused file
    // leaves none of its settings behind in the clear.
    const QString settingsScratch = SettingsScratchPath(appDir, scratchDir);
    DecodedPuzzle d = DecodePuzzle(bytes, appDir, current, PictureReading::HeaderOnly,
                                   [&](const QByteArray& block, QString* reason) {
                                       return ReplaceFile(settingsScratch, block, FileKind::Scratch, reason);
                                   });
    QFile::remove(settingsScratch);
    const QByteArray contentKey = PuzzleContentKey(bytes);
    bytes.clear();
    if (d.status != LoadStatus::Ok) {
        out.status = d.status;
        out.reason = d.reason;
        out.scratchFailed = d.hookFailed;
        return out;
    }
    // Only a puzzle that may be edited can be saved again, so only that one
    // keeps its picture's bytes.
    const QString scratch = PictureScratchPath(appDir, scratchDir);
    ScratchCopy copy(scratch);
    if (d.settings.EditAllowed && !copy.write(d.pictureBytes, &out.reason)) {
        out.scratchFailed = true;
        return out;
    }
    if (!DecodePicture(d.pictureBytes, &d.picture, &d.pictureFormat, &out.reason, &out.pictureSize))
        return out;
    if (!d.settings.EditAllowed) {
        const FreedAside old(scratch);
        QFile::remove(scratch);
    } else if (!copy.commit(&out.reason)) {
        out.scratchFailed = true;
        return out;
    }
    out.status = LoadStatus::Ok;
    out.settings = std::move(d.settings);
    out.picture = std::move(d.picture);
    out.pictureBytes = std::move(d.pictureBytes);
    out.contentKey = contentKey;
    return out;
}

bool WritePuzzleFile(const QString& path, const PuzzleSettings& settings, bool makeFlg, const QString& appDir,
                     QString* reason, const QString& scratchDir) {
    // The header holds the grid in one byte each way, and a reader refuses
    // anything outside 3..16.
    if (!InGridRange(settings.Px) || !InGridRange(settings.Py)) {
        *reason = QStringLiteral("the grid %1 x %2 is outside 3..16").arg(settings.Px).arg(settings.Py);
        return false;
    }
    QFile pictureFile(PictureScratchPath(appDir, scratchDir));
    if (!pictureFile.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("no picture to save: %1").arg(pictureFile.errorString());
        return false;
    }
    const QByteArray picture = pictureFile.readAll();
    if (picture.size() != pictureFile.size()) {
        *reason = QStringLiteral("cannot read the picture: %1").arg(pictureFile.errorString());
        return false;
    }
    const std::optional<QByteArray> text = EncodeSettingsText(settings, appDir, reason);
    if (!text) return false;
    QDir().mkpath(ScratchFolder(appDir, scratchDir));
    const QString settingsScratch = SettingsScratchPath(appDir, scratchDir);
    const std::optional<QByteArray> bytes = EncodePuzzle(settings, makeFlg, *text, picture);
    if (!bytes) {
        *reason = QStringLiteral("the picture is too large for a puzzle file");
        return false;
    }
    // The settings scratch lives only while the file is written.
    const bool saved = ReplaceFile(settingsScratch, *text, FileKind::Scratch, reason) &&
                       ReplaceFile(path, *bytes, FileKind::Kept, reason);
    QFile::remove(settingsScratch);
    return saved;
}

ScratchCopy::ScratchCopy(const QString& path) : path_(path), file_(path, FileKind::Scratch) {}

bool ScratchCopy::write(const QByteArray& bytes, QString* reason) {
    return file_.write(bytes, reason);
}

bool ScratchCopy::commit(QString* reason) {
    const FreedAside old(path_);
    return file_.commit(reason);
}

bool ReplaceScratchCopy(const QString& path, const QByteArray& bytes, QString* reason) {
    ScratchCopy copy(path);
    return copy.write(bytes, reason) && copy.commit(reason);
}

QString DocumentCaption(const QString& path) {
    return ShownName(path.mid(path.lastIndexOf(u'/') + 1)) + QStringLiteral(" - Tessarune");
}

QString PictureRefusalKey(QSize size) {
    const qint64 w = size.width();
    const qint64 h = size.height();
    if (h * 3 < w || w * 3 < h) return msg::Bmp1;
    if (w < 32 || h < 32) return msg::Bmp2;
    return QString();
}

} // namespace tess
