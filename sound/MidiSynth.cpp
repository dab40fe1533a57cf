#include "sound/MidiSynth.h"
#include "sound/SoundLibraries.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

namespace tess {

namespace {

constexpr int kChannels = 16;
// The reverb keeps ringing a little after the last voice has died.
constexpr double kReverbTailSeconds = 0.5;

// FluidSynth reports missing presets and the like on stderr; the game fails
// silently instead.
void SilenceFluidLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

// The assembled fonts FluidSynth may open at the moment, under names of their
// own: it opens a font by name, and caches sample data by name too, so no name
// is ever used twice.
struct SubsetNames {
    struct Entry {
        const SoundFontSubset* font;
        QByteArray original;
    };
    std::mutex mutex;
    std::map<std::string, Entry> open;
    std::atomic<unsigned> serial = 0;
};

SubsetNames& SharedSubsetNames() {
    static SubsetNames names;
    return names;
}

// An assembled font as FluidSynth reads it: a position in it and the original
// file its samples come from.
struct SubsetReader {
    const SoundFontSubset* font;
    int original;
    std::uint64_t at;
};

void* OpenSubset(const char* name) {
    SubsetNames& names = SharedSubsetNames();
    std::lock_guard lock(names.mutex);
    const auto it = names.open.find(name);
    if (it == names.open.end()) return nullptr;
    const int original = ::open(it->second.original.constData(), O_RDONLY | O_CLOEXEC);
    if (original < 0) return nullptr;
    return new SubsetReader{it->second.font, original, 0};
}

int ReadSubset(void* buffer, fluid_long_long_t count, void* handle) {
    auto* reader = static_cast<SubsetReader*>(handle);
    if (count < 0 ||
        !reader->font->read(reader->original, reader->at, static_cast<char*>(buffer), std::uint64_t(count)))
        return FLUID_FAILED;
    reader->at += std::uint64_t(count);
    return FLUID_OK;
}

int SeekSubset(void* handle, fluid_long_long_t offset, int origin) {
    auto* reader = static_cast<SubsetReader*>(handle);
    const fluid_long_long_t base = origin == SEEK_SET   ? 0
                                   : origin == SEEK_CUR ? fluid_long_long_t(reader->at)
                                                        : fluid_long_long_t(reader->font->size());
    if (base + offset < 0 || std::uint64_t(base + offset) > reader->font->size()) return FLUID_FAILED;
    reader->at = std::uint64_t(base + offset);
    return FLUID_OK;
}

fluid_long_long_t TellSubset(void* handle) {
    return fluid_long_long_t(static_cast<SubsetReader*>(handle)->at);
}

int CloseSubset(void* handle) {
    auto* reader = static_cast<SubsetReader*>(handle);
    ::close(reader->original);
    delete reader;
    return FLUID_OK;
}

// Reads the samples of an assembled font once, so that loading it under the
// lock finds them in the page cache instead of waiting for the disk.
void WarmUp(const QString& original, const SoundFontSubset& font) {
    const int file = ::open(QFile::encodeName(original).constData(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return;
    std::vector<char> scratch(64 * 1024);
    for (auto [offset, size] : font.sampleRanges()) {
        while (size > 0) {
            const ssize_t got =
                pread(file, scratch.data(), std::min<std::uint64_t>(size, scratch.size()), off_t(offset));
            if (got <= 0) break;
            offset += std::uint64_t(got);
            size -= std::uint64_t(got);
        }
    }
    ::close(file);
}

} // namespace

// A synthesiser that has played nothing yet is as quiet as one whose last
// notes have died away.
MidiSynth::MidiSynth(int sampleRate, const QString& soundFont, Loading loading, Holding holding)
    : rate_(sampleRate), soundFont_(soundFont), loading_(loading), holding_(holding),
      quietFrames_(std::llround(kReverbTailSeconds * sampleRate) + 1) {}

MidiSynth::~MidiSynth() {
    {
        std::lock_guard lock(jobsMutex_);
        for (std::future<void>& job : jobs_)
            job.wait();
    }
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

// The font is indexed outside the lock, so that neither the audio thread nor
// the game's thread waits for it.
void MidiSynth::prepare() {
    std::call_once(prepared_, [this] { makeSynth(); });
    loadPresets();
}

void MidiSynth::makeSynth() {
    if (!LoadSoundLibraries()) return;
    SilenceFluidLog();
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return;
    fluid_settings_setnum(settings, "synth.sample-rate", rate_);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    // The game's tunes never sound more than a few dozen voices at once.
    fluid_settings_setint(settings, "synth.polyphony", 64);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth || soundFont_.isEmpty()) {
        if (synth) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return;
    }
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader) {
        fluid_sfloader_set_callbacks(loader, OpenSubset, ReadSubset, SeekSubset, TellSubset, CloseSubset);
        fluid_synth_add_sfloader(synth, loader);
    }
    std::optional<SoundFontIndex> index;
    if (loader && holding_ == Holding::TunePresets) index = SoundFontIndex::read(soundFont_);
    std::lock_guard lock(mutex_);
    settings_ = settings;
    synth_ = synth;
    if (index) {
        index_ = std::make_shared<const SoundFontIndex>(std::move(*index));
        wanted_ = index_->presetsFor(picks_);
        waiting_ = presetsMissing();
    } else if (!loadWholeFont()) {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        synth_ = nullptr;
        settings_ = nullptr;
    }
}

// A font loaded whole still reads the samples of the presets a tune selects
// only, as it selects them, which halves what it holds.
bool MidiSynth::loadWholeFont() {
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    fontId_ = fluid_synth_sfload(synth_, QFile::encodeName(soundFont_), 1);
    return fontId_ >= 0;
}

bool MidiSynth::holdsWholeFont() const {
    std::lock_guard lock(mutex_);
    return synth_ && !index_;
}

bool MidiSynth::presetsMissing() const {
    return index_ && tune_ && !std::includes(held_.begin(), held_.end(), wanted_.begin(), wanted_.end());
}

void MidiSynth::fetchPresets() {
    if (loading_ == Loading::Inline) {
        loadPresets();
        return;
    }
    std::lock_guard lock(jobsMutex_);
    std::erase_if(jobs_, [](const std::future<void>& job) {
        return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    jobs_.push_back(std::async(std::launch::async, [this] { loadPresets(); }));
}

// The font is assembled outside the lock; only FluidSynth's load, from the
// page cache, holds up the audio thread.
void MidiSynth::loadPresets() {
    std::unique_lock lock(mutex_);
    if (!waiting_) return;
    const std::uint64_t generation = generation_;
    const std::vector<int> wanted = wanted_;
    const std::shared_ptr<const SoundFontIndex> index = index_;
    lock.unlock();
    const SoundFontSubset subset = index->subset(wanted);
    WarmUp(index->path(), subset);
    lock.lock();
    if (!waiting_ || generation != generation_) return;
    if (fontId_ >= 0) fluid_synth_sfunload(synth_, fontId_, 1);
    held_.clear();
    fontId_ = loadSubset(subset, index->path());
    if (fontId_ >= 0) {
        held_ = wanted;
    } else {
        index_.reset();
        loadWholeFont();
    }
    waiting_ = false;
}

int MidiSynth::loadSubset(const SoundFontSubset& subset, const QString& original) {
    SubsetNames& names = SharedSubsetNames();
    const std::string name = "tessarune-presets-" + std::to_string(++names.serial);
    {
        std::lock_guard lock(names.mutex);
        names.open[name] = {&subset, QFile::encodeName(original)};
    }
    // Loaded at once, so that the audio thread never waits for the disk.
    // FluidSynth then reads the samples in an OpenMP team; for the few hundred
    // kilobytes of a tune's presets a team costs ten times the time of this
    // thread alone, and leaves its threads behind.
    if (omp_set_num_threads) omp_set_num_threads(1);
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 0);
    const int id = fluid_synth_sfload(synth_, name.c_str(), 1);
    std::lock_guard lock(names.mutex);
    names.open.erase(name);
    return id;
}

void MidiSynth::load(MidiTune tune) {
    const std::vector<PresetPick> picks = PresetPicks(tune);
    {
        std::lock_guard lock(mutex_);
        endFrame_ = frameAt(tune.lengthUs);
        tune_ = std::move(tune);
        playing_ = false;
        endedAt_ = -1;
        lastGap_ = -1;
        ++generation_;
        picks_ = picks;
        if (index_) wanted_ = index_->presetsFor(picks_);
        waiting_ = presetsMissing();
        if (!waiting_) return;
    }
    fetchPresets();
}

void MidiSynth::unload() {
    std::lock_guard lock(mutex_);
    tune_.reset();
    waiting_ = false;
    ++generation_;
    playing_ = false;
    endedAt_ = -1;
    if (synth_) fluid_synth_system_reset(synth_);
}

void MidiSynth::start() {
    std::lock_guard lock(mutex_);
    if (!tune_) return;
    if (synth_) {
        for (int channel = 0; channel < kChannels; ++channel) {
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

// Idle output is plain silence: the synthesiser is only run while a tune plays,
// its presets loaded, or its last notes and their reverb are dying away.
void MidiSynth::synthesise(std::int16_t* interleaved, int frames) {
    if (synth_ && (!playing_ || waiting_) && fluid_synth_get_active_voice_count(synth_) == 0)
        quietFrames_ += frames;
    else
        quietFrames_ = 0;
    if (!synth_ || quietFrames_ > kReverbTailSeconds * rate_) {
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
        if (playing_ && !waiting_) {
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
