#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

namespace tess {

// One event of a tune, already placed in time: a channel message (status with
// its one or two data bytes) or a system-exclusive message whose bytes, without
// the leading 0xF0 and the closing 0xF7, lie in MidiTune::sysex.
struct MidiEvent {
    std::int64_t timeUs = 0;
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    std::uint32_t sysexOffset = 0;
    std::uint32_t sysexLength = 0;
};

// A Standard MIDI File read into one time-ordered list of events with the tempo
// map applied, so that the player only has to count microseconds. The tune ends
// with the last event of its longest track, its end-of-track mark included.
struct MidiTune {
    std::vector<MidiEvent> events;
    std::vector<std::uint8_t> sysex;
    std::int64_t lengthUs = 0;

    // Nothing for a file without a Standard MIDI File header or without a
    // track; a track that breaks plays up to where it breaks.
    static std::optional<MidiTune> parse(const QByteArray& file);
};

} // namespace tess
