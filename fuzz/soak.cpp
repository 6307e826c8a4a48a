// kirno-soak: plays every level for a long time with random touches, in sessions of a few
// thousand frames through the whole game (dialogs included), and watches the memory.
//
// Half of the touches land on a piece of the play field, the rest anywhere on the screen,
// so pieces are set off, dialogs are answered and the game moves between screens. The live
// heap (with a sanitizer's allocator) and the resident size are sampled; the run fails when
// a finished session leaves the heap larger than the first one did, or a session grows it
// past a bound: memory that only grows is a fault even when every byte is freed at exit.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "actors/base_hit_player_npc.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "field/game_layer.h"
#include "tools/launch_options/launch_options.h"
#include "tools/sim/sim.h"

namespace {

constexpr long kSessionFrames = 3000;  // longer than any level's time allowance
constexpr int kTouchOneIn = 30;        // a touch in one frame out of this many, on average
constexpr double kMiB = 1024.0 * 1024.0;
// What a finished session may leave behind beyond the first one, and the most a session may
// hold while it runs.
constexpr double kLeftOverMiB = 0.25;
constexpr double kPeakMiB = 32;

struct Options {
    long frames = 1000000;
    double seconds = 3600;
    unsigned seed = 1;
};

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: kirno-soak [--frames N] [--seconds S] [--seed N]\n"
                 "  plays levels 1 to 24 for N frames in all (1000000), N/24 each, stopping a\n"
                 "  level early when its share of S seconds (3600) is used up\n"
                 "  --help  show this text\n");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        char* end = nullptr;
        const char* value = argv[++i];
        if (arg == "--frames") {
            o.frames = std::strtol(value, &end, 10);
        } else if (arg == "--seconds") {
            o.seconds = std::strtod(value, &end);
        } else if (arg == "--seed") {
            o.seed = static_cast<unsigned>(std::strtoul(value, &end, 10));
        } else {
            return false;
        }
        if (end == value || *end != '\0') {
            return false;
        }
    }
    return o.frames > 0 && o.seconds > 0;
}

double LiveHeapMiB() {
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMiB;
}

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / kMiB;
}

// The play field on the screen, or null.
GameLayer* RunningField() {
    if (engine::director().hasEnded()) {
        return nullptr;
    }
    engine::Scene* scene = engine::director().runningScene();
    if (!scene || scene->children().empty()) {
        return nullptr;
    }
    return dynamic_cast<GameLayer*>(scene->children().front().get());
}

struct LevelRun {
    long frames = 0;
    int sessions = 0, won = 0, lost = 0;
    double peakHeap = 0, peakResident = 0;
};

class Soak {
  public:
    explicit Soak(unsigned seed) : random_(seed) {}

    // Plays `level` for up to `frames` frames or `seconds` seconds.
    LevelRun Play(int level, long frames, double seconds) {
        LevelRun run;
        const auto start = std::chrono::steady_clock::now();
        auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        while (run.frames < frames && elapsed() < seconds) {
            PlaySession(level, std::min(kSessionFrames, frames - run.frames), run);
            const double left = LiveHeapMiB();
            mostLeft_ = std::max(mostLeft_, left);
            if (baseline_ < 0) {
                baseline_ = left;
            } else if (left > baseline_ + kLeftOverMiB) {
                std::printf(
                    "level %d: a finished session left %.2f MiB on the heap, the "
                    "first left %.2f MiB\n",
                    level, left, baseline_);
                failed_ = true;
            }
        }
        if (run.peakHeap > kPeakMiB) {
            std::printf("level %d: the heap reached %.1f MiB (bound %.0f MiB)\n", level,
                        run.peakHeap, kPeakMiB);
            failed_ = true;
        }
        std::printf(
            "level %2d: %7ld frames in %3d sessions (%d won, %d lost), %5.1f s, "
            "heap at most %.1f MiB, resident at most %.0f MiB\n",
            level, run.frames, run.sessions, run.won, run.lost, elapsed(), run.peakHeap,
            run.peakResident);
        std::fflush(stdout);
        return run;
    }

    bool Failed() const { return failed_; }
    // The heap after the first finished session, and the most any finished session left.
    double Baseline() const { return baseline_; }
    double MostLeft() const { return mostLeft_; }

  private:
    void PlaySession(int level, long frames, LevelRun& run) {
        sim::Options options;
        options.level = level;
        sim::Session session(options);
        ++run.sessions;
        std::string ended;
        for (long f = 0; f < frames; ++f) {
            if (Chance(kTouchOneIn)) {
                Touch(session);
            }
            session.Step();
            ++run.frames;
            if (ended.empty()) {
                ended = sim::CurrentDialog();
                run.won += ended == "GameWinLayer";
                run.lost += ended == "GameLoseLayer";
                if (ended != "GameWinLayer" && ended != "GameLoseLayer") {
                    ended.clear();
                }
            }
            if (f % 500 == 0) {
                run.peakHeap = std::max(run.peakHeap, LiveHeapMiB());
                run.peakResident = std::max(run.peakResident, ResidentMiB());
            }
        }
    }

    void Touch(sim::Session& session) {
        std::uniform_real_distribution<float> jitter(-20, 20);
        GameLayer* field = RunningField();
        if (field && !field->playerVec.empty() && Chance(2)) {
            std::uniform_int_distribution<size_t> pick(0, field->playerVec.size() - 1);
            const auto& piece = field->playerVec[pick(random_)];
            session.Backend().tap(piece->positionX() + jitter(random_),
                                  piece->positionY() + jitter(random_));
            return;
        }
        std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
        session.Backend().tap(x(random_), y(random_));
    }

    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }

    std::mt19937 random_;
    double baseline_ = -1;
    double mostLeft_ = 0;
    bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (argc == 2 && std::string(argv[1]) == "--help") {
        Usage(stdout);
        return 0;
    }
    if (!Parse(argc, argv, o)) {
        Usage(stderr);
        return 2;
    }
    const long perLevel = std::max(1L, o.frames / launch::kLevelCount);
    const double secondsPerLevel = o.seconds / launch::kLevelCount;
    Soak soak(o.seed);
    long total = 0;
    bool cut = false;
    for (int level = 1; level <= launch::kLevelCount; ++level) {
        const long played = soak.Play(level, perLevel, secondsPerLevel).frames;
        total += played;
        cut = cut || played < perLevel;
    }
    std::printf("%ld frames in all%s; heap after a session %.3f MiB, at most %.3f MiB: %s\n", total,
                cut ? " (some levels stopped at their time limit)" : "", soak.Baseline(),
                soak.MostLeft(), soak.Failed() ? "MEMORY FAULT" : "memory steady");
    return soak.Failed() ? 1 : 0;
}
