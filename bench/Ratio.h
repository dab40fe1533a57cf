#pragma once

#include <string>

namespace tess::bench {

// A performance target: the time of one benchmark against the time of another
// measured in the same run, at most `limit` times as long.
struct Target {
    Target(std::string name, std::string measured, std::string baseline, double limit);
};

} // namespace tess::bench
