/*
 * setDocument or setPicture fixes the document's key; beginGame derives the game's key from it and
 * the puzzle as it stands, and claims it. Kept games then go under that key only while keepsGames
 * holds, while records need only a key and a records folder, no claim.
 */
#include "app/PuzzleProgress.h"

#include "document/PuzzleFile.h"
#include "document/SettingsText.h"
#include "editor/EditHistory.h"

#include <utility>

namespace tess {

PuzzleProgress::PuzzleProgress() = default;
PuzzleProgress::~PuzzleProgress() = default;

void PuzzleProgress::keepGamesIn(const QString& folder) {
    // Games and their claims share the folder; calling again replaces both.
    kept_ = std::make_unique<KeptGames>(folder);
    claims_ = std::make_unique<GameClaims>(folder);
}

void PuzzleProgress::keepRecordsIn(const QString& folder) {
    records_ = std::make_unique<PuzzleRecords>(folder);
}

void PuzzleProgress::setDocument(const QByteArray& fileKey, const PuzzleSettings& content) {
    documentKey_ = fileKey;
    documentContent_ = PuzzleContent(content);
}

void PuzzleProgress::setPicture(const QByteArray& pictureKey) {
    documentKey_ = pictureKey;
    // With no file's puzzle to match, keyFor derives a key for any puzzle on this picture.
    documentContent_.reset();
}

QByteArray PuzzleProgress::keyFor(const PuzzleSettings& puzzle, const QString& appDir) const {
    // No document means no key, so nothing is kept or recorded for the game.
    if (documentKey_.isEmpty()) return {};
    if (documentContent_ && SamePuzzle(puzzle, *documentContent_)) return documentKey_;
    // For an edited puzzle, the document key is joined with the puzzle's settings text and hashed,
    // so the same edits give the same key again and never the file's own.
    return PuzzleContentKey(documentKey_ + SettingsText(PuzzleContent(puzzle), appDir).toUtf8());
}

bool PuzzleProgress::beginGame(const PuzzleSettings& puzzle, const QString& appDir) {
    key_ = keyFor(puzzle, appDir);
    // Without a key or a claims folder, the game counts as claimed without asking.
    claim_ = key_.isEmpty() || !claims_ ? GameClaims::Outcome::Claimed : claims_->claim(key_);
    // This looks only until one file is found. keepsGames uses the claim just made, so a key held
    // elsewhere checks records alone.
    if (!key_.isEmpty() && !toldUnreadable_ && !unreadable_) {
        QString why;
        if (keepsGames() && kept_->unreadable(key_, &why))
            unreadable_ = QStringList{kept_->pathOf(key_), why};
        else if (records_ && records_->unreadable(key_, &why))
            unreadable_ = QStringList{records_->pathOf(key_), why};
    }
    return claim_ == GameClaims::Outcome::Claimed;
}

std::optional<QStringList> PuzzleProgress::takeUnreadableNotice() {
    if (!unreadable_) return std::nullopt;
    // Set once told, so beginGame looks no further this run.
    toldUnreadable_ = true;
    return std::exchange(unreadable_, std::nullopt);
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

void PuzzleProgress::flush() {
    if (kept_) kept_->flush();
}

QStringList PuzzleProgress::settle() {
    QStringList reasons;
    if (kept_) reasons << kept_->settle();
    if (records_) reasons << records_->settle();
    return reasons;
}

std::optional<PuzzleRecord> PuzzleProgress::record() {
    if (!records_ || key_.isEmpty()) return std::nullopt;
    return records_->read(key_);
}

void PuzzleProgress::complete(qint64 elapsedMs, int moves) {
    if (records_ && !key_.isEmpty()) records_->complete(key_, elapsedMs, moves);
}

} // namespace tess
