#include "sound/Music.h"

namespace tess {

Music::Music(MidiDevice& device, WavePlayer& wave, Timer& timBgm, SoundGate* gate)
    : device_(device), wave_(wave), timBgm_(timBgm), gate_(gate) {}

void Music::setSoundOn(bool on) {
    soundOn_ = on;
    if (gate_) gate_->setAudible(on);
}

void Music::PlayBgm(int which, bool loop, const QString& bgm1, const QString& bgm2) {
    const QString& path = which == 1 ? bgm1 : bgm2;
    if (path.isEmpty()) return;
    // Set before the open so that CloseMidi still sends its close when the open
    // fails; the callers close any earlier tune before they get here.
    midiOpen_ = true;
    timBgm_.stop();
    device_.open(path);
    // A freshly opened tune reports "stopped", so this starts it at once
    // instead of 30 ms later.
    tick();
    timBgm_.setEnabled(loop);
}

void Music::CloseMidi() {
    if (!midiOpen_) return;
    midiOpen_ = false;
    device_.close();
    timBgm_.stop();
}

void Music::PlayWave(const QString& wave) {
    if (wave.isEmpty() || !soundOn_) return;
    wave_.play(wave);
}

void Music::tick() {
    // Only a definite "stopped" restarts: an error reply (no tune open) or a
    // tune still sounding leaves the device alone.
    if (device_.statusMode().startsWith(QLatin1String("stopped"))) device_.playFromStart();
}

} // namespace tess
