#pragma once

#include <utility>

namespace tess {

// Whether the dispatchers must turn commands away: while a command waits on a
// box or a dialog, or fills controls whose change events would come back as
// commands, a click or a change that arrives meanwhile must not start a second
// one. Guards nest, so that a step that guards itself inside a guarded
// command does not lift the outer guard when it ends; the end of the program
// holds the flag for good.
class BusyFlag {
  public:
    bool isSet() const { return depth_ > 0 || forGood_; }
    void holdForGood() { forGood_ = true; }

  private:
    friend class BusyGuard;
    int depth_ = 0;
    bool forGood_ = false;
};

// Holds a busy flag for as long as it lives. A host hands one out by value, so
// that a tool window's commands hold the game's flag without reaching into
// the game.
class [[nodiscard]] BusyGuard {
  public:
    explicit BusyGuard(BusyFlag& flag) : flag_(&flag) { ++flag_->depth_; }
    BusyGuard(BusyGuard&& other) noexcept : flag_(std::exchange(other.flag_, nullptr)) {}
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    BusyGuard& operator=(BusyGuard&&) = delete;
    ~BusyGuard() {
        if (flag_) --flag_->depth_;
    }

  private:
    BusyFlag* flag_;
};

} // namespace tess
