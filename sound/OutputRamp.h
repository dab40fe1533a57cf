#pragma once

#include <atomic>
#include <cstdint>

namespace tess {

// The fade of the sound switch, applied to the mixed output on the audio
// thread: the gain moves a step a frame between silence and full, so that
// switching off never cuts a wave mid-swing, which would be heard as a click.
// The switch itself may be thrown from any thread.
class OutputRamp {
  public:
    // Frames from silence to full: about 6 ms at 44.1 kHz.
    static constexpr int kRampFrames = 256;

    void setOn(bool on) { on_.store(on); }
    bool on() const { return on_.load(); }
    // Scales interleaved stereo frames in place.
    void apply(std::int16_t* interleaved, int frames);

  private:
    std::atomic<bool> on_ = true;
    int level_ = kRampFrames; // the audio thread's alone
};

} // namespace tess
