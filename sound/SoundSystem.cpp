#include "sound/SoundSystem.h"

#include "base/RegularFile.h"
#include "sound/SoundLibraries.h"

namespace tess {

namespace {

// About 12 ms of audio a buffer: short enough for an effect to follow its drop
// at once and for a looping tune to restart close to its end.
constexpr int kBufferFrames = 512;

void SDLCALL MixMusic(void* synth, Uint8* stream, int bytes) {
    static_cast<MidiSynth*>(synth)->render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

// After the music and the effect are mixed: the sound switch's fade.
void SDLCALL RampOutput(void* ramp, Uint8* stream, int bytes) {
    static_cast<OutputRamp*>(ramp)->apply(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

// ALSA reports a machine without a sound card on stderr, line after line; the
// game runs on without sound instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

} // namespace

AudioOutput::AudioOutput(MidiSynth& synth) : synth_(synth) {}

AudioOutput::~AudioOutput() {
    if (state_ != State::Open) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::openWith(const char* forcedDriver) {
    if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) return false;
    // Exactly this format, whatever the device wants: SDL converts, and the
    // synthesiser can write the stream as it is.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool AudioOutput::open() {
    std::lock_guard lock(opening_);
    if (state_ != State::Unopened) return state_ == State::Open;
    if (!LoadSoundLibraries()) {
        state_ = State::Failed;
        return false;
    }
    snd_lib_error_set_handler(QuietAlsa);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tessarune");
    if (!openWith(nullptr) && !openWith("dummy")) {
        state_ = State::Failed;
        return false;
    }
    Mix_AllocateChannels(1);
    Mix_SetPostMix(RampOutput, &ramp_);
    state_ = State::Open;
    return true;
}

void AudioOutput::playSynth() {
    if (state_ == State::Open) Mix_HookMusic(MixMusic, &synth_);
}

QString AudioOutput::driver() const {
    if (state_ != State::Open) return {};
    return QString::fromUtf8(SDL_GetCurrentAudioDriver());
}

bool SynthMidiDevice::open(const QString& path) {
    // Like a device name already in use: the tune that is open stays as it is.
    if (open_) return false;
    // Files larger than the cap are not tunes the game could have been given.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxTuneFileBytes);
    if (!bytes) return false;
    std::optional<MidiTune> tune = MidiTune::parse(*bytes);
    if (!tune) return false;
    synth_.load(std::move(*tune));
    open_ = true;
    return true;
}

QString SynthMidiDevice::statusMode() {
    if (!open_ || output_.failed()) return {};
    return synth_.playing() ? QStringLiteral("playing") : QStringLiteral("stopped");
}

void SynthMidiDevice::playFromStart() {
    if (open_) synth_.start();
}

void SynthMidiDevice::close() {
    if (!open_) return;
    open_ = false;
    synth_.unload();
}

double SynthMidiDevice::lastRestartGapMs() const {
    const std::int64_t frames = synth_.lastRestartGapFrames();
    return frames < 0 ? -1.0 : frames * 1000.0 / synth_.sampleRate();
}

MixerWavePlayer::~MixerWavePlayer() {
    if (current_) Mix_FreeChunk(current_);
}

void MixerWavePlayer::play(const QString& path) {
    if (!output_.audible() || !output_.open()) return;
    // Read here with a cap, so that a device or a pipe named as the sound
    // is a sound that cannot be loaded rather than an endless read.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxWaveFileBytes);
    Mix_Chunk* chunk =
        bytes ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->constData(), int(bytes->size())), 1) : nullptr;
    if (!chunk) {
        // The alert is a new sound too: it cuts off the effect still playing.
        Mix_HaltChannel(0);
        if (alert_) alert_();
        return;
    }
    Mix_PlayChannel(0, chunk, 0);
    // The channel has let go of the previous effect, so it can be freed now.
    if (current_) Mix_FreeChunk(current_);
    current_ = chunk;
}

SoundSystem::SoundSystem(std::function<void()> alert, const QString& soundFont)
    : synth_(AudioOutput::kSampleRate, soundFont, MidiSynth::Loading::Background), output_(synth_),
      midi_(output_, synth_), wave_(output_, std::move(alert)) {}

SoundSystem::~SoundSystem() {
    waitUntilReady();
}

// A tune started before this waits in the synthesiser: its time only runs once
// the synthesiser feeds the device. The font comes first, so that the device's
// first frames can already carry the tune.
void SoundSystem::start() {
    started_ = true;
    if (output_.audible()) getReady();
}

void SoundSystem::setAudible(bool on) {
    output_.setAudible(on);
    if (on && started_) getReady();
}

void SoundSystem::getReady() {
    if (ready_.valid()) return;
    ready_ = std::async(std::launch::async, [this] {
        synth_.prepare();
        if (output_.open()) output_.playSynth();
    });
}

void SoundSystem::waitUntilReady() {
    if (ready_.valid()) ready_.wait();
}

std::unique_ptr<SoundSystem> SoundSystem::create(std::function<void()> alert, const QString& soundFont) {
    std::unique_ptr<SoundSystem> system = createIdle(std::move(alert), soundFont);
    system->start();
    return system;
}

std::unique_ptr<SoundSystem> SoundSystem::createIdle(std::function<void()> alert, const QString& soundFont) {
    return std::unique_ptr<SoundSystem>(new SoundSystem(std::move(alert), soundFont));
}

} // namespace tess
