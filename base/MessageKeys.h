#pragma once

#include <QLatin1String>
#include <array>

// The keys of the message catalogue, each spelled once. A key the catalogue
// lacks is shown as its own text rather than refused, so a misspelt key
// would pass unnoticed; naming them here lets the compiler catch the typo and
// lets a test walk every key against the catalogue. They sit in base because
// the puzzle files, the editors and the game all choose messages.
namespace tess::msg {

inline constexpr QLatin1String Save{"Save"};
inline constexpr QLatin1String Bgm{"Bgm"};
inline constexpr QLatin1String Replay{"Replay"};
inline constexpr QLatin1String Guard{"Guard"};
inline constexpr QLatin1String Bmp1{"Bmp1"};
inline constexpr QLatin1String Bmp2{"Bmp2"};
inline constexpr QLatin1String Blind{"Blind"};
inline constexpr QLatin1String Connect{"Connect"};
inline constexpr QLatin1String Font{"Font"};
inline constexpr QLatin1String NotOpen{"NotOpen"};
inline constexpr QLatin1String LoadErr{"LoadErr"};
inline constexpr QLatin1String SaveErr{"SaveErr"};
inline constexpr QLatin1String DealErr{"DealErr"};
inline constexpr QLatin1String ScratchDir{"ScratchDir"};
inline constexpr QLatin1String MediaPath{"MediaPath"};
inline constexpr QLatin1String About{"About"};
inline constexpr QLatin1String Prop{"Prop"};
inline constexpr QLatin1String SaveEdits{"SaveEdits"};

inline constexpr std::array kAll = {Save,    Bgm,        Replay,    Guard,   Bmp1,    Bmp2,
                                    Blind,   Connect,    Font,      NotOpen, LoadErr, SaveErr,
                                    DealErr, ScratchDir, MediaPath, About,   Prop,    SaveEdits};

} // namespace tess::msg
