#pragma once

#include "sound/MidiTune.h"
#include "sound/SoundFontIndex.h"

#include <QString>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace tess {

// Plays one tune through FluidSynth into interleaved 16-bit stereo and counts
// its time in output frames, so the tune has "stopped" exactly when the frame of
// its last event has been rendered. The audio thread calls render(); the game's
// thread loads, starts and unloads; one mutex keeps the two apart. The
// synthesiser is made by prepare(), which may run on a thread of its own while
// tunes are already loaded and started. Without a sound font, or before
// prepare(), the tune keeps its time but makes no sound.
//
// A General MIDI font holds over a hundred presets and a tune selects a
// handful, so the synthesiser holds only the presets of the tune loaded: the
// font is indexed once, and for each tune a font of just its presets is
// assembled and loaded, its sample data read from the original file. Until
// that is loaded a started tune waits, "playing", and then sounds from its
// beginning. A font that cannot be taken apart is loaded whole.
class MidiSynth {
  public:
    // Where a newly loaded tune's presets are read: on the thread that loads
    // the tune, or on a worker of their own.
    enum class Loading { Inline, Background };
    // How much of the font the synthesiser holds.
    enum class Holding { TunePresets, WholeFont };

    MidiSynth(int sampleRate, const QString& soundFont, Loading loading = Loading::Inline,
              Holding holding = Holding::TunePresets);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // The General MIDI font installed with the system, or "" when none is.
    static QString defaultSoundFont();

    // Makes the synthesiser and indexes or loads the sound font, the first
    // time only, then loads the presets of the tune loaded. Another thread
    // calling it meanwhile waits for that first load.
    void prepare();
    // Replaces any tune; the new one waits, stopped, at its beginning, and
    // its presets are read as the loading mode says.
    void load(MidiTune tune);
    // Forgets the tune and silences everything at once.
    void unload();
    // Starts the loaded tune from its first event, cutting off a run in progress.
    void start();
    bool playing() const;
    void render(std::int16_t* interleaved, int frames);

    // Output frames between the end of the previous run and the start of the
    // current one; -1 when the current run did not follow a finished one.
    std::int64_t lastRestartGapFrames() const;
    int sampleRate() const { return rate_; }
    // True when the synthesiser has the whole font loaded, the font not lending
    // itself to being taken apart.
    bool holdsWholeFont() const;

  private:
    void makeSynth();
    bool loadWholeFont();
    void fetchPresets();
    void loadPresets();
    int loadSubset(const SoundFontSubset& subset, const QString& original);
    bool presetsMissing() const;
    std::int64_t frameAt(std::int64_t timeUs) const;
    void dispatch(const MidiEvent& event);
    void synthesise(std::int16_t* interleaved, int frames);

    const int rate_;
    const QString soundFont_;
    const Loading loading_;
    const Holding holding_;
    mutable std::mutex mutex_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::once_flag prepared_;
    std::shared_ptr<const SoundFontIndex> index_;
    // What the tune selects, the presets that gives, and those of the font
    // loaded as fontId_.
    std::vector<PresetPick> picks_;
    std::vector<int> wanted_;
    std::vector<int> held_;
    int fontId_ = -1;
    // The tune waits for its presets; a newer tune makes any load under way
    // for an older one pointless, which the generation tells.
    bool waiting_ = false;
    std::uint64_t generation_ = 0;
    std::mutex jobsMutex_;
    std::vector<std::future<void>> jobs_;
    std::optional<MidiTune> tune_;
    std::int64_t endFrame_ = 0;
    bool playing_ = false;
    std::size_t next_ = 0;
    std::int64_t cursor_ = 0;
    std::int64_t clock_ = 0;
    std::int64_t endedAt_ = -1;
    std::int64_t lastGap_ = -1;
    std::int64_t quietFrames_;
};

} // namespace tess
