#pragma once

#include "base/PuzzleSettings.h"
#include "document/GameClaims.h"
#include "document/KeptGame.h"
#include "document/PlayRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tess {

// What the game remembers of the puzzle in play beyond this run: the game in
// progress and the puzzle's record. Both are found by a key of the puzzle's
// content, so that a copy of the file finds them too. While the puzzle in
// play is what its file holds, the key is the file's; a puzzle the editor has
// changed and not saved is keyed by the puzzle as dealt, so that its games
// are never taken for the saved file's. Each game begins here, whichever way
// it was started, and claims its key: a key another running game keeps is
// neither resumed nor written, and nor is any key when no claim can be made.
// A file of the key's that is there but cannot be read is left as it is,
// and told of once a run. Each side remembers nothing until it is given a
// folder.
class PuzzleProgress {
  public:
    PuzzleProgress();
    ~PuzzleProgress();

    void keepGamesIn(const QString& folder);
    void keepRecordsIn(const QString& folder);

    // A puzzle read from, or saved to, a file whose bytes have this key.
    void setDocument(const QByteArray& fileKey, const PuzzleSettings& content);
    // A picture made into a puzzle, which no file holds yet.
    void setPicture(const QByteArray& pictureKey);

    // The key a game on the puzzle as it stands now would be kept under.
    QByteArray keyFor(const PuzzleSettings& puzzle, const QString& appDir) const;
    // A game begins on the puzzle as it stands now. False when its key
    // cannot be claimed: this game then keeps nothing.
    bool beginGame(const PuzzleSettings& puzzle, const QString& appDir);
    // The key of the game in play.
    const QByteArray& gameKey() const { return key_; }
    // The game in play is another running game's puzzle and is not kept.
    bool keptElsewhere() const { return claim_ == GameClaims::Outcome::HeldElsewhere; }
    // No claim could be made for the game in play, which is not kept.
    bool claimImpossible() const { return claim_ == GameClaims::Outcome::Impossible; }
    // The first file found, since the run began, that is there but cannot
    // be read and so is left alone: its path and why it cannot be read.
    // Given once a run.
    std::optional<QStringList> takeUnreadableNotice();

    // A game handed to keep goes somewhere: games are kept, and the game in
    // play has a key of its own that it claimed.
    bool keepsGames() const { return kept_ && !key_.isEmpty() && claim_ == GameClaims::Outcome::Claimed; }
    void keep(const KeptGame& game);
    // A completed puzzle has no game in progress.
    void forgetGame();
    std::optional<KeptGame> keptGame();
    // Returns once every game handed to keep is on disk, or has failed.
    void flush();
    // At the end of a run: why the kept games and records that could not be
    // written are not on disk; empty when nothing is lost.
    QStringList settle();

    std::optional<PuzzleRecord> record();
    void complete(qint64 elapsedMs, int moves);

  private:
    // The document: the key of its file's bytes (or of the picture's, for a
    // picture), and the puzzle the file holds, if any.
    QByteArray documentKey_;
    std::optional<PuzzleSettings> documentContent_;
    // The game in play.
    QByteArray key_;
    GameClaims::Outcome claim_ = GameClaims::Outcome::Claimed;
    std::optional<QStringList> unreadable_;
    bool toldUnreadable_ = false;
    std::unique_ptr<KeptGames> kept_;
    std::unique_ptr<GameClaims> claims_;
    std::unique_ptr<PuzzleRecords> records_;
};

} // namespace tess
