// The fixed-step game clock: turns wall-clock time into a whole number of game frames.
#pragma once

#include <cstdint>

namespace engine {

// Game frames advance at a fixed rate whatever the display's refresh rate. Time is counted in
// integer ticks (exactly, with no drift over long runs); frame boundaries sit half a frame away
// from the moment the clock was reset, so on a display refreshing at the game's rate the
// jitter of each refresh never makes a frame run twice or not at all. After a stall (a
// debugger, a slow disk, a dragged window) at most `maxCatchUp` frames run and the rest of the
// lost time is skipped.
class FrameClock {
  public:
    // `ticksPerSecond` is the resolution of the times given to advance().
    explicit FrameClock(std::uint64_t ticksPerSecond, int framesPerSecond = 60, int maxCatchUp = 5);

    // Starts counting from `now`, forgetting any time owed (at start and after a pause).
    void reset(std::uint64_t now);
    // Changes the rate; time already owed is kept.
    void setFramesPerSecond(int framesPerSecond);
    int framesPerSecond() const { return fps_; }
    int maxCatchUp() const { return maxCatchUp_; }

    // The number of frames to run now (0 to maxCatchUp). A time before the last one counts as
    // no time passing. The first call after construction behaves as reset(now).
    int advance(std::uint64_t now);
    // Ticks from `now` until the next frame is due (0 when one is due already).
    std::uint64_t ticksUntilNextFrame(std::uint64_t now) const;

  private:
    std::uint64_t tps_;
    int fps_;
    int maxCatchUp_;
    bool started_ = false;
    std::uint64_t last_ = 0;
    // Time owed, in units of 1/(tps_ * fps_) second: one frame is tps_ units.
    std::uint64_t owed_ = 0;
};

}  // namespace engine
