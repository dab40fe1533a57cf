#pragma once

#include <QLatin1String>
#include <array>

// The puzzle menu's commands (MenuMain) and the names of its window's
// controls, each spelled once: the dispatcher does nothing with a command it
// does not know, so a misspelt one would be lost without a word. A test checks
// that every command the real window sends is listed in kAll and every
// control named here is in it.
namespace tess::menu_cmd {

inline constexpr QLatin1String Init{"Init"};
inline constexpr QLatin1String Open{"Open"};
inline constexpr QLatin1String List{"List"};
inline constexpr QLatin1String Sansyo{"Sansyo"};
inline constexpr QLatin1String Run{"Run"};
inline constexpr QLatin1String Close{"Close"};

inline constexpr std::array kAll = {Init, Open, List, Sansyo, Run, Close};

} // namespace tess::menu_cmd

namespace tess::form_menu {

inline constexpr QLatin1String LstMenu{"LstMenu"};
inline constexpr QLatin1String CbOpen{"CbOpen"};
inline constexpr QLatin1String LbStatus{"LbStatus"};
inline constexpr QLatin1String CbRun{"CbRun"};
inline constexpr QLatin1String CbClose{"CbClose"};

inline constexpr std::array kAll = {LstMenu, CbOpen, LbStatus, CbRun, CbClose};

} // namespace tess::form_menu
