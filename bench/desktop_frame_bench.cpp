// The desktop frame benchmark, engine side: the real game in a window (SDL picks the renderer
// named by SDL_RENDER_DRIVER), brought to the busiest real frames of the busiest level (24 by
// its recorded plan) and drawn through the engine. bench/bare_frame.cpp draws the same frames
// as a program written by hand straight on SDL; bench/desktop_bench.sh compares.
//
//   kirno_desktop_bench --pictures DIR
//       writes DIR/play.png (the busiest frame in play that shows a mirrored sprite) and
//       DIR/win.png (the win dialog over the field), as the engine draws them
//   kirno_desktop_bench --scene play|win --frames N
//       draws that frame N times; prints the wall milliseconds a frame
//   kirno_desktop_bench --decodes
//       plays the plan to the win; prints the decodes in play and in all
//   kirno_desktop_bench --compare A.png B.png
//       prints the share of pixels that differ by more than 24 in a channel
#include <SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/posix/posix_files.h"
#include "engine/renderer.h"
#include "engine/sdl/sdl_backend.h"
#include "state/layer_manager.h"
#include "tools/solve/solver.h"

namespace {

constexpr int kLevel = 24;
// The win dialog's stars and buttons have come in by then.
constexpr long kWinSettleFrames = 120;
constexpr long kFrameLimit = 3000;

enum class Which { Play, Win };

// Counts the pictures of a frame, and the mirrored ones among them.
struct PictureCount : engine::Renderer {
    void drawQuad(const engine::Quad& q) override {
        ++pictures;
        mirrored += q.world.a < 0;
    }
    size_t pictures = 0, mirrored = 0;
};

// Whether a dialog is open over the running screen.
bool dialogOpen() {
    return LayerManager::GetInsten()->currLayer != nullptr;
}

solve::Plan recordedPlan() {
    std::string text, error;
    std::map<int, solve::Plan> plans;
    if (!engine::readWholeFile(KIRNO_PLANS_FILE, text) ||
        !solve::ReadRecordedPlans(text, plans, error) || plans.count(kLevel) == 0) {
        std::fprintf(stderr, "kirno_desktop_bench: no recorded plan for level %d %s\n", kLevel,
                     error.c_str());
        std::exit(1);
    }
    return plans[kLevel];
}

// Queues the plan's touches due before the coming frame.
void queueTouches(const solve::Plan& plan, size_t& next) {
    const long frame = engine::director().frameCount();
    for (; next < plan.size() && plan[next].frame == frame; ++next) {
        const engine::Vec2 p{plan[next].x, plan[next].y};
        engine::events().queueTouch(engine::TouchPhase::Began, 0, p);
        engine::events().queueTouch(engine::TouchPhase::Ended, 0, p);
    }
}

// The number of the frame to stop after: for play, the frame before the win with the most
// pictures among those that show a mirrored one; for the win, a while after the dialog opens.
// Found by playing the plan without drawing anything but into a list.
long chooseFrame(engine::SdlBackend& backend, const solve::Plan& plan, Which which) {
    size_t next = 0, most = 0;
    long chosen = -1, opened = -1;
    while (engine::director().frameCount() < kFrameLimit) {
        queueTouches(plan, next);
        backend.engine().director.stepFrame();
        const long f = engine::director().frameCount() - 1;
        if (dialogOpen()) {
            opened = f;
            break;
        }
        PictureCount count;
        engine::director().draw(count);
        if (count.mirrored > 0 && count.pictures > most) {
            most = count.pictures;
            chosen = f;
        }
    }
    return which == Which::Play ? chosen : opened < 0 ? -1 : opened + kWinSettleFrames;
}

// The game launched in a window and stepped (without drawing) to the chosen frame.
struct Game {
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<engine::SdlBackend> backend;

    // Launches the game, in level 24 unless `inLevel` is false.
    bool start(bool inLevel = true) {
        app = NativeEntry();
        engine::SdlOptions options;
        options.resourceDirs = {KIRNO_LEVELS_DIR, KIRNO_BUILD_RESOURCES};
        options.audio = false;
        backend = std::make_unique<engine::SdlBackend>(options);
        if (!backend->ok() || !backend->launch(*app) || (inLevel && !StartLevel(kLevel))) {
            std::fprintf(stderr, "kirno_desktop_bench: %s\n", backend->error().c_str());
            return false;
        }
        return true;
    }
    ~Game() { backend.reset(); }

    bool reach(Which which) {
        const solve::Plan plan = recordedPlan();
        if (!start())
            return false;
        const long target = chooseFrame(*backend, plan, which);
        if (target < 0)
            return false;
        backend.reset();  // the same frames again, from the start
        if (!start())
            return false;
        size_t next = 0;
        while (engine::director().frameCount() <= target) {
            queueTouches(plan, next);
            backend->engine().director.stepFrame();
        }
        backend->redraw();
        return true;
    }
};

bool pictures(const std::string& dir) {
    for (Which which : {Which::Play, Which::Win}) {
        Game game;
        if (!game.reach(which) || !game.backend->saveScreenshot(
                                      dir + "/" + (which == Which::Play ? "play" : "win") + ".png"))
            return false;
    }
    return true;
}

// --- the loop measured ---

// Under callgrind only what runs inside this function is counted.
extern "C" __attribute__((noinline)) void kirno_bench_frames(engine::SdlBackend* backend,
                                                             int frames) {
    for (int i = 0; i < frames; ++i)
        backend->redraw();
}

int drawFrames(Which which, int frames) {
    Game game;
    if (!game.reach(which))
        return 1;
    for (int i = 0; i < 10; ++i)  // warm, outside what callgrind counts
        game.backend->redraw();
    const auto t0 = std::chrono::steady_clock::now();
    kirno_bench_frames(game.backend.get(), frames);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(game.backend->renderer()->sdlRenderer(), &info);
    std::printf("%s %.4f\n", info.name, ms / frames);
    return 0;
}

int decodes() {
    const solve::Plan plan = recordedPlan();
    Game game;
    if (!game.start())
        return 1;
    const long atStart = game.backend->renderer()->decodes();
    long inPlay = 0;
    size_t next = 0;
    while (engine::director().frameCount() < kFrameLimit) {
        const long before = game.backend->renderer()->decodes();
        queueTouches(plan, next);
        game.backend->step();
        if (dialogOpen())
            break;
        inPlay += game.backend->renderer()->decodes() - before;
    }
    game.backend->stepFrames(static_cast<int>(kWinSettleFrames));
    std::printf("%ld %ld %ld\n", atStart, inPlay, game.backend->renderer()->decodes());
    return dialogOpen() ? 0 : 1;
}

int compare(const char* a, const char* b) {
    int wa = 0, ha = 0, wb = 0, hb = 0, n = 0;
    stbi_uc* pa = stbi_load(a, &wa, &ha, &n, 4);
    stbi_uc* pb = stbi_load(b, &wb, &hb, &n, 4);
    if (!pa || !pb || wa != wb || ha != hb) {
        std::fprintf(stderr, "kirno_desktop_bench: cannot compare %s and %s\n", a, b);
        stbi_image_free(pa);
        stbi_image_free(pb);
        return 1;
    }
    const size_t pixels = static_cast<size_t>(wa) * static_cast<size_t>(ha);
    size_t differ = 0;
    for (size_t i = 0; i < pixels; ++i) {
        bool d = false;
        for (int c = 0; c < 3; ++c)
            d = d || std::abs(int(pa[i * 4 + c]) - int(pb[i * 4 + c])) > 24;
        differ += d;
    }
    std::printf("%.5f\n", static_cast<double>(differ) / static_cast<double>(pixels));
    stbi_image_free(pa);
    stbi_image_free(pb);
    return 0;
}

int usage(std::FILE* to, int status) {
    std::fprintf(to,
                 "usage: kirno_desktop_bench --pictures DIR | --scene play|win --frames N | "
                 "--decodes | --compare A.png B.png\n"
                 "  --pictures DIR      write level 24's frame in play and its win dialog to DIR,\n"
                 "                      as the engine draws them (play.png, win.png)\n"
                 "  --scene play|win    draw that frame N times and print the renderer and the\n"
                 "                      milliseconds a frame\n"
                 "  --decodes           print the pictures decoded at the start, during play and\n"
                 "                      in all\n"
                 "  --compare A B       print the share of pixels that differ between A and B\n"
                 "  --help              show this text\n");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogSink([](std::string_view) {});  // the game's log lines are not figures
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 2 && a[0] == "--pictures")
        return pictures(a[1]) ? 0 : 1;
    if (a.size() == 4 && a[0] == "--scene" && (a[1] == "play" || a[1] == "win") &&
        a[2] == "--frames") {
        return drawFrames(a[1] == "play" ? Which::Play : Which::Win,
                          std::max(1, std::atoi(a[3].c_str())));
    }
    if (a.size() == 1 && a[0] == "--decodes")
        return decodes();
    if (a.size() == 3 && a[0] == "--compare")
        return compare(a[1].c_str(), a[2].c_str());
    if (a.size() == 1 && a[0] == "--help")
        return usage(stdout, 0);
    return usage(stderr, 2);
}
