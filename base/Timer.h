#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace tess {

// A repeating timer as the game sees it, so that tests can drive ticks by hand.
class Timer {
  public:
    virtual ~Timer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setEnabled(bool on) { on ? start() : stop(); }
};

// A Timer on QTimer: calls its handler every interval on the event loop.
class QtIntervalTimer : public Timer {
  public:
    QtIntervalTimer(int intervalMs, std::function<void()> onTick) {
        timer_.setInterval(intervalMs);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [f = std::move(onTick)] { f(); });
    }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

} // namespace tess
