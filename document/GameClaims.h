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
    explicit GameClaims(const QString& folder);
    ~GameClaims();
    GameClaims(const GameClaims&) = delete;
    GameClaims& operator=(const GameClaims&) = delete;

    // Claims key for this game, letting go of the one it held before; false
    // when another running game holds it. Where claims cannot be made at all
    // (no folder, a file system without locks), every key counts as claimed:
    // the games are kept as they would be without claims.
    bool claim(const QByteArray& key);
    void release();

  private:
    bool open();

    QString path_;
    int fd_ = -1;
    long long held_ = -1;
};

} // namespace tess
