#pragma once

#include "base/Timer.h"
#include "sound/MidiDevice.h"

#include <QString>

namespace tess {

// The play music, the completion music and the sound effect of a puzzle. A
// looping tune is kept going by the 30 ms timer TimBgm, whose tick polls the
// device and starts the tune again once it has stopped.
class Music {
  public:
    // gate, when given, is switched with setSoundOn.
    Music(MidiDevice& device, WavePlayer& wave, Timer& timBgm, SoundGate* gate = nullptr);

    // which 1 plays bgm1, any other value bgm2; an empty path changes nothing.
    void PlayBgm(int which, bool loop, const QString& bgm1, const QString& bgm2);
    void CloseMidi();
    void PlayWave(const QString& wave);
    // The TimBgm handler.
    void tick();
    bool midiOpen() const { return midiOpen_; }
    // Off, the tunes go on as ordered but are not heard, and no effect plays:
    // switched on again, the music is heard from where it has got to.
    void setSoundOn(bool on);
    bool soundOn() const { return soundOn_; }

  private:
    MidiDevice& device_;
    WavePlayer& wave_;
    Timer& timBgm_;
    SoundGate* gate_;
    bool midiOpen_ = false;
    bool soundOn_ = true;
};

} // namespace tess
