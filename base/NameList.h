#pragma once

#include <QLatin1String>
#include <array>

// A list of names written once: the list is a macro that hands each name to
// the macro it is given. TESS_NAME_CONSTANT makes of each name a constant
// spelled as the name itself, so that the compiler catches a typo;
// TESS_NAME_ENTRY lists the constants in an array of them all, which the
// tests walk.
#define TESS_NAME_CONSTANT(name) inline constexpr QLatin1String name{#name};
#define TESS_NAME_ENTRY(name) name,
#define TESS_NAMES(list) list(TESS_NAME_CONSTANT) inline constexpr std::array kAll = {list(TESS_NAME_ENTRY)};
