#pragma once

#include <QLatin1String>
#include <array>

// The commands of the puzzle editor (MakeMain) and of the message editor
// (TextMain), each spelled once: a dispatcher does nothing with a command it
// does not know, so a misspelt one would be lost without a word. The windows'
// own tables of controls send their commands by name too; a test checks that
// every command a window sends is one listed here in kAll.
namespace tess::make_cmd {

inline constexpr QLatin1String Init{"Init"};
inline constexpr QLatin1String Start{"Start"};
inline constexpr QLatin1String Open{"Open"};
inline constexpr QLatin1String Close{"Close"};
inline constexpr QLatin1String Run{"Run"};
inline constexpr QLatin1String Px1{"Px1"};
inline constexpr QLatin1String Px2{"Px2"};
inline constexpr QLatin1String Py1{"Py1"};
inline constexpr QLatin1String Py2{"Py2"};
inline constexpr QLatin1String PxPyChange{"PxPyChange"};
inline constexpr QLatin1String PxPyPut{"PxPyPut"};
inline constexpr QLatin1String View{"View"};
inline constexpr QLatin1String Joint{"Joint"};
inline constexpr QLatin1String Blind{"Blind"};
inline constexpr QLatin1String Connect{"Connect"};
inline constexpr QLatin1String BlindConnect{"BlindConnect"};
inline constexpr QLatin1String Back{"Back"};
inline constexpr QLatin1String BackMode{"BackMode"};
inline constexpr QLatin1String FC1{"FC1"};
inline constexpr QLatin1String FC2{"FC2"};
inline constexpr QLatin1String Blind1{"Blind1"};
inline constexpr QLatin1String Blind2{"Blind2"};
inline constexpr QLatin1String BlindNo{"BlindNo"};
inline constexpr QLatin1String Bgm1{"Bgm1"};
inline constexpr QLatin1String Bgm2{"Bgm2"};
inline constexpr QLatin1String Wave{"Wave"};
inline constexpr QLatin1String BgmPlay1{"BgmPlay1"};
inline constexpr QLatin1String BgmPlay2{"BgmPlay2"};
inline constexpr QLatin1String TextFlg{"TextFlg"};
inline constexpr QLatin1String Text{"Text"};
inline constexpr QLatin1String New{"New"};
inline constexpr QLatin1String Save{"Save"};
inline constexpr QLatin1String Save2{"Save2"};
inline constexpr QLatin1String Tab{"Tab"};
// The editor window's own keys for its steps back and forward.
inline constexpr QLatin1String Undo{"Undo"};
inline constexpr QLatin1String Redo{"Redo"};

inline constexpr std::array kAll = {
    Init,  Start, Open,     Close,        Run,     Px1,      Px2, Py1,  Py2,    PxPyChange, PxPyPut, View,
    Joint, Blind, Connect,  BlindConnect, Back,    BackMode, FC1, FC2,  Blind1, Blind2,     BlindNo, Bgm1,
    Bgm2,  Wave,  BgmPlay1, BgmPlay2,     TextFlg, Text,     New, Save, Save2,  Tab,        Undo,    Redo};

} // namespace tess::make_cmd

namespace tess::text_cmd {

inline constexpr QLatin1String Init{"Init"};
inline constexpr QLatin1String Start{"Start"};
inline constexpr QLatin1String Open{"Open"};
inline constexpr QLatin1String Close{"Close"};
inline constexpr QLatin1String Make{"Make"};
inline constexpr QLatin1String Text{"Text"};
inline constexpr QLatin1String Pos1{"Pos1"};
inline constexpr QLatin1String Pos2{"Pos2"};
inline constexpr QLatin1String Pattern{"Pattern"};
inline constexpr QLatin1String Trim{"Trim"};
inline constexpr QLatin1String Font{"Font"};
inline constexpr QLatin1String C1{"C1"};
inline constexpr QLatin1String C2{"C2"};

inline constexpr std::array kAll = {Init, Start,   Open, Close, Make, Text, Pos1,
                                    Pos2, Pattern, Trim, Font,  C1,   C2};

} // namespace tess::text_cmd
