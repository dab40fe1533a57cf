/*
 * Encodes Standard MIDI Files and mono WAVE files into byte vectors. MidiTrackWriter collects each
 * message with its tick and an order rank. chunk() sorts them and writes delta times, and
 * StandardMidiFile puts a header before every track's chunk. MIDI fields are written big-endian
 * and WAVE fields little-endian.
 */
#include "sound/media/MediaWriters.h"

#include <algorithm>
#include <cmath>

namespace tess {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// The MIDI variable-length quantity: seven bits a byte, most significant first, with the top bit
// set on every byte but the last, and at most four bytes. 200 gives groups 0x48 and 0x01 and
// writes 0x81 0x48; 0 writes a single 0x00.
void PutVarLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[4];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value && count < 4);
    while (count > 1)
        out.push_back(groups[--count] | 0x80);
    out.push_back(groups[0]);
}

void PutText(std::vector<std::uint8_t>& out, const char* text) {
    for (; *text; ++text)
        out.push_back(std::uint8_t(*text));
}

} // namespace

void MidiTrackWriter::add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes) {
    messages_.push_back({tick, order, std::move(bytes)});
    // end_ only grows here; endAt can still set it afterwards.
    end_ = std::max(end_, tick);
}

void MidiTrackWriter::tempo(std::uint32_t tick, double beatsPerMinute) {
    // Tempo is microseconds per quarter note in three bytes: 120 beats a minute gives 500000
    // (0x07A120).
    const auto us = std::uint32_t(std::lround(60e6 / beatsPerMinute));
    add(tick, 1, {0xFF, 0x51, 0x03, std::uint8_t(us >> 16), std::uint8_t(us >> 8), std::uint8_t(us)});
}

void MidiTrackWriter::program(std::uint32_t tick, int channel, int program) {
    add(tick, 1, {std::uint8_t(0xC0 | channel), std::uint8_t(program)});
}

void MidiTrackWriter::controller(std::uint32_t tick, int channel, int number, int value) {
    add(tick, 1, {std::uint8_t(0xB0 | channel), std::uint8_t(number), std::uint8_t(value)});
}

void MidiTrackWriter::note(std::uint32_t tick, int channel, int key, int velocity, std::uint32_t length) {
    // The note-on ranks 2 and its note-off 0. At a shared tick an ending note therefore goes off
    // before controllers and programs (rank 1) and before a new note-on of the same key.
    add(tick, 2, {std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(velocity)});
    add(tick + length, 0, {std::uint8_t(0x80 | channel), std::uint8_t(key), 0x40});
}

std::vector<std::uint8_t> MidiTrackWriter::chunk() const {
    std::vector<Message> sorted = messages_;
    // The sort is stable, so messages of the same tick and rank keep the order they were added in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Message& a, const Message& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const Message& m : sorted) {
        PutVarLength(body, m.tick - now);
        body.insert(body.end(), m.bytes.begin(), m.bytes.end());
        now = m.tick;
    }
    PutVarLength(body, end_ - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out;
    PutText(out, "MTrk");
    PutBigEndian(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> StandardMidiFile(int ticksPerQuarter, const std::vector<MidiTrackWriter>& tracks) {
    std::vector<std::uint8_t> out;
    PutText(out, "MThd");
    // The header's length field is 6: format, track count and ticks per quarter, two bytes each.
    PutBigEndian(out, 6, 4);
    PutBigEndian(out, tracks.size() == 1 ? 0 : 1, 2);
    PutBigEndian(out, std::uint32_t(tracks.size()), 2);
    PutBigEndian(out, std::uint32_t(ticksPerQuarter), 2);
    for (const MidiTrackWriter& track : tracks) {
        const std::vector<std::uint8_t> chunk = track.chunk();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

std::vector<std::uint8_t> PcmWaveFile(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    PutText(out, "RIFF");
    // The RIFF size counts everything after its own field: the 36 bytes of "WAVE", the fmt chunk
    // and the data header, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutText(out, "WAVEfmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2); // PCM
    PutLittleEndian(out, 1, 2); // mono
    PutLittleEndian(out, std::uint32_t(sampleRate), 4);
    // Byte rate and block align for one 16-bit channel: 44100 Hz gives 88200 bytes a second and 2
    // bytes a frame.
    PutLittleEndian(out, std::uint32_t(sampleRate * 2), 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    PutText(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLittleEndian(out, std::uint16_t(s), 2);
    return out;
}

} // namespace tess
