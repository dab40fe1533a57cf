#pragma once

#include "base/Clock.h"

namespace tess::test {

// A clock that stands still until a test moves it.
class ManualClock : public Clock {
  public:
    qint64 nowMs() const override { return now_; }
    void advance(qint64 ms) { now_ += ms; }

  private:
    qint64 now_ = 0;
};

} // namespace tess::test
