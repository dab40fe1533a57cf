#pragma once

#include <QLatin1String>
#include <array>

// The names of the tool windows' controls that the editors' commands set and
// read, each spelled once. The windows skip a control they do not have, so a
// misspelt name would only leave a control unchanged; with the names here the
// compiler catches the typo, and a test asks the real windows for every name
// listed in kUsed.
namespace tess::form_make {

inline constexpr QLatin1String LbPx{"LbPx"};
inline constexpr QLatin1String LbPy{"LbPy"};
inline constexpr QLatin1String CbPx1{"CbPx1"};
inline constexpr QLatin1String CbPx2{"CbPx2"};
inline constexpr QLatin1String CbPy1{"CbPy1"};
inline constexpr QLatin1String CbPy2{"CbPy2"};
inline constexpr QLatin1String CkView{"CkView"};
inline constexpr QLatin1String CkJoint{"CkJoint"};
inline constexpr QLatin1String CbBlind{"CbBlind"};
inline constexpr QLatin1String CbConnect{"CbConnect"};
inline constexpr QLatin1String CmbBack{"CmbBack"};
inline constexpr QLatin1String LbBackMode{"LbBackMode"};
inline constexpr QLatin1String CmbBackMode{"CmbBackMode"};
inline constexpr QLatin1String LbFC1{"LbFC1"};
inline constexpr QLatin1String LbFC2{"LbFC2"};
inline constexpr QLatin1String CmbBgm1{"CmbBgm1"};
inline constexpr QLatin1String CbBgm1{"CbBgm1"};
inline constexpr QLatin1String CmbBgm2{"CmbBgm2"};
inline constexpr QLatin1String CbBgm2{"CbBgm2"};
inline constexpr QLatin1String CmbWave{"CmbWave"};
inline constexpr QLatin1String CkText{"CkText"};
inline constexpr QLatin1String CbText{"CbText"};

inline constexpr std::array kUsed = {
    LbPx,       LbPy,        CbPx1, CbPx2, CbPy1,   CbPy2,  CkView,  CkJoint, CbBlind, CbConnect, CmbBack,
    LbBackMode, CmbBackMode, LbFC1, LbFC2, CmbBgm1, CbBgm1, CmbBgm2, CbBgm2,  CmbWave, CkText,    CbText};

} // namespace tess::form_make

namespace tess::form_text {

inline constexpr QLatin1String CmbPos1{"CmbPos1"};
inline constexpr QLatin1String CmbPos2{"CmbPos2"};
inline constexpr QLatin1String CmbPattern{"CmbPattern"};
inline constexpr QLatin1String CkTrim{"CkTrim"};
inline constexpr QLatin1String LbColor1{"LbColor1"};
inline constexpr QLatin1String LbColor2{"LbColor2"};
inline constexpr QLatin1String LbColor2Title{"LbColor2Title"};

inline constexpr std::array kUsed = {CmbPos1, CmbPos2, CmbPattern, CkTrim, LbColor1, LbColor2, LbColor2Title};

} // namespace tess::form_text
