#include "app/DecodeAhead.h"

#include "document/MediaFile.h"
#include "document/PuzzleFormat.h"
#include "document/picture/JpegHalves.h"
#include "document/picture/PictureDecoding.h"

#include <QThread>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tess {

namespace {

struct Picture {
    QByteArray bytes;
    bool done = false;
    bool taken = false;
    bool ok = false;
    QImage image;
};

// What the two threads share. The list of pictures is complete once `listed`
// is set and keeps its length from then on, so the reading thread may decode
// an entry outside the lock while start-up waits for it.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool listed = false;
    // Start-up is over: what is left is not wanted any more.
    bool finished = false;
    std::vector<Picture> pictures;
    std::thread reader;

    ~Shared() {
        if (reader.joinable()) reader.join();
    }
};

Shared& State() {
    static Shared shared;
    return shared;
}

// The file bytes start-up will hand to DecodePicture: the picture block of
// the puzzle as its reader restores it, and the background file as the
// settings name it when the puzzle starts from the defaults.
std::vector<QByteArray> FilesToDecode(const QString& path, DecodeAhead::Kind kind, const QString& appDir) {
    std::vector<QByteArray> files;
    if (kind == DecodeAhead::Kind::Picture) {
        if (std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxPictureFileBytes))
            files.push_back(std::move(*bytes));
        return files;
    }
    const std::optional<QByteArray> file = ReadRegularFile(path, kMaxPuzzleFileBytes);
    if (!file) return files;
    DecodedPuzzle puzzle = DecodePuzzle(*file, appDir, PuzzleSettings(), PictureReading::BytesOnly);
    if (puzzle.status != LoadStatus::Ok) return files;
    files.push_back(std::move(puzzle.pictureBytes));
    if (!puzzle.settings.Back.isEmpty())
        if (std::optional<QByteArray> back = ReadRegularFile(puzzle.settings.Back, kMaxPictureFileBytes))
            files.push_back(std::move(*back));
    return files;
}

void ReadAhead(const QString& path, DecodeAhead::Kind kind, const QString& appDir, void (*first)()) {
    if (first) first();
    Shared& s = State();
    std::vector<QByteArray> files = FilesToDecode(path, kind, appDir);
    {
        std::lock_guard lock(s.mutex);
        for (QByteArray& bytes : files)
            s.pictures.emplace_back().bytes = std::move(bytes);
        s.listed = true;
    }
    s.changed.notify_all();
    for (Picture& p : s.pictures) {
        QByteArray bytes;
        {
            std::lock_guard lock(s.mutex);
            if (s.finished) return;
            bytes = p.bytes;
        }
        QImage image;
        const bool ok = DecodeJpegWithoutQt(bytes, &image);
        {
            std::lock_guard lock(s.mutex);
            if (s.finished) return;
            p.ok = ok;
            p.image = std::move(image);
            p.done = true;
        }
        s.changed.notify_all();
    }
}

} // namespace

void DecodeAhead::start(const QString& path, Kind kind, const QString& appDir, void (*first)()) {
    Shared& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.started && !s.finished) return;
    }
    if (s.reader.joinable()) s.reader.join();
    s.pictures.clear();
    s.listed = false;
    s.finished = false;
    s.started = true;
    // Qt takes the first thread that asks for its thread data as its main
    // thread: this one asks before the reading thread makes its first object.
    QThread::currentThread();
    try {
        s.reader = std::thread(ReadAhead, path, kind, appDir, first);
    } catch (const std::system_error&) {
        // Nothing is read ahead: start-up decodes by itself.
        s.started = false;
        return;
    }
    SetDecodedAheadSource(&DecodeAhead::take);
}

bool DecodeAhead::take(const QByteArray& bytes, QImage* image) {
    Shared& s = State();
    std::unique_lock lock(s.mutex);
    if (!s.started || s.finished) return false;
    s.changed.wait(lock, [&] { return s.listed; });
    for (Picture& p : s.pictures) {
        if (p.taken || p.bytes.size() != bytes.size() || p.bytes != bytes) continue;
        s.changed.wait(lock, [&] { return p.done; });
        p.taken = true;
        p.bytes.clear();
        if (!p.ok) return false;
        *image = std::move(p.image);
        return true;
    }
    return false;
}

// Start-up does not wait for a decode nobody asked for: the thread drops it
// and ends on its own.
void DecodeAhead::finish() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.finished = true;
    for (Picture& p : s.pictures) {
        p.bytes.clear();
        p.image = QImage();
    }
}

} // namespace tess
