/*
 * Lists the bank and program pairs a tune's notes can ask the synthesiser for, sorted and without
 * duplicates. Without system-exclusive messages it plays the tune's channel messages through
 * twice, tracking the bank select on each channel and the preset fixed at each program change.
 * With them it falls back to a wider cross product of every bank and program a channel names.
 */
#include "sound/TunePresets.h"

#include <algorithm>
#include <array>
#include <set>

namespace tess {

namespace {

constexpr int kChannels = 16;
constexpr int kPercussionChannel = 9;
constexpr int kPercussionBank = 128;

int DefaultBank(int channel) {
    return channel == kPercussionChannel ? kPercussionBank : 0;
}

// Every pairing of the banks and programs each sounding channel names, the
// defaults included.
std::set<PresetPick> EveryPairing(const MidiTune& tune) {
    std::array<std::set<int>, kChannels> banks;
    std::array<std::set<int>, kChannels> programs;
    std::array<bool, kChannels> sounds{};
    for (const MidiEvent& e : tune.events) {
        // A system-exclusive event (0xF0) gets channel 0 here but matches no case below.
        const int channel = e.status & 0x0F;
        switch (e.status & 0xF0) {
        case 0x90:
            // A note-on with velocity 0 is a note-off and does not make the channel sound.
            sounds[channel] = sounds[channel] || e.data2 > 0;
            break;
        case 0xB0:
            if (e.data1 == 0) banks[channel].insert(e.data2 & 0x7F);
            break;
        case 0xC0:
            programs[channel].insert(e.data1 & 0x7F);
            break;
        }
    }
    std::set<PresetPick> picks;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!sounds[channel]) continue;
        banks[channel].insert({0, kPercussionBank});
        programs[channel].insert(0);
        for (int bank : banks[channel])
            for (int program : programs[channel])
                picks.insert({bank, program});
    }
    return picks;
}

} // namespace

std::vector<PresetPick> PresetPicks(const MidiTune& tune) {
    const bool sysex = std::any_of(tune.events.begin(), tune.events.end(),
                                   [](const MidiEvent& e) { return e.status == 0xF0; });
    std::set<PresetPick> picks;
    if (sysex) {
        picks = EveryPairing(tune);
    } else {
        std::array<int, kChannels> bank;
        std::array<PresetPick, kChannels> selected;
        for (int channel = 0; channel < kChannels; ++channel) {
            bank[channel] = DefaultBank(channel);
            selected[channel] = {bank[channel], 0};
        }
        // The second run starts from what the first left; every later run is
        // the same as the second.
        for (int run = 0; run < 2; ++run) {
            for (const MidiEvent& e : tune.events) {
                const int channel = e.status & 0x0F;
                switch (e.status & 0xF0) {
                case 0x90:
                    if (e.data2 > 0) picks.insert(selected[channel]);
                    break;
                case 0xB0:
                    if (e.data1 == 0 && channel != kPercussionChannel) bank[channel] = e.data2 & 0x7F;
                    break;
                case 0xC0:
                    // The bank is bound when the program changes, not when the note plays.
                    // Controller 0 set to 8 and then a note leaves channel 0 on {0, 0}; only a
                    // later program change to 5 gives {8, 5}.
                    selected[channel] = {bank[channel], e.data1 & 0x7F};
                    break;
                }
            }
        }
    }
    // Built from the set, so the vector is sorted by bank, then program.
    return {picks.begin(), picks.end()};
}

} // namespace tess
