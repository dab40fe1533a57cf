#include "document/KeptGame.h"

#include "base/HeldFolder.h"
#include "base/RegularFile.h"
#include "base/ReplacingFile.h"
#include "document/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <tuple>

namespace tess {

namespace {

constexpr char kMagic[] = "TSNKEEP2";
// The version before the play time was kept: the same but for it.
constexpr char kMagicUntimed[] = "TSNKEEP1";
constexpr int kMagicSize = 8;
constexpr int kKeySize = 32;
constexpr int kTimeSize = 4;
// The magic, the key, the grid, the board, the counts and the time.
constexpr int kHeaderSize = kMagicSize + kKeySize + 18 + kTimeSize;
constexpr int kCellSize = 10;
constexpr int kPanelSize = 2;
constexpr int kSumSize = 4;
// No kept game of a 16 x 16 puzzle comes near this; a larger file is not one.
constexpr qint64 kMaxKeptFileBytes = 64 * 1024;
constexpr int kMaxBoardSide = 161;

// Writes little-endian numbers into a buffer made at its final size: a kept
// game is encoded after every move, on the pointer's thread.
class Writer {
  public:
    explicit Writer(qsizetype size) : bytes(size, Qt::Uninitialized), p_(bytes.data()) {}
    void u8(int v) { *p_++ = char(std::uint8_t(v)); }
    void u16(int v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(int(v & 0xFFFF));
        u16(int(v >> 16));
    }
    void raw(const QByteArray& b) {
        std::memcpy(p_, b.constData(), std::size_t(b.size()));
        p_ += b.size();
    }
    qsizetype written() const { return p_ - bytes.constData(); }
    QByteArray bytes;

  private:
    char* p_;
};

// Reads little-endian numbers from a buffer whose length was checked first.
class Reader {
  public:
    explicit Reader(const QByteArray& bytes) : p_(reinterpret_cast<const std::uint8_t*>(bytes.constData())) {}
    int u8() { return *p_++; }
    int u16() {
        const int lo = u8();
        return lo | (u8() << 8);
    }
    int s16() { return std::int16_t(std::uint16_t(u16())); }
    std::uint32_t u32() {
        const std::uint32_t lo = std::uint32_t(u16());
        return lo | (std::uint32_t(u16()) << 16);
    }
    void skip(int n) { p_ += n; }

  private:
    const std::uint8_t* p_;
};

bool Within(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

} // namespace

std::uint32_t KeptFileSum(const char* data, qsizetype size) {
    std::uint32_t h = 2166136261u;
    for (qsizetype i = 0; i < size; ++i) {
        h ^= std::uint8_t(data[i]);
        h *= 16777619u;
    }
    return h;
}

QByteArray EncodeKeptGame(const QByteArray& key, const KeptGame& game) {
    Writer w(kHeaderSize + qsizetype(game.cells.size()) * kCellSize +
             qsizetype(game.placedBlind.size()) * kPanelSize + kSumSize);
    w.raw(QByteArray::fromRawData(kMagic, kMagicSize));
    w.raw(key.left(kKeySize).leftJustified(kKeySize, '\0'));
    w.u8(game.px);
    w.u8(game.py);
    w.u16(game.pictureSpan);
    w.u16(game.boardCols);
    w.u16(game.boardRows);
    w.u8(game.viewing ? 1 : 0);
    w.u8(0);
    w.u32(std::uint32_t(std::clamp(game.moves, 0, kMaxMoves)));
    w.u32(std::uint32_t(std::clamp<qint64>(game.elapsedMs, 0, kMaxPlayMs)));
    w.u16(int(game.cells.size()));
    w.u16(int(game.placedBlind.size()));
    for (const KeptCell& c : game.cells) {
        w.u16(c.col);
        w.u16(c.row);
        w.u16(std::uint16_t(c.srcCol));
        w.u16(std::uint16_t(c.srcRow));
        w.u16(c.flags);
    }
    for (const KeptPanel& p : game.placedBlind) {
        w.u8(p.col);
        w.u8(p.row);
    }
    w.u32(KeptFileSum(w.bytes.constData(), w.written()));
    return w.bytes;
}

std::optional<KeptGame> DecodeKeptGame(const QByteArray& bytes, const QByteArray& key) {
    const bool timed = bytes.left(kMagicSize) == QByteArray(kMagic, kMagicSize);
    if (!timed && bytes.left(kMagicSize) != QByteArray(kMagicUntimed, kMagicSize)) return std::nullopt;
    const int headerSize = timed ? kHeaderSize : kHeaderSize - kTimeSize;
    if (bytes.size() < headerSize + kSumSize || key.size() != kKeySize) return std::nullopt;
    if (bytes.mid(kMagicSize, kKeySize) != key) return std::nullopt;
    Reader r(bytes);
    r.skip(kMagicSize + kKeySize);
    KeptGame g;
    g.px = r.u8();
    g.py = r.u8();
    g.pictureSpan = r.u16();
    g.boardCols = r.u16();
    g.boardRows = r.u16();
    const int viewing = r.u8();
    const int reserved = r.u8();
    const std::uint32_t moves = r.u32();
    const std::uint32_t elapsed = timed ? r.u32() : 0;
    const int cellCount = r.u16();
    const int blindCount = r.u16();
    if (!Within(g.px, 3, 16) || !Within(g.py, 3, 16) || (g.pictureSpan != 160 && g.pictureSpan != 240) ||
        !Within(g.boardCols, 1, kMaxBoardSide) || !Within(g.boardRows, 1, kMaxBoardSide) || viewing > 1 ||
        reserved != 0 || moves > std::uint32_t(kMaxMoves) || elapsed > std::uint32_t(kMaxPlayMs) ||
        cellCount > g.px * g.py || blindCount > g.px * g.py)
        return std::nullopt;
    if (bytes.size() != headerSize + cellCount * kCellSize + blindCount * kPanelSize + kSumSize)
        return std::nullopt;
    const qsizetype body = bytes.size() - kSumSize;
    Reader sum(bytes);
    sum.skip(int(body));
    if (sum.u32() != KeptFileSum(bytes.constData(), body)) return std::nullopt;
    g.viewing = viewing == 1;
    g.moves = int(moves);
    g.elapsedMs = elapsed;
    for (int i = 0; i < cellCount; ++i) {
        const int col = r.u16(), row = r.u16(), srcCol = r.s16(), srcRow = r.s16(), flags = r.s16();
        if (col >= g.boardCols || row >= g.boardRows || !Within(srcCol, -1, g.px - 1) ||
            !Within(srcRow, -1, g.py - 1) || !Within(flags, 0, 31))
            return std::nullopt;
        g.cells.push_back(KeptCell{std::int16_t(col), std::int16_t(row), std::int16_t(srcCol),
                                   std::int16_t(srcRow), std::int16_t(flags)});
    }
    for (int i = 0; i < blindCount; ++i) {
        const int col = r.u8(), row = r.u8();
        if (col >= g.px || row >= g.py) return std::nullopt;
        g.placedBlind.push_back(KeptPanel{std::int16_t(col), std::int16_t(row)});
    }
    return g;
}

QString PlayerDataFolder(const QString& xdgDataHome, const QString& home, const QString& name) {
    const QString base = BaseDirectory(xdgDataHome, home, QStringLiteral(".local/share"));
    return QDir::cleanPath(base + QStringLiteral("/tessarune/") + name) + QLatin1Char('/');
}

QString KeptGamesFolder(const QString& xdgDataHome, const QString& home) {
    return PlayerDataFolder(xdgDataHome, home, QStringLiteral("progress"));
}

KeptGames::KeptGames(const QString& folder, int limit, const QString& suffix)
    : folder_(folder), limit_(limit), suffix_(suffix), worker_([this] { run(); }) {}

// The files are named by a key in hexadecimal and the ending.
bool KeptGames::isFileName(QByteArrayView name) const {
    const QByteArray suffix = QFile::encodeName(suffix_);
    if (!name.endsWith(suffix) || name.size() == suffix.size()) return false;
    const QByteArrayView stem = name.chopped(suffix.size());
    return std::all_of(stem.begin(), stem.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

KeptGames::~KeptGames() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

QString KeptGames::pathOf(const QByteArray& key) const {
    return folder_ + QString::fromLatin1(key.toHex()) + suffix_;
}

bool KeptGames::unreadable(const QByteArray& key, QString* reason) const {
    return IsUnreadableFile(pathOf(key), reason);
}

std::optional<QByteArray> KeptGames::read(const QByteArray& key) {
    flush();
    {
        const std::lock_guard lock(mutex_);
        const auto unsaved = unsaved_.find(key);
        if (unsaved != unsaved_.end()) return unsaved->second.bytes;
    }
    return ReadRegularFile(pathOf(key), kMaxKeptFileBytes);
}

void KeptGames::keep(const QByteArray& key, const QByteArray& bytes) {
    {
        const std::lock_guard lock(mutex_);
        waiting_[key] = bytes;
    }
    wake_.notify_all();
}

void KeptGames::forget(const QByteArray& key) {
    {
        const std::lock_guard lock(mutex_);
        waiting_[key] = std::nullopt;
    }
    wake_.notify_all();
}

void KeptGames::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !working_; });
}

QStringList KeptGames::settle() {
    const auto idle = [this] { return waiting_.empty() && !working_; };
    std::unique_lock lock(mutex_);
    idle_.wait(lock, idle);
    if (!unsaved_.empty()) {
        // The files that failed are tried once more: the disk may have room
        // again by now.
        for (auto& [key, file] : unsaved_)
            waiting_.try_emplace(key, std::move(file.bytes));
        unsaved_.clear();
        wake_.notify_all();
        idle_.wait(lock, idle);
    }
    QStringList reasons;
    for (const auto& [key, file] : unsaved_)
        reasons << file.reason;
    return reasons;
}

// The worker first removes what writes cut short by a kill left in the
// folder, then takes everything waiting at once, so that a burst of moves
// writes each puzzle's file once, with its latest game. A file that could
// not be written (a full disk) is tried again with the next batch, unless a
// newer one has come for its key meanwhile. A file that is there but cannot
// be read is the player's to see to: it is neither replaced nor removed.
void KeptGames::run() {
    RemoveLeftOverNewFiles(folder_, [this](QByteArrayView name) { return isFileName(name); });
    std::unique_lock lock(mutex_);
    working_ = false;
    idle_.notify_all();
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) break;
        std::map<QByteArray, std::optional<QByteArray>> batch;
        batch.swap(waiting_);
        for (auto& [key, file] : unsaved_)
            batch.try_emplace(key, std::move(file.bytes));
        unsaved_.clear();
        working_ = true;
        lock.unlock();
        bool wrote = false;
        std::map<QByteArray, Unsaved> failed;
        for (auto& [key, bytes] : batch) {
            const QString path = pathOf(key);
            if (IsUnreadableFile(path)) continue;
            if (!bytes) {
                QFile::remove(path);
                continue;
            }
            QDir().mkpath(folder_);
            QString reason;
            if (ReplaceFile(path, *bytes, FileKind::Kept, &reason))
                wrote = true;
            else
                failed.emplace(key, Unsaved{std::move(*bytes), reason});
        }
        if (wrote) prune();
        lock.lock();
        for (auto& [key, file] : failed)
            if (!waiting_.count(key)) unsaved_.emplace(key, std::move(file));
        working_ = false;
        if (waiting_.empty()) idle_.notify_all();
    }
    working_ = false;
    idle_.notify_all();
}

// Only the regular files of the folder's own names count, by the time they
// were last written, newest first; a file that cannot be read is left.
void KeptGames::prune() {
    const HeldFolder folder(folder_);
    std::vector<FolderEntry> files = folder.entries();
    std::erase_if(files, [this](const FolderEntry& e) { return !S_ISREG(e.type) || !isFileName(e.name); });
    if (qsizetype(files.size()) <= limit_) return;
    std::sort(files.begin(), files.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return std::tie(a.modified.tv_sec, a.modified.tv_nsec) >
               std::tie(b.modified.tv_sec, b.modified.tv_nsec);
    });
    for (std::size_t i = std::size_t(limit_); i < files.size(); ++i)
        if (!IsUnreadableFile(folder_ + QFile::decodeName(files[i].name))) folder.remove(files[i].name);
}

} // namespace tess
