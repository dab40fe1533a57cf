#pragma once

#include "sound/MidiTune.h"

#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace tess {

// Plays one tune through FluidSynth into interleaved 16-bit stereo and counts
// its time in output frames, so the tune has "stopped" exactly when the frame of
// its last event has been rendered. The audio thread calls render(); the game's
// thread loads, starts and unloads; one mutex keeps the two apart. The sound
// font is loaded by prepare(), which may run on a thread of its own while tunes
// are already loaded and started. Without a sound font, or before prepare(),
// the tune keeps its time but makes no sound.
class MidiSynth {
  public:
    MidiSynth(int sampleRate, const QString& soundFont);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // The General MIDI font installed with the system, or "" when none is.
    static QString defaultSoundFont();

    // Makes the synthesiser and loads the sound font, the first time only.
    // Another thread calling it meanwhile waits for that first load.
    void prepare();
    // Replaces any tune; the new one waits, stopped, at its beginning.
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

  private:
    void makeSynth();
    std::int64_t frameAt(std::int64_t timeUs) const;
    void dispatch(const MidiEvent& event);
    void synthesise(std::int16_t* interleaved, int frames);

    const int rate_;
    const QString soundFont_;
    mutable std::mutex mutex_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::once_flag prepared_;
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
