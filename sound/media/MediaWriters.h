#pragma once

#include <cstdint>
#include <vector>

namespace tess {

// One track of a Standard MIDI File being written: notes and settings placed at
// ticks in any order, sorted when the track is encoded.
class MidiTrackWriter {
  public:
    void tempo(std::uint32_t tick, double beatsPerMinute);
    void program(std::uint32_t tick, int channel, int program);
    void controller(std::uint32_t tick, int channel, int number, int value);
    void note(std::uint32_t tick, int channel, int key, int velocity, std::uint32_t length);
    // Puts the end-of-track mark here instead of at the last event.
    void endAt(std::uint32_t tick) { end_ = tick; }

    // The track chunk, "MTrk" header included.
    std::vector<std::uint8_t> chunk() const;

  private:
    struct Message {
        std::uint32_t tick;
        int order; // note-offs before anything else at one tick
        std::vector<std::uint8_t> bytes;
    };
    void add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes);

    std::vector<Message> messages_;
    std::uint32_t end_ = 0;
};

// A format 1 file (format 0 for a single track) of the given tracks.
std::vector<std::uint8_t> StandardMidiFile(int ticksPerQuarter, const std::vector<MidiTrackWriter>& tracks);

// A mono 16-bit PCM RIFF WAVE file.
std::vector<std::uint8_t> PcmWaveFile(const std::vector<std::int16_t>& samples, int sampleRate);

} // namespace tess
