#include "desktop/runner.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/application.h"
#include "engine/file_utils.h"
#include "engine/sdl/sdl_backend.h"
#include "tools/launch_options/recorded_plans.h"

namespace desktop {
namespace {

constexpr const char* kAppName = "kirno";
constexpr const char* kSaveFileName = "save.txt";
// The generated icon the window shows (the install puts the same picture in the icon theme).
constexpr const char* kWindowIcon = "icon256.png";

// Only a Linux desktop can be without a display; elsewhere SDL finds the platform's own.
bool haveDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
#else
    return true;
#endif
}

// Queues one planned input as touch or key events. A tap or a key is pressed and released within
// the same frame; a Down needs a later Up to end it. All touches use finger 0, so planned touches
// cannot overlap as separate fingers.
void deliver(engine::EventDispatcher& events, const PlannedInput& in) {
    using engine::TouchPhase;
    switch (in.kind) {
        case PlannedInput::Kind::Tap:
            events.queueTouch(TouchPhase::Began, 0, {in.x, in.y});
            events.queueTouch(TouchPhase::Ended, 0, {in.x, in.y});
            break;
        case PlannedInput::Kind::Down:
            events.queueTouch(TouchPhase::Began, 0, {in.x, in.y});
            break;
        case PlannedInput::Kind::Up:
            events.queueTouch(TouchPhase::Ended, 0, {in.x, in.y});
            break;
        case PlannedInput::Kind::Key:
            events.queueKey(in.key, true);
            events.queueKey(in.key, false);
            break;
    }
}

// The recorded plans from the plans file among the resources, or nothing: then, unless
// `quiet`, the reason is on stderr (a file that is there but cannot be read always says why).
std::optional<std::map<int, std::vector<PlannedInput>>> recordedPlans(
    const engine::FileUtils& files, bool quiet) {
    const std::string path = files.fullPathFor(kPlansFile);
    std::string text;
    if (path.empty() || !files.readPath(path, text)) {
        if (!quiet) {
            std::fprintf(stderr, "kirno: no %s among the resources, so there is no plan to show\n",
                         kPlansFile);
        }
        return std::nullopt;
    }
    std::map<int, std::vector<PlannedInput>> plans;
    std::string error;
    if (!launch::readRecordedPlans(text, plans, error)) {
        std::fprintf(stderr, "kirno: %s: %s\n", path.c_str(), error.c_str());
        return std::nullopt;
    }
    return plans;
}

// The recorded plan of `level`, or nothing (and the reason on stderr).
std::optional<std::vector<PlannedInput>> recordedPlan(const engine::FileUtils& files, int level) {
    const auto plans = recordedPlans(files, false);
    if (!plans)
        return std::nullopt;
    const auto plan = plans->find(level);
    if (plan == plans->end()) {
        std::fprintf(stderr, "kirno: %s has no plan for level %d\n",
                     files.fullPathFor(kPlansFile).c_str(), level);
        return std::nullopt;
    }
    return plan->second;
}

}  // namespace

std::vector<std::string> builtInResourceDirs() {
#if defined(__ANDROID__)
    // The package's assets: SDL's streams read them in place by their relative names.
    return {""};
#else
    // Tried in order, so a resources folder beside the program wins over the installed one: for
    // /opt/k/kirno, /opt/k/resources comes before /opt/k/../share/kirno/resources.
    std::vector<std::filesystem::path> candidates;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path dir(base);
        // SDL allocates the returned string and leaves it to the caller to free; dir already holds
        // a copy.
        SDL_free(base);
        candidates.push_back(dir / "resources");
        candidates.push_back(dir / ".." / "share" / kAppName / "resources");
    }
    for (const auto& dir : candidates) {
        std::error_code ec;
        // The error_code form makes a missing or unreadable folder count as "no" instead of
        // throwing.
        if (std::filesystem::is_directory(dir, ec)) {
            return {std::filesystem::weakly_canonical(dir, ec).string()};
        }
    }
    return {KIRNO_BUILD_RESOURCES};
#endif
}

int run(const Options& options, engine::Application& app, const LevelStarter& startLevel,
        const EditorOpener& openEditor, const PlansGiver& givePlans) {
    const bool screenshot = !options.screenshot.empty();
    if (!screenshot && !haveDisplay()) {
        std::fprintf(stderr,
                     "kirno: there is no display to open a window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\n"
                     "  To run it on a virtual display:   xvfb-run -a kirno [options]\n"
                     "  To draw a picture with no window: kirno --screenshot out.png "
                     "[--frames N]\n");
        return 1;
    }

    engine::SdlOptions sdl;
    sdl.resourceDirs = options.resourceDirs;
    for (auto& dir : builtInResourceDirs())
        sdl.resourceDirs.push_back(std::move(dir));
    sdl.storeFile = options.storeFile;
    // A demo's win is not the player's, so it goes to the save file only when one is named.
    const bool demo = options.demo > 0;
    if (sdl.storeFile.empty() && !screenshot && !demo) {
        sdl.storeFile = engine::userDataFile(kAppName, kSaveFileName);
        if (sdl.storeFile.empty()) {
            std::fprintf(stderr, "kirno: no folder for saved progress (%s); it lasts until exit\n",
                         SDL_GetError());
        }
    }
    sdl.windowless = screenshot;
    sdl.audio = !screenshot;
    sdl.letterbox = options.letterbox;
    // The demo's planned touches would land on the pause dialog.
    sdl.pauseOnFocusLoss = !demo;
    sdl.windowIcon = kWindowIcon;

    engine::SdlBackend backend(sdl);
    if (!backend.ok()) {
        std::fprintf(stderr, "kirno: %s\n", backend.error().c_str());
        return 1;
    }
    for (const auto& [key, value] : options.presets)
        backend.engine().store->setInt(key, value);
    // A demo is its level started by `startLevel`, which plays the recorded touches in the
    // game; the given ones come from here as in any run.
    if (demo && !recordedPlan(backend.engine().files, options.demo))
        return 1;
    const std::vector<PlannedInput>& inputs = options.inputs;
    const int level = demo ? options.demo : options.level;
    if (!backend.launch(app)) {
        std::fprintf(stderr, "kirno: %s\n", backend.error().c_str());
        return 1;
    }
    if (givePlans) {
        if (auto plans = recordedPlans(backend.engine().files, true))
            givePlans(*plans);
    }
    if (level > 0 && !(startLevel && startLevel(level))) {
        std::fprintf(stderr, "kirno: cannot start level %d\n", level);
        return 1;
    }
    if (std::string why; openEditor && !openEditor(why)) {
        std::fprintf(stderr, "kirno: cannot open the editor: %s\n", why.c_str());
        return 1;
    }
    engine::EventDispatcher& events = backend.engine().events;
    backend.beforeFrame = [&inputs, &events](long frame) {
        for (const PlannedInput& in : inputs) {
            if (in.frame == frame)
                deliver(events, in);
        }
    };

    if (screenshot) {
        const long frames = options.frames.value_or(1);
        for (long f = 0; f < frames && !backend.engine().director.hasEnded(); ++f) {
            backend.step();
            if (backend.quitRequested()) {
                std::fprintf(stderr, "kirno: stopped after %ld frames; no picture written\n",
                             f + 1);
                return 1;
            }
        }
        if (!backend.saveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "kirno: cannot write the picture \"%s\"\n",
                         options.screenshot.c_str());
            return 1;
        }
        return 0;
    }
    if (options.frames) {
        if (*options.frames == 0)
            return 0;
        backend.setFrameLimit(*options.frames);
    }
    backend.run();
    return 0;
}

}  // namespace desktop
