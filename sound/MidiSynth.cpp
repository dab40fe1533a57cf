#include "sound/MidiSynth.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fluidsynth.h>

namespace tess {

namespace {

constexpr int Channels = 16;
// The reverb keeps ringing a little after the last voice has died.
constexpr double ReverbTailSeconds = 0.5;

// FluidSynth reports missing presets and the like on stderr; the game fails
// silently instead.
void silenceFluidLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

} // namespace

// A synthesiser that has played nothing yet is as quiet as one whose last
// notes have died away.
MidiSynth::MidiSynth(int sampleRate, const QString& soundFont)
    : rate_(sampleRate), soundFont_(soundFont),
      quietFrames_(std::llround(ReverbTailSeconds * sampleRate) + 1) {}

MidiSynth::~MidiSynth() {
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

QString MidiSynth::defaultSoundFont() {
    for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf3/default-GM.sf3"}) {
        if (QFile::exists(QString::fromLatin1(path))) return QString::fromLatin1(path);
    }
    return {};
}

// The font is loaded outside the lock, so that neither the audio thread nor the
// game's thread waits for it.
void MidiSynth::prepare() {
    std::call_once(prepared_, [this] { makeSynth(); });
}

void MidiSynth::makeSynth() {
    silenceFluidLog();
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return;
    fluid_settings_setnum(settings, "synth.sample-rate", rate_);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    // Only the instruments a tune selects are read from the font, and the
    // game's tunes never sound more than a few dozen voices at once: together
    // this keeps the synthesiser to about half the memory of the defaults.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings, "synth.polyphony", 64);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth && (soundFont_.isEmpty() || fluid_synth_sfload(synth, QFile::encodeName(soundFont_), 1) < 0)) {
        delete_fluid_synth(synth);
        synth = nullptr;
    }
    if (!synth) {
        delete_fluid_settings(settings);
        return;
    }
    std::lock_guard lock(mutex_);
    settings_ = settings;
    synth_ = synth;
}

void MidiSynth::load(MidiTune tune) {
    std::lock_guard lock(mutex_);
    endFrame_ = frameAt(tune.lengthUs);
    tune_ = std::move(tune);
    playing_ = false;
    endedAt_ = -1;
    lastGap_ = -1;
}

void MidiSynth::unload() {
    std::lock_guard lock(mutex_);
    tune_.reset();
    playing_ = false;
    endedAt_ = -1;
    if (synth_) fluid_synth_system_reset(synth_);
}

void MidiSynth::start() {
    std::lock_guard lock(mutex_);
    if (!tune_) return;
    if (synth_) {
        for (int channel = 0; channel < Channels; ++channel) {
            fluid_synth_all_notes_off(synth_, channel);
            fluid_synth_cc(synth_, channel, 121, 0); // reset all controllers
        }
    }
    lastGap_ = endedAt_ >= 0 ? clock_ - endedAt_ : -1;
    endedAt_ = -1;
    next_ = 0;
    cursor_ = 0;
    playing_ = true;
}

bool MidiSynth::playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

std::int64_t MidiSynth::lastRestartGapFrames() const {
    std::lock_guard lock(mutex_);
    return lastGap_;
}

std::int64_t MidiSynth::frameAt(std::int64_t timeUs) const {
    return std::llround(double(timeUs) * rate_ / 1e6);
}

void MidiSynth::dispatch(const MidiEvent& e) {
    if (!synth_) return;
    const int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(synth_, channel, e.data1);
        break;
    case 0x90:
        if (e.data2)
            fluid_synth_noteon(synth_, channel, e.data1, e.data2);
        else
            fluid_synth_noteoff(synth_, channel, e.data1);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth_, channel, e.data1, e.data2);
        break;
    case 0xB0:
        fluid_synth_cc(synth_, channel, e.data1, e.data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth_, channel, e.data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth_, channel, e.data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth_, channel, e.data2 << 7 | e.data1);
        break;
    case 0xF0:
        fluid_synth_sysex(synth_, reinterpret_cast<const char*>(tune_->sysex.data() + e.sysexOffset),
                          int(e.sysexLength), nullptr, nullptr, nullptr, 0);
        break;
    }
}

// Idle output is plain silence: the synthesiser is only run while a tune plays
// or its last notes and their reverb are dying away.
void MidiSynth::synthesise(std::int16_t* interleaved, int frames) {
    if (synth_ && !playing_ && fluid_synth_get_active_voice_count(synth_) == 0)
        quietFrames_ += frames;
    else
        quietFrames_ = 0;
    if (!synth_ || quietFrames_ > ReverbTailSeconds * rate_) {
        std::memset(interleaved, 0, sizeof(std::int16_t) * 2 * std::size_t(frames));
        return;
    }
    fluid_synth_write_s16(synth_, frames, interleaved, 0, 2, interleaved, 1, 2);
}

// Events are sent at the exact frame they fall on: the output is rendered in
// spans that end where the next event begins.
void MidiSynth::render(std::int16_t* interleaved, int frames) {
    std::lock_guard lock(mutex_);
    int done = 0;
    while (done < frames) {
        std::int64_t span = frames - done;
        if (playing_) {
            const std::vector<MidiEvent>& events = tune_->events;
            while (next_ < events.size() && frameAt(events[next_].timeUs) <= cursor_)
                dispatch(events[next_++]);
            if (next_ == events.size() && cursor_ >= endFrame_) {
                playing_ = false;
                endedAt_ = clock_ + done;
                continue;
            }
            const std::int64_t until = next_ < events.size() ? frameAt(events[next_].timeUs) : endFrame_;
            span = std::min(span, until - cursor_);
            cursor_ += span;
        }
        synthesise(interleaved + 2 * done, int(span));
        done += int(span);
    }
    clock_ += frames;
}

} // namespace tess
