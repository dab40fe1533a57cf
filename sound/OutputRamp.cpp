/*
 * Scales each stereo frame by level_/kRampFrames, moving level_ one step per frame toward full or
 * silence, and passes the buffer through untouched, or zeroes it, once the gain has settled.
 */
#include "sound/OutputRamp.h"

#include <algorithm>

namespace tess {

void OutputRamp::apply(std::int16_t* interleaved, int frames) {
    const bool on = on_.load();
    if (on && level_ == kRampFrames) return;
    if (!on && level_ == 0) {
        std::fill(interleaved, interleaved + 2 * frames, std::int16_t(0));
        return;
    }
    for (int i = 0; i < frames; ++i) {
        level_ = std::clamp(level_ + (on ? 1 : -1), 0, int(kRampFrames));
        for (int channel = 0; channel < 2; ++channel) {
            std::int16_t& sample = interleaved[2 * i + channel];
            // At level_ 128, a sample of 1000 becomes 1000 * 128 / 256 = 500.
            sample = std::int16_t(sample * level_ / kRampFrames);
        }
    }
}

} // namespace tess
