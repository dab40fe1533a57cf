#pragma once

#include <functional>
#include <utility>

namespace tess {

// A tool window as its commands reach it: either handed in as it is (tests
// hand in a fake) or as a maker that builds the real window the first time a
// command needs it, so that a window the player never opens costs start-up
// nothing. While there is none, the commands talk to a null window of type
// None, so that no command needs a test for one.
template <class Port, class None> class WindowSlot {
  public:
    void set(Port* window) {
        window_ = window;
        make_ = nullptr;
    }
    void setMaker(std::function<Port*()> make) {
        window_ = nullptr;
        make_ = std::move(make);
    }
    // The window, built now if it has not been yet.
    Port& get() {
        if (!window_ && make_) window_ = std::exchange(make_, nullptr)();
        return window_ ? *window_ : none_;
    }

  private:
    Port* window_ = nullptr;
    std::function<Port*()> make_;
    None none_;
};

} // namespace tess
