#include "sound/MidiTune.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tess {

namespace {

// Tunes longer than this (about 31 years) are clamped rather than overflowing.
constexpr double kMaxTimeUs = 1e15;

// A bounds-checked cursor over the file's bytes; any read past the end marks
// the whole read as failed instead of reading on.
class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ >= size_; }
    std::size_t remaining() const { return size_ - pos_; }

    std::uint8_t byte() {
        if (pos_ >= size_) {
            ok_ = false;
            return 0;
        }
        return data_[pos_++];
    }

    std::uint32_t bigEndian(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | byte();
        return value;
    }

    // A variable-length quantity of at most four bytes, as the file format
    // allows.
    std::uint32_t varLength() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = byte();
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80)) return value;
        }
        ok_ = false;
        return 0;
    }

    const std::uint8_t* take(std::size_t count) {
        if (count > remaining()) {
            ok_ = false;
            pos_ = size_;
            return nullptr;
        }
        const std::uint8_t* at = data_ + pos_;
        pos_ += count;
        return at;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// An event still counted in ticks; tempo is non-zero for a tempo change, which
// only shapes the time map and is not played.
struct TickedEvent {
    std::int64_t tick = 0;
    std::uint32_t tempo = 0;
    MidiEvent event;
};

int DataBytes(std::uint8_t status) {
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The data bytes of a system common or real-time message (0xF1 to 0xFE),
// which a file should not hold but some do; the synthesizer has no use for
// any of them.
int SystemDataBytes(std::uint8_t status) {
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 1;
    case 0xF2:
        return 2;
    default:
        return 0;
    }
}

// Reads one track chunk as tolerant players do: messages the synthesizer
// has no use for are skipped, running status holds across meta and
// system-exclusive events, and a track that breaks (a cut file, a byte that
// makes no sense where it stands) plays up to its last whole event. trackEnd
// receives the tick of its end-of-track mark, or of its last whole event.
void ReadTrack(ByteReader r, std::vector<TickedEvent>& out, std::vector<std::uint8_t>& sysex,
               std::int64_t& trackEnd) {
    std::int64_t tick = 0;
    std::int64_t wholeTick = 0;
    std::uint8_t running = 0;
    while (!r.atEnd()) {
        tick += r.varLength();
        const std::uint8_t lead = r.byte();
        if (!r.ok()) break;
        if (lead == 0xFF) {
            const std::uint8_t type = r.byte();
            const std::uint32_t length = r.varLength();
            const std::uint8_t* data = r.take(length);
            if (!r.ok()) break;
            wholeTick = tick;
            if (type == 0x2F) break;
            if (type == 0x51 && length == 3) {
                const std::uint32_t tempo = std::uint32_t(data[0]) << 16 | data[1] << 8 | data[2];
                if (tempo > 0) out.push_back({tick, tempo, {}});
            }
            continue;
        }
        if (lead == 0xF0 || lead == 0xF7) {
            const std::uint32_t length = r.varLength();
            const std::uint8_t* data = r.take(length);
            if (!r.ok()) break;
            wholeTick = tick;
            if (lead == 0xF0) {
                std::uint32_t body = length;
                if (body > 0 && data[body - 1] == 0xF7) --body;
                MidiEvent event;
                event.status = 0xF0;
                event.sysexOffset = std::uint32_t(sysex.size());
                event.sysexLength = body;
                sysex.insert(sysex.end(), data, data + body);
                out.push_back({tick, 0, event});
            }
            continue;
        }
        if (lead > 0xF0) {
            r.take(std::size_t(SystemDataBytes(lead)));
            if (!r.ok()) break;
            wholeTick = tick;
            continue;
        }
        MidiEvent event;
        if (lead & 0x80) {
            running = lead;
            event.data1 = r.byte();
        } else {
            if (!running) break;
            event.data1 = lead;
        }
        event.status = running;
        if (DataBytes(running) == 2) event.data2 = r.byte();
        if (!r.ok() || ((event.data1 | event.data2) & 0x80)) break;
        wholeTick = tick;
        out.push_back({tick, 0, event});
    }
    trackEnd = wholeTick;
}

} // namespace

std::optional<MidiTune> MidiTune::parse(const QByteArray& file) {
    ByteReader r(reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()));
    const std::uint8_t* magic = r.take(4);
    if (!magic || std::memcmp(magic, "MThd", 4) != 0) return std::nullopt;
    const std::uint32_t headerLength = r.bigEndian(4);
    if (!r.ok() || headerLength < 6 || headerLength > r.remaining()) return std::nullopt;
    ByteReader header(r.take(headerLength), headerLength);
    const std::uint32_t format = header.bigEndian(2);
    header.bigEndian(2); // the track count: the chunks themselves are counted
    const std::uint32_t division = header.bigEndian(2);
    if (format > 2) return std::nullopt;

    // Microseconds per tick: fixed for SMPTE timing, else set by the tempo.
    double smpteUsPerTick = 0;
    if (division & 0x8000) {
        const int frames = -static_cast<std::int8_t>(division >> 8);
        const int ticksPerFrame = division & 0xFF;
        if (frames != 24 && frames != 25 && frames != 29 && frames != 30) return std::nullopt;
        if (ticksPerFrame == 0) return std::nullopt;
        smpteUsPerTick = 1e6 / ((frames == 29 ? 29.97 : frames) * ticksPerFrame);
    } else if (division == 0) {
        return std::nullopt;
    }

    MidiTune tune;
    std::vector<TickedEvent> ticked;
    std::int64_t endTick = 0;
    int tracks = 0;
    while (r.remaining() >= 8) {
        const std::uint8_t* id = r.take(4);
        // A chunk cut short by the end of the file keeps what it has.
        const std::uint32_t declared = r.bigEndian(4);
        const auto length = std::uint32_t(std::min<std::size_t>(declared, r.remaining()));
        const std::uint8_t* body = r.take(length);
        if (std::memcmp(id, "MTrk", 4) != 0) continue;
        std::int64_t trackEnd = 0;
        ReadTrack(ByteReader(body, length), ticked, tune.sysex, trackEnd);
        endTick = std::max(endTick, trackEnd);
        ++tracks;
    }
    if (tracks == 0) return std::nullopt;

    // Events of one tick keep their track order, so a tempo change in the first
    // track applies to the notes that start with it.
    std::stable_sort(ticked.begin(), ticked.end(),
                     [](const TickedEvent& a, const TickedEvent& b) { return a.tick < b.tick; });
    double usPerTick = smpteUsPerTick > 0 ? smpteUsPerTick : 500000.0 / division;
    double timeUs = 0;
    std::int64_t lastTick = 0;
    tune.events.reserve(ticked.size());
    for (const TickedEvent& t : ticked) {
        timeUs = std::min(kMaxTimeUs, timeUs + double(t.tick - lastTick) * usPerTick);
        lastTick = t.tick;
        if (t.tempo) {
            if (smpteUsPerTick == 0) usPerTick = double(t.tempo) / division;
            continue;
        }
        MidiEvent event = t.event;
        event.timeUs = std::llround(timeUs);
        tune.events.push_back(event);
    }
    timeUs = std::min(kMaxTimeUs, timeUs + double(endTick - lastTick) * usPerTick);
    tune.lengthUs = std::llround(timeUs);
    return tune;
}

} // namespace tess
