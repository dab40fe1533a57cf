#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tess {

// A game in play as it is kept between runs: the board's panels, the blind
// panels that have taken an identity, the board's size and the mode. It is
// plain numbers, so that the file format knows nothing of the board's rules;
// whoever resumes a game checks the numbers against the puzzle and its board
// before trusting them. The file is described in docs/file-format.md.
struct KeptCell {
    std::int16_t col = 0; // board cell
    std::int16_t row = 0;
    std::int16_t srcCol = -1; // picture panel, -1 for a face-down panel
    std::int16_t srcRow = -1;
    std::int16_t flags = 0;
    bool operator==(const KeptCell&) const = default;
};

struct KeptPanel {
    std::int16_t col = 0;
    std::int16_t row = 0;
    bool operator==(const KeptPanel&) const = default;
};

struct KeptGame {
    int px = 0; // the grid
    int py = 0;
    int pictureSpan = 0; // 240, or 160 for the larger board of a deal started again
    int boardCols = 0;
    int boardRows = 0;
    bool viewing = false; // the completed picture was on view
    int moves = 0;        // moves made since the deal
    qint64 elapsedMs = 0; // play time since the deal, at most kMaxPlayMs
    std::vector<KeptCell> cells;
    std::vector<KeptPanel> placedBlind;
    bool operator==(const KeptGame&) const = default;
};

// The longest play time a kept game or a record holds, about 24 days: a
// longer game is kept as this long.
constexpr qint64 kMaxPlayMs = 0x7FFFFFFF;

// The most moves a kept game or a record holds, and so the most the game
// counts: the count stays there rather than wrapping round to a negative
// number no file may hold.
constexpr int kMaxMoves = 0x7FFFFFFF;

// The move count after one more move.
constexpr int NextMoveCount(int moves) {
    return moves < kMaxMoves ? moves + 1 : kMaxMoves;
}

// How many puzzles' games are kept; the one played longest ago goes first.
constexpr int kKeptGames = 20;

// The checksum the kept files end with, FNV-1a: a damaged or cut file fails
// it, and it costs nothing to compute.
std::uint32_t KeptFileSum(const char* data, qsizetype size);

// The file of a kept game for the puzzle of this key. Files of the previous
// version, without the play time, still read, with no time played.
QByteArray EncodeKeptGame(const QByteArray& key, const KeptGame& game);
// The game of such a file, or nothing when the file is damaged, cut short,
// of another version or another puzzle, or holds a number out of its range.
std::optional<KeptGame> DecodeKeptGame(const QByteArray& bytes, const QByteArray& key);

// $XDG_DATA_HOME/tessarune/<name>/, or $HOME/.local/share/tessarune/<name>/
// when XDG_DATA_HOME is unset or not absolute; with a trailing "/".
QString PlayerDataFolder(const QString& xdgDataHome, const QString& home, const QString& name);
// The kept games' folder there, "progress".
QString KeptGamesFolder(const QString& xdgDataHome, const QString& home);

// The kept games in their folder, one file a puzzle named by its key. Writes
// and removals are handed to a thread of their own, so that a move never
// waits for the disk; only the latest file of a key still waiting is written,
// each through a file beside it that replaces the old one once complete, so
// that a crash or a full disk leaves the old file or the new one, never a
// mixture; a link at a file's name is replaced, never followed. A file that
// could not be written is tried again at the next write, and reads as the
// file it should be meanwhile; a file that is there but cannot be read is
// left as it is, neither replaced nor removed. After a write the files
// beyond the limit (kKeptGames for the games) are removed, the least
// recently kept first. At its start the thread removes what writes cut short
// by a kill left in the folder. The players' records use it too, with a
// limit and a file name ending of their own.
class KeptGames {
  public:
    explicit KeptGames(const QString& folder, int limit = kKeptGames,
                       const QString& suffix = QStringLiteral(".tsk"));
    ~KeptGames(); // writes whatever is still waiting
    KeptGames(const KeptGames&) = delete;
    KeptGames& operator=(const KeptGames&) = delete;

    // The file kept for key, once everything waiting has been written;
    // nothing when there is none or it is not a regular file of a sensible
    // size.
    std::optional<QByteArray> read(const QByteArray& key);
    // The key's file is there but cannot be read (see IsUnreadableFile):
    // nothing is written over it.
    bool unreadable(const QByteArray& key, QString* reason = nullptr) const;
    void keep(const QByteArray& key, const QByteArray& bytes);
    void forget(const QByteArray& key);
    // Returns once everything handed over is on disk (or has failed).
    void flush();
    // At the end of a run: everything handed over is written, the files
    // that failed before are tried once more, and the reasons of those
    // still not on disk are returned, none when nothing is lost.
    QStringList settle();
    QString pathOf(const QByteArray& key) const;

  private:
    void run();
    void prune();
    bool isFileName(QByteArrayView name) const;

    QString folder_;
    int limit_;
    QString suffix_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // nullopt: the key's file is to be removed.
    std::map<QByteArray, std::optional<QByteArray>> waiting_;
    // Files whose last write failed, held for the next attempt with the
    // reason it failed; a read sees them as the files they should be.
    struct Unsaved {
        QByteArray bytes;
        QString reason;
    };
    std::map<QByteArray, Unsaved> unsaved_;
    // From the start, while the left-over files are cleared.
    bool working_ = true;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace tess
