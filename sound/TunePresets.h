#pragma once

#include "sound/MidiTune.h"

#include <compare>
#include <vector>

namespace tess {

// A preset as a channel asks the synthesiser for it when it plays a note: a
// bank and a program, bank 128 being the percussion bank.
struct PresetPick {
    int bank = 0;
    int program = 0;
    auto operator<=>(const PresetPick&) const = default;
};

// The presets a tune can sound on FluidSynth in its default (GS) bank select
// mode, sorted: on each channel that plays notes, the program it has selected
// (program 0 until it selects one) in the bank it had chosen by then with
// controller 0 (the low byte, controller 32, is ignored in that mode). Channel
// 10 plays the percussion bank and ignores bank select. A looping tune starts
// its next run with the programs its last run left behind, so these count
// too. A tune with system-exclusive messages may reset the channels or turn
// any of them into a percussion channel: there every channel counts the
// default banks, the percussion bank and every bank and program it names.
std::vector<PresetPick> PresetPicks(const MidiTune& tune);

} // namespace tess
