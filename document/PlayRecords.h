#pragma once

#include "document/KeptGame.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tess {

// A player's results on one puzzle's content: the quickest completion, the
// one with the fewest moves (not necessarily the same game) and how often it
// was completed. The file is described in docs/file-format.md.
struct PuzzleRecord {
    qint64 bestMs = 0;
    int fewestMoves = 0;
    int completions = 0;
    bool operator==(const PuzzleRecord&) const = default;
};

// How many puzzles' records are kept; the one completed longest ago goes
// first. Each file is 56 bytes.
constexpr int kKeptRecords = 500;

// The record after one more completion in elapsedMs and moves; none before
// is the first completion.
PuzzleRecord RecordCompletion(const std::optional<PuzzleRecord>& before, qint64 elapsedMs, int moves);

QByteArray EncodePuzzleRecord(const QByteArray& key, const PuzzleRecord& record);
// The record of such a file, or nothing when it is damaged, cut short, of
// another version or another puzzle, or holds a number out of its range.
std::optional<PuzzleRecord> DecodePuzzleRecord(const QByteArray& bytes, const QByteArray& key);

// $XDG_DATA_HOME/tessarune/records/ (see PlayerDataFolder).
QString PuzzleRecordsFolder(const QString& xdgDataHome, const QString& home);

// The records in their folder, one file a puzzle, written on a thread of
// their own as the kept games are, and never more than kKeptRecords of them.
class PuzzleRecords {
  public:
    explicit PuzzleRecords(const QString& folder);
    std::optional<PuzzleRecord> read(const QByteArray& key);
    // The key's record is there but cannot be read: no completion is
    // written over it.
    bool unreadable(const QByteArray& key, QString* reason = nullptr) const {
        return files_.unreadable(key, reason);
    }
    // Adds a completion to the puzzle's record and hands it to be written.
    PuzzleRecord complete(const QByteArray& key, qint64 elapsedMs, int moves);
    void flush() { files_.flush(); }
    QStringList settle() { return files_.settle(); }
    QString pathOf(const QByteArray& key) const { return files_.pathOf(key); }

  private:
    KeptGames files_;
};

} // namespace tess
