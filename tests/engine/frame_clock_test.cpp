/*
 * Feeds engine::FrameClock made-up timestamps and checks how many game frames advance() reports as
 * due. Time is an absolute count of ticks in the unit given to the constructor, so the tests
 * depend on no real clock. Many expected counts rest on one rule: after reset() the first frame
 * falls due half a frame later, and the following ones a full frame apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/frame_clock.h"

using engine::FrameClock;

namespace {

constexpr std::uint64_t kTicksPerSecond = 1'000'000'000;  // nanoseconds, as on Linux

// The time of refresh `i` on a display refreshing `hz` times a second, with an optional
// jitter of up to `jitterMs` either way (a fixed pattern, so runs repeat).
std::uint64_t refreshTime(long i, double hz, double jitterMs = 0) {
    const double jitter = jitterMs * std::sin(static_cast<double>(i) * 2.3999632);
    return static_cast<std::uint64_t>(
        std::llround((static_cast<double>(i) / hz + jitter / 1000.0 + 1.0) * 1e9));
}

struct RateCase {
    const char* name;
    double hz;
    double jitterMs;
    int minPerRefresh, maxPerRefresh;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(DisplayRate, SixtyGameFramesASecondAndEvenlySpread) {
    const RateCase& c = GetParam();
    FrameClock clock(kTicksPerSecond);
    clock.reset(refreshTime(0, c.hz));
    const long refreshes = std::lround(10 * c.hz);
    long frames = 0;
    for (long i = 1; i <= refreshes; ++i) {
        const int n = clock.advance(refreshTime(i, c.hz, c.jitterMs));
        ASSERT_GE(n, c.minPerRefresh) << "refresh " << i;
        ASSERT_LE(n, c.maxPerRefresh) << "refresh " << i;
        frames += n;
    }
    EXPECT_NEAR(frames, 600, 1) << "10 seconds at " << c.hz << " Hz";
}

// At 24 Hz a refresh is worth 60 / 24 = 2.5 frames, so it gets 2 or 3. At 59.94 Hz the display
// runs slightly slow, so a refresh may owe a second frame. The 4 ms jitter stays within the
// half-frame margin of about 8.3 ms.
INSTANTIATE_TEST_SUITE_P(
    FrameClock, DisplayRate,
    ::testing::Values(RateCase{"hz144", 144, 0, 0, 1}, RateCase{"hz120", 120, 0, 0, 1},
                      RateCase{"hz75", 75, 0, 0, 1}, RateCase{"hz60", 60, 0, 1, 1},
                      // A 60 Hz display whose refreshes arrive up to 4 ms early or late still
                      // gets exactly one frame each.
                      RateCase{"hz60Jittery", 60, 4, 1, 1}, RateCase{"hz59_94", 59.94, 0, 1, 2},
                      RateCase{"hz30", 30, 0, 2, 2}, RateCase{"hz24", 24, 0, 2, 3}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FrameClock, LongStallRunsAtMostTheCapThenCarriesOn) {
    FrameClock clock(kTicksPerSecond, 60, 5);
    clock.reset(0);
    std::uint64_t t = 0;
    auto after = [&](double seconds) {
        t += static_cast<std::uint64_t>(std::llround(seconds * 1e9));
        return clock.advance(t);
    };
    EXPECT_EQ(after(1.0 / 60), 1);
    EXPECT_EQ(after(10.0), 5) << "a 10 s stall is skipped, not caught up";
    EXPECT_EQ(after(1.0 / 60), 1) << "and the next refresh is an ordinary one";
    EXPECT_EQ(after(3.0 / 60), 3) << "short hitches are caught up in full";
    EXPECT_EQ(after(100000.0), 5) << "even a huge gap runs only the cap";
    EXPECT_EQ(after(1.0 / 60), 1);
}

TEST(FrameClock, ResetForgetsTimeOwedAndBackwardTimeIsNoTime) {
    FrameClock clock(1000);  // milliseconds
    EXPECT_EQ(clock.advance(500), 0) << "the first call starts the clock";
    // If 400 became the new starting point, the 110 ms up to 510 would owe several frames instead
    // of one.
    EXPECT_EQ(clock.advance(400), 0) << "time going backwards";
    EXPECT_EQ(clock.advance(510), 1);
    clock.reset(5000);
    // A frame lasts about 16.7 ms, so 5 ms is short of half a frame and 10 ms is past it.
    EXPECT_EQ(clock.advance(5005), 0);
    EXPECT_EQ(clock.advance(5010), 1) << "half a frame after a reset the first frame is due";
}

TEST(FrameClock, TellsHowLongUntilTheNextFrame) {
    FrameClock clock(6000);  // 100 ticks a frame
    clock.reset(0);
    EXPECT_EQ(clock.ticksUntilNextFrame(0), 50u);
    EXPECT_EQ(clock.ticksUntilNextFrame(30), 20u);
    EXPECT_EQ(clock.advance(60), 1);
    // The first frame was due at tick 50 and the second is due at 150, which is 90 ticks after 60.
    // Past that time the answer is 0, not a wrapped unsigned number.
    EXPECT_EQ(clock.ticksUntilNextFrame(60), 90u);
    EXPECT_EQ(clock.ticksUntilNextFrame(1000), 0u);
}

TEST(FrameClock, ChangingTheRateKeepsCounting) {
    FrameClock clock(kTicksPerSecond, 60);
    clock.reset(0);
    // Half a second owes 30 frames; those above the cap must not leak into the count at the new
    // rate.
    EXPECT_EQ(clock.advance(kTicksPerSecond / 2), 5) << "capped";
    clock.setFramesPerSecond(30);
    long frames = 0;
    for (int i = 1; i <= 300; ++i)
        frames += clock.advance(kTicksPerSecond / 2 + i * kTicksPerSecond / 60);
    EXPECT_NEAR(frames, 150, 1) << "5 seconds at 30 frames a second";
}

}  // namespace
