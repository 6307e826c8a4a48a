// A peak limiter for the summed sound of every channel: whatever plays together leaves at most
// the ceiling, and a mix that stays under it passes untouched.
#pragma once

namespace engine {

class PeakLimiter {
  public:
    // Just under full scale, so the device's own conversion never meets a clipped sample.
    static constexpr float kCeiling = 0.97f;
    // How long the gain takes to come most of the way back after a loud moment (a time
    // constant): long enough not to pump on every drum beat, short enough to be gone by the
    // next sound.
    static constexpr float kReleaseSeconds = 0.25f;

    // `channels` interleaved samples make one frame.
    PeakLimiter(int sampleRate, int channels);

    // Limits the frames in place. A frame that would pass the ceiling is turned down at once
    // (all channels alike, so the stereo image stays), and the gain then recovers smoothly.
    void process(float* samples, int frames);

    // The gain applied to the last frame (1 when nothing is being limited).
    float gain() const { return 1.0f - cut_; }

  private:
    int channels_;
    float release_;     // the share of the way back to 1 the gain goes each frame
    float cut_ = 0.0f;  // 1 minus the gain
};

}  // namespace engine
