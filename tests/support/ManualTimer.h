#pragma once

#include "base/Timer.h"

namespace tess::test {

// A Timer that only records whether it runs; tests call the tick themselves.
class ManualTimer : public Timer {
  public:
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

  private:
    bool active_ = false;
};

} // namespace tess::test
