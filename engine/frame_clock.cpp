#include "engine/frame_clock.h"

#include <algorithm>

namespace engine {

FrameClock::FrameClock(std::uint64_t ticksPerSecond, int framesPerSecond, int maxCatchUp)
    : tps_(std::max<std::uint64_t>(ticksPerSecond, 1)),
      fps_(std::max(framesPerSecond, 1)),
      maxCatchUp_(std::max(maxCatchUp, 1)) {}

void FrameClock::reset(std::uint64_t now) {
    started_ = true;
    last_ = now;
    owed_ = tps_ / 2;
}

void FrameClock::setFramesPerSecond(int framesPerSecond) {
    const int fps = std::max(framesPerSecond, 1);
    if (fps == fps_)
        return;
    // Keep the same fraction of a frame owed.
    owed_ = owed_ * static_cast<std::uint64_t>(fps) / static_cast<std::uint64_t>(fps_);
    fps_ = fps;
}

int FrameClock::advance(std::uint64_t now) {
    if (!started_) {
        reset(now);
        return 0;
    }
    if (now > last_) {
        // Anything beyond a second per allowed frame is skipped anyway; clamping first keeps the
        // product below far from overflowing.
        const std::uint64_t limit = static_cast<std::uint64_t>(maxCatchUp_ + 1) * tps_;
        owed_ += std::min(now - last_, limit) * static_cast<std::uint64_t>(fps_);
        last_ = now;
    }
    std::uint64_t frames = owed_ / tps_;
    owed_ %= tps_;
    // The rest of a stall is dropped; the fraction left in owed_ keeps the frame phase.
    return static_cast<int>(std::min(frames, static_cast<std::uint64_t>(maxCatchUp_)));
}

std::uint64_t FrameClock::ticksUntilNextFrame(std::uint64_t now) const {
    if (!started_)
        return 0;
    const std::uint64_t elapsed = now > last_ ? now - last_ : 0;
    const std::uint64_t fps = static_cast<std::uint64_t>(fps_);
    const std::uint64_t need = tps_ - owed_;  // units still missing for the next frame
    const std::uint64_t ticks = (need + fps - 1) / fps;
    return ticks > elapsed ? ticks - elapsed : 0;
}

}  // namespace engine
