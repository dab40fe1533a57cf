#pragma once

#include <cmath>
#include <cstdint>

namespace tess {

// The game's integer arithmetic: a real number becomes an integer by going to
// the nearest one with halves to the even neighbour, and an integer division
// rounds both operands that way first and then truncates toward zero. Every
// layout and pointer formula goes through these two helpers so that the
// results agree to the pixel wherever they are computed.
inline std::int64_t RoundHalfEven(double v) {
    double f = std::floor(v);
    const double d = v - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    return static_cast<std::int64_t>(f);
}

// a \ b. A zero divisor (a surface too small to give a cell one pixel) gives 0
// rather than a crash.
inline std::int64_t Idiv(double a, double b) {
    const std::int64_t ia = RoundHalfEven(a);
    const std::int64_t ib = RoundHalfEven(b);
    return ib == 0 ? 0 : ia / ib;
}

} // namespace tess
