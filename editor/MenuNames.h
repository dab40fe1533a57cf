#pragma once

#include "base/NameList.h"

// The puzzle menu's commands (MenuMain) and the names of its window's
// controls, each spelled once: the dispatcher does nothing with a command it
// does not know, so a misspelt one would be lost without a word. A test checks
// that every command the real window sends is listed in kAll and every
// control named here is in it.
#define TESS_MENU_COMMANDS(name) name(Init) name(Open) name(List) name(Sansyo) name(Run) name(Close)
#define TESS_FORM_MENU_CONTROLS(name) name(LstMenu) name(CbOpen) name(LbStatus) name(CbRun) name(CbClose)

namespace tess::menu_cmd {
TESS_NAMES(TESS_MENU_COMMANDS)
} // namespace tess::menu_cmd

namespace tess::form_menu {
TESS_NAMES(TESS_FORM_MENU_CONTROLS)
} // namespace tess::form_menu
