#pragma once

#include "sound/MidiDevice.h"
#include "sound/MidiSynth.h"
#include "sound/OutputRamp.h"

#include <QString>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

struct Mix_Chunk;

namespace tess {

// The audio device that the music and the sound effect share: SDL_mixer with
// one effect channel, the synthesiser feeding its music stream. With no usable
// sound device it falls back to SDL's dummy driver, which consumes audio in
// real time, so that tunes still end when they should and the game behaves the
// same, only silently.
class AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;

    explicit AudioOutput(MidiSynth& synth);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the device the first time; false when not even the dummy driver
    // could be opened. A caller on another thread waits for an open under way.
    bool open();
    // True once the open has found no device at all; never waits.
    bool failed() const { return state_ == State::Failed; }
    // Feeds the synthesiser into the music stream of the open device.
    void playSynth();
    // The SDL driver in use ("dummy" after the fallback), "" while closed.
    QString driver() const;
    // Fades the whole output out or back in (OutputRamp).
    void setAudible(bool on) { ramp_.setOn(on); }
    bool audible() const { return ramp_.on(); }

  private:
    bool openWith(const char* forcedDriver);

    enum class State { Unopened, Open, Failed };
    MidiSynth& synth_;
    std::mutex opening_;
    std::atomic<State> state_ = State::Unopened;
    OutputRamp ramp_;
};

// The music device on the synthesiser. A tune file is read and checked whole
// when it is opened, so a missing or broken file fails there and stays silent.
// A tune opened and started before the audio device and the sound font are
// ready waits, "playing", and sounds from its beginning once they are; with no
// audio device at all it reports nothing, like a tune that failed to open.
class SynthMidiDevice : public MidiDevice {
  public:
    SynthMidiDevice(AudioOutput& output, MidiSynth& synth) : output_(output), synth_(synth) {}

    bool open(const QString& path) override;
    QString statusMode() override;
    void playFromStart() override;
    void close() override;

    // How long the last restart of a finished tune came after its end, in
    // milliseconds of audio; -1 when the tune has not been restarted after an end.
    double lastRestartGapMs() const;

  private:
    AudioOutput& output_;
    MidiSynth& synth_;
    bool open_ = false;
};

// The sound effect on the mixer's single channel, so that a new effect cuts off
// the one still playing. A file that cannot be loaded plays the alert instead.
class MixerWavePlayer : public WavePlayer {
  public:
    MixerWavePlayer(AudioOutput& output, std::function<void()> alert)
        : output_(output), alert_(std::move(alert)) {}
    ~MixerWavePlayer() override;
    MixerWavePlayer(const MixerWavePlayer&) = delete;
    MixerWavePlayer& operator=(const MixerWavePlayer&) = delete;

    void play(const QString& path) override;

  private:
    AudioOutput& output_;
    std::function<void()> alert_;
    Mix_Chunk* current_ = nullptr;
};

// The real sound devices of the game. Only one may exist at a time, as SDL's
// mixer is one per process. The audio device is opened and the sound font
// indexed on a thread of their own, and each tune's presets are loaded on one
// too, so that the game's window never waits for them; tunes may be opened and
// started before, and wait. Switched off, it opens no device until it is
// switched on.
class SoundSystem : public SoundGate {
  public:
    // alert plays the system's default sound in place of a missing sound file.
    // The device and the font start getting ready at once.
    static std::unique_ptr<SoundSystem> create(std::function<void()> alert,
                                               const QString& soundFont = MidiSynth::defaultSoundFont());
    // The same, but the device and the font wait for start(): for a program
    // with more urgent work first. A sound effect played before then opens
    // the device itself.
    static std::unique_ptr<SoundSystem> createIdle(std::function<void()> alert,
                                                   const QString& soundFont = MidiSynth::defaultSoundFont());

    ~SoundSystem() override;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Starts getting the device and the font ready, at once or, while the
    // sound is off, once it is switched on; only the first call counts.
    void start();
    void setAudible(bool on) override;
    // Waits until the device is open and the font loaded, or found missing;
    // returns at once before start().
    void waitUntilReady();

    SynthMidiDevice& midi() { return midi_; }
    MixerWavePlayer& wave() { return wave_; }
    AudioOutput& output() { return output_; }

  private:
    SoundSystem(std::function<void()> alert, const QString& soundFont);
    void getReady();

    MidiSynth synth_;
    AudioOutput output_;
    SynthMidiDevice midi_;
    MixerWavePlayer wave_;
    std::future<void> ready_;
    bool started_ = false;
};

} // namespace tess
