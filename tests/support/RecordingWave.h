#pragma once

#include "sound/MidiDevice.h"

#include <QStringList>

namespace tess::test {

// A sound player that records the paths it was asked to play. Given a list
// it shares with other fakes, it also writes each play there as
// "wave <path>", so that one list shows the order of everything.
class RecordingWave : public WavePlayer {
  public:
    RecordingWave() = default;
    explicit RecordingWave(QStringList& log) : log_(&log) {}
    void play(const QString& path) override {
        played << path;
        if (log_) *log_ << "wave " + path;
    }

    QStringList played;

  private:
    QStringList* log_ = nullptr;
};

} // namespace tess::test
