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
    // Decoded within the shown bound, or whole (a background, laid at its own size).
    bool shown = true;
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
    // The shown bound is known: from the screens once Qt has them, or from
    // the first take, whichever comes first.
    bool bounded = false;
    QSize bound;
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
std::vector<Picture> FilesToDecode(const QString& path, DecodeAhead::Kind kind, const QString& appDir) {
    std::vector<Picture> files;
    if (kind == DecodeAhead::Kind::Picture) {
        if (std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxPictureFileBytes))
            files.emplace_back().bytes = std::move(*bytes);
        return files;
    }
    const std::optional<QByteArray> file = ReadRegularFile(path, kMaxPuzzleFileBytes);
    if (!file) return files;
    DecodedPuzzle puzzle = DecodePuzzle(*file, appDir, PuzzleSettings(), PictureReading::BytesOnly);
    if (puzzle.status != LoadStatus::Ok) return files;
    files.emplace_back().bytes = std::move(puzzle.pictureBytes);
    if (!puzzle.settings.Back.isEmpty())
        if (std::optional<QByteArray> back = ReadRegularFile(puzzle.settings.Back, kMaxPictureFileBytes)) {
            files.emplace_back().bytes = std::move(*back);
            files.back().shown = false;
        }
    return files;
}

void ReadAhead(const QString& path, DecodeAhead::Kind kind, const QString& appDir, void (*first)()) {
    if (first) first();
    Shared& s = State();
    std::vector<Picture> files = FilesToDecode(path, kind, appDir);
    {
        std::lock_guard lock(s.mutex);
        s.pictures = std::move(files);
        s.listed = true;
    }
    s.changed.notify_all();
    // The decoded size of a large photo follows the screens, which Qt knows
    // a little after the file is read: a photo decoded at a quarter of its
    // size costs less than the wait.
    const auto bound = [&s] {
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&] { return s.bounded || s.finished; });
        return s.bound;
    };
    for (Picture& p : s.pictures) {
        QByteArray bytes;
        {
            std::lock_guard lock(s.mutex);
            if (s.finished) return;
            bytes = p.bytes;
        }
        QImage image;
        const bool ok =
            p.shown ? DecodeJpegWithoutQt(bytes, &image, bound) : DecodeJpegWithoutQt(bytes, &image);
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
    s.bounded = false;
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

void DecodeAhead::setShownBound(QSize bound) {
    SetShownBound(bound);
    Shared& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.bounded) return;
        s.bounded = true;
        s.bound = bound;
    }
    s.changed.notify_all();
}

bool DecodeAhead::take(const QByteArray& bytes, QSize size, QImage* image) {
    Shared& s = State();
    std::unique_lock lock(s.mutex);
    if (!s.started || s.finished) return false;
    if (!s.bounded) {
        s.bounded = true;
        s.bound = ShownBound();
        s.changed.notify_all();
    }
    s.changed.wait(lock, [&] { return s.listed; });
    for (Picture& p : s.pictures) {
        if (p.taken || p.bytes.size() != bytes.size() || p.bytes != bytes) continue;
        s.changed.wait(lock, [&] { return p.done; });
        p.taken = true;
        p.bytes.clear();
        // Decoded at another size than asked (the bound changed): dropped.
        if (!p.ok || p.image.size() != size) {
            p.image = QImage();
            return false;
        }
        *image = std::move(p.image);
        return true;
    }
    return false;
}

// Start-up does not wait for a decode nobody asked for: the thread drops it
// and ends on its own.
void DecodeAhead::finish() {
    Shared& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.finished = true;
        for (Picture& p : s.pictures) {
            p.bytes.clear();
            p.image = QImage();
        }
    }
    // A thread still waiting for the bound ends now.
    s.changed.notify_all();
}

} // namespace tess
