#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace tess {

// Time as the game counts it: milliseconds on a clock that only goes forward,
// from an origin of its own. Play time is measured on this, so that tests can
// move the clock by hand instead of waiting.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
};

// The real monotonic clock; the wall clock's jumps (a changed time zone, a
// synchronised time) do not count as play.
class SteadyClock : public Clock {
  public:
    SteadyClock() { timer_.start(); }
    qint64 nowMs() const override { return timer_.elapsed(); }

  private:
    QElapsedTimer timer_;
};

} // namespace tess
