#include "app/PuzzleProgress.h"

namespace tess {

void PuzzleProgress::keepGamesIn(const QString& folder) {
    kept_ = std::make_unique<KeptGames>(folder);
}

void PuzzleProgress::keepRecordsIn(const QString& folder) {
    records_ = std::make_unique<PuzzleRecords>(folder);
}

void PuzzleProgress::setPuzzle(const QByteArray& contentKey) {
    key_ = contentKey;
}

void PuzzleProgress::leavePuzzle() {
    key_.clear();
}

void PuzzleProgress::keep(const KeptGame& game) {
    if (keepsGames()) kept_->keep(key_, EncodeKeptGame(key_, game));
}

void PuzzleProgress::forgetGame() {
    if (keepsGames()) kept_->forget(key_);
}

std::optional<KeptGame> PuzzleProgress::keptGame() {
    if (!keepsGames()) return std::nullopt;
    const std::optional<QByteArray> bytes = kept_->read(key_);
    return bytes ? DecodeKeptGame(*bytes, key_) : std::nullopt;
}

std::optional<PuzzleRecord> PuzzleProgress::record() {
    if (!records_ || key_.isEmpty()) return std::nullopt;
    return records_->read(key_);
}

void PuzzleProgress::complete(qint64 elapsedMs, int moves) {
    if (records_ && !key_.isEmpty()) records_->complete(key_, elapsedMs, moves);
}

} // namespace tess
