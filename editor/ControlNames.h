#pragma once

#include "base/NameList.h"

// The names of the tool windows' controls that the editors' commands set and
// read, each spelled once. The windows skip a control they do not have, so a
// misspelt name would only leave a control unchanged; with the names here the
// compiler catches the typo, and a test asks the real windows for every name
// listed in kAll.
#define TESS_FORM_MAKE_CONTROLS(name)                                                                        \
    name(LbPx) name(LbPy) name(CbPx1) name(CbPx2) name(CbPy1) name(CbPy2) name(CkView) name(CkJoint)         \
        name(CbBlind) name(CbConnect) name(CmbBack) name(LbBackMode) name(CmbBackMode) name(LbFC1)           \
            name(LbFC2) name(CmbBgm1) name(CbBgm1) name(CmbBgm2) name(CbBgm2) name(CmbWave) name(CkText)     \
                name(CbText) name(LbStatus)

#define TESS_FORM_TEXT_CONTROLS(name)                                                                        \
    name(CmbPos1) name(CmbPos2) name(CmbPattern) name(CkTrim) name(LbColor1) name(LbColor2)                  \
        name(LbColor2Title)

namespace tess::form_make {
TESS_NAMES(TESS_FORM_MAKE_CONTROLS)
} // namespace tess::form_make

namespace tess::form_text {
TESS_NAMES(TESS_FORM_TEXT_CONTROLS)
} // namespace tess::form_text
