#pragma once

#include <QString>

namespace tess {

// The scratch files of one running game. Several games may share a program
// folder (the desktop opens each puzzle double-clicked in a game of its own),
// so each keeps its scratch files in a folder of its own below Dat, named by
// its process, and holds a lock on a file beside that folder for as long as it
// runs. A lock that nobody holds tells of a game that ended without cleaning
// up (a crash, a kill): its folder is cleared by the next game that starts.
class ScratchClaim {
  public:
    // Clears what ended games left in dat (a folder, with a trailing "/"),
    // then claims a folder there for this game. Not valid when dat cannot be
    // written.
    explicit ScratchClaim(const QString& dat);
    // Gives the folder up, with whatever is still in it.
    ~ScratchClaim();
    ScratchClaim(const ScratchClaim&) = delete;
    ScratchClaim& operator=(const ScratchClaim&) = delete;

    bool isValid() const { return lock_ >= 0; }
    // The game's own folder, with a trailing "/"; empty when not valid.
    QString folder() const { return folder_; }

  private:
    int lock_ = -1;
    QString lockPath_;
    QString folder_;
};

} // namespace tess
