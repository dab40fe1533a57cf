#pragma once

#include <QString>

namespace tess {

// The one music device the game talks to, opened under a single name so that a
// second tune can never sound beside the first. Its four operations are all the
// game needs to play a tune once or keep it looping by polling.
class MidiDevice {
  public:
    virtual ~MidiDevice() = default;
    // Opens a tune file; false when the file is missing or unreadable, or when
    // a tune is already open (the open tune is then left as it is).
    virtual bool open(const QString& path) = 0;
    // "stopped" once the tune has ended or before it was started, "playing"
    // while it sounds, anything else (an empty text) when nothing is open.
    virtual QString statusMode() = 0;
    virtual void playFromStart() = 0;
    virtual void close() = 0;
};

// Plays a sound file in the background; a new sound cuts off the one still
// playing.
class WavePlayer {
  public:
    virtual ~WavePlayer() = default;
    virtual void play(const QString& path) = 0;
};

// The switch of everything the game plays at once. Switched off, the output
// fades to silence instead of stopping mid-wave, and a device not opened yet
// stays closed until it is switched on.
class SoundGate {
  public:
    virtual ~SoundGate() = default;
    virtual void setAudible(bool on) = 0;
};

} // namespace tess
