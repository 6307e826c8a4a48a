#include "engine/sdl/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      release_(1.0f -
               std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void PeakLimiter::process(float* samples, int frames) {
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<long>(f) * channels_;
        float peak = 0.0f;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::abs(frame[c]));
        // The gain's distance below 1 shrinks by a fixed share each frame; within a millionth
        // of 1 the gain is 1.
        cut_ = cut_ < 1e-6f ? 0.0f : cut_ * (1.0f - release_);
        if (peak * (1.0f - cut_) > kCeiling)
            cut_ = 1.0f - kCeiling / peak;
        if (cut_ > 0.0f) {
            const float gain = 1.0f - cut_;
            for (int c = 0; c < channels_; ++c)
                frame[c] *= gain;
        }
    }
}

}  // namespace engine
