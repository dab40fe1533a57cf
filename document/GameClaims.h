#pragma once

#include <QByteArray>
#include <QString>

namespace tess {

// Which running game keeps the progress of which puzzle. Two games on one
// puzzle would each write its own board over the other's, and the one that
// quit last would silently win: so a game claims a puzzle's key before it
// keeps or resumes anything under it, and a key claimed by another running
// game is left alone. A claim is a lock on one byte of a file in the kept
// games' folder, chosen by the key; the system lets it go when the game ends
// in any way, a crash or a kill included, so no claim outlives its game.
class GameClaims {
  public:
    enum class Outcome {
        Claimed,
        // Another running game holds the key.
        HeldElsewhere,
        // No claim can be made: the file is a link, a pipe or a folder, it
        // cannot be opened or made, or the file system takes no locks. No
        // game can be kept apart from another then, so none is kept.
        Impossible,
    };

    explicit GameClaims(const QString& folder);
    ~GameClaims();
    GameClaims(const GameClaims&) = delete;
    GameClaims& operator=(const GameClaims&) = delete;

    // Claims key for this game, letting go of the one it held before.
    Outcome claim(const QByteArray& key);
    void release();

  private:
    bool open();

    QString path_;
    int fd_ = -1;
    long long held_ = -1;
};

} // namespace tess
