#pragma once

#include "base/NameList.h"

// The commands of the puzzle editor (MakeMain) and of the message editor
// (TextMain), each spelled once: a dispatcher does nothing with a command it
// does not know, so a misspelt one would be lost without a word. The windows'
// own tables of controls send their commands by these constants too; a test
// checks that every command a window sends is one listed in kAll. Undo and
// Redo are the editor window's own keys for its steps back and forward.
#define TESS_MAKE_COMMANDS(name)                                                                             \
    name(Init) name(Start) name(Open) name(Close) name(Run) name(Px1) name(Px2) name(Py1) name(Py2)          \
        name(PxPyChange) name(PxPyPut) name(View) name(Joint) name(Blind) name(Connect) name(BlindConnect)   \
            name(Back) name(BackMode) name(FC1) name(FC2) name(Blind1) name(Blind2) name(BlindNo) name(Bgm1) \
                name(Bgm2) name(Wave) name(BgmPlay1) name(BgmPlay2) name(TextFlg) name(Text) name(New)       \
                    name(Save) name(Save2) name(Tab) name(Undo) name(Redo)

#define TESS_TEXT_COMMANDS(name)                                                                             \
    name(Init) name(Start) name(Open) name(Close) name(Make) name(Text) name(Pos1) name(Pos2) name(Pattern)  \
        name(Trim) name(Font) name(C1) name(C2)

namespace tess::make_cmd {
TESS_NAMES(TESS_MAKE_COMMANDS)
} // namespace tess::make_cmd

namespace tess::text_cmd {
TESS_NAMES(TESS_TEXT_COMMANDS)
} // namespace tess::text_cmd
