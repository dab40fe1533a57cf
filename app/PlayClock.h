#pragma once

#include "base/Clock.h"

namespace tess {

// The play time of one game: it runs only while the game says the player is
// playing (the board in play, the window not minimised), and it can be set
// to a time played before, for a game resumed.
class PlayClock {
  public:
    explicit PlayClock(const Clock& clock) : clock_(&clock) {}

    // Starts the count again from ms, running or not as it was.
    void reset(qint64 ms) {
        playedMs_ = ms;
        since_ = clock_->nowMs();
    }
    void setRunning(bool running) {
        if (running == running_) return;
        if (running_) playedMs_ += clock_->nowMs() - since_;
        since_ = clock_->nowMs();
        running_ = running;
    }
    qint64 elapsedMs() const { return playedMs_ + (running_ ? clock_->nowMs() - since_ : 0); }
    bool running() const { return running_; }

  private:
    const Clock* clock_;
    qint64 playedMs_ = 0;
    qint64 since_ = 0;
    bool running_ = false;
};

} // namespace tess
