#pragma once

#include "document/ScratchClaim.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tess {

// Where one game keeps its scratch files: a folder of its own below Dat,
// claimed at start, or, once Dat cannot take them (a folder that cannot be
// written, a file in the place of Dat, a full disk), a private folder below
// the user's runtime folder, or the temporary folder, for as long as the game
// runs. Which of these went wrong is no fault of a puzzle; the game tells the
// player, the place only moves.
class ScratchPlace {
  public:
    // appDir is the program folder, with a trailing "/".
    explicit ScratchPlace(const QString& appDir);
    // Removes the private folder, if one was made, with what is in it.
    ~ScratchPlace();
    ScratchPlace(const ScratchPlace&) = delete;
    ScratchPlace& operator=(const ScratchPlace&) = delete;

    // Claims the game's own folder below Dat, clearing what ended games left.
    void claim();
    // The folder of the scratch files, with a trailing "/".
    QString folder() const;
    QString pictureScratch() const;
    // Moves the scratch files to a private folder, once, taking the open
    // puzzle's picture copy along for its next save. Returns the folder given
    // up; empty when they were moved before or no private folder can be made.
    QString moveAside();

  private:
    QString appDir_;
    std::unique_ptr<ScratchClaim> claim_;
    std::unique_ptr<QTemporaryDir> private_;
};

} // namespace tess
