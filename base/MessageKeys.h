#pragma once

#include "base/NameList.h"

// The keys of the message catalogue, each spelled once. A key the catalogue
// lacks is shown as its own text rather than refused, so a misspelt key
// would pass unnoticed; naming them here lets the compiler catch the typo and
// lets a test walk every key in kAll against the catalogue. They sit in base
// because the puzzle files, the editors and the game all choose messages.
#define TESS_MESSAGE_KEYS(name)                                                                              \
    name(Save) name(Bgm) name(Replay) name(Guard) name(Bmp1) name(Bmp2) name(Blind) name(Connect) name(Font) \
        name(NotOpen) name(LoadErr) name(SaveErr) name(DealErr) name(ScratchDir) name(MediaPath) name(About) \
            name(Prop) name(SaveEdits) name(KeepErr) name(Unreadable)

namespace tess::msg {
TESS_NAMES(TESS_MESSAGE_KEYS)
} // namespace tess::msg
