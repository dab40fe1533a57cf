// Feeds arbitrary bytes to the MIDI file reader: it must refuse or read them
// without reading out of bounds, and what it reads must be in time order and
// within the tune.
#include "sound/MidiTune.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<tess::MidiTune> tune = tess::MidiTune::parse(file);
    if (!tune) return 0;
    std::int64_t last = 0;
    for (const tess::MidiEvent& e : tune->events) {
        if (e.timeUs < last || e.timeUs > tune->lengthUs) std::abort();
        if (e.sysexOffset + std::uint64_t(e.sysexLength) > tune->sysex.size()) std::abort();
        last = e.timeUs;
    }
    return 0;
}
