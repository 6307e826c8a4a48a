// kirno in the browser: the SDL backend under the game, one iterate() per display refresh from
// the browser's main loop. The page (index.html) and the pre-run script (pre.js) set up the
// rest: the saves' IndexedDB folder is loaded before main() runs, and every write of the save
// file is copied back to it.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_delegate.h"
#include "editor/share_link.h"
#include "engine/director.h"
#include "engine/file_store.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sdl/sdl_backend.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "tools/launch_options/launch_options.h"
#include "web/editor_page.h"

namespace {

// pre.js mounts the browser's IndexedDB here.
constexpr const char* kSaveFile = "/save/save.txt";
constexpr const char* kResources = "/resources";
// How many iterate() times are kept for the page to read (about 17 s at 60 a second).
constexpr size_t kTimedPasses = 1024;

struct Game {
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<engine::SdlBackend> backend;
    launch::LaunchOptions options;
    std::array<float, kTimedPasses> passMs{};    // a ring of iterate() times in milliseconds
    std::array<int, kTimedPasses> passFrames{};  // and of the game frames each ran
    long passes = 0;
    bool ended = false;
    std::vector<std::uint8_t> pixels;  // the last picture read back for the page
    int pixelsWidth = 0;
    int pixelsHeight = 0;
};

Game* game = nullptr;
std::string shareError;  // why the last kirno_share_code() made no code

// The address's fragment, with its '#'; "" when it has none.
EM_JS(char*, pageFragment, (), { return stringToNewUTF8(location.hash); });

std::string fragment() {
    char* text = pageFragment();
    std::string value = text;
    std::free(text);
    return value;
}

// As the desktop program delivers its planned input: a tap is a touch and its release.
void deliver(engine::EventDispatcher& events, const launch::PlannedInput& in) {
    using engine::TouchPhase;
    using Kind = launch::PlannedInput::Kind;
    if (in.kind == Kind::Key) {
        events.queueKey(in.key, true);
        events.queueKey(in.key, false);
        return;
    }
    if (in.kind != Kind::Up)
        events.queueTouch(TouchPhase::Began, 0, {in.x, in.y});
    if (in.kind != Kind::Down)
        events.queueTouch(TouchPhase::Ended, 0, {in.x, in.y});
}

void fail(const std::string& why) {
    std::printf("kirno: %s\n", why.c_str());
    EM_ASM({ Module.kirnoFailed(UTF8ToString($0)); }, why.c_str());
}

void iterateOnce() {
    const engine::Director& director = game->backend->engine().director;
    const long framesBefore = director.frameCount();
    const double start = emscripten_get_now();
    const bool goOn = game->backend->iterate();
    const size_t slot = static_cast<size_t>(game->passes) % kTimedPasses;
    game->passMs[slot] = static_cast<float>(emscripten_get_now() - start);
    game->passFrames[slot] = static_cast<int>(director.frameCount() - framesBefore);
    if (++game->passes == 1)
        EM_ASM({ Module.kirnoFirstFrame(); });
    if (!goOn) {
        // The quit dialog's "yes" (or a frame limit): a page cannot close its tab, so it says
        // the game has ended and offers to start it again.
        game->ended = true;
        emscripten_cancel_main_loop();
        EM_ASM({ Module.kirnoEnded(); });
    }
}

// The sound's audio context, suspended while the page is hidden: SDL's mixer feeds it from
// the context's own clock, which goes on when the frames stop.
EM_JS(void, setSoundRunning, (bool running), {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (!context)
        return;
    var change = running ? context.resume() : context.suspend();
    var what = running ? 'resume' : 'pause';
    change.catch(
        function(error) { console.log('kirno: the sound cannot ' + what + ': ' + error); });
});

// A hidden tab runs no frames and plays no sound, as an app in the background does. A level
// in play is paused first, whether or not the window's blur came before: one pass hands that
// and SDL's queued window event to the game before the loop stops.
EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (game->ended)
        return EM_FALSE;
    if (event->hidden) {
        game->backend->lookAway();
        iterateOnce();
        emscripten_pause_main_loop();
        setSoundRunning(false);
    } else {
        setSoundRunning(true);
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

// The resources the levels need arrive after the first frame (the page loads them in the
// background). A level chosen before they are all there waits on the level select, and the
// page shows their progress; it starts once they have come.
struct Screens {
    int kind = 0;  // the screen made last: 0 title, 1 level select, 2 play field
    bool restLoaded = false;
    int waitingLevel = 0;  // the level chosen before the rest came, or 0
    bool editorPage = false;
};
Screens screens;

// Puts the router's screens through the wait above.
void watchScreens(SceneManager& router, bool restLoaded) {
    screens.restLoaded = restLoaded;
    router.makeScreen = [make = router.makeScreen](int kind) {
        if (kind == 2 && !screens.restLoaded) {
            screens.waitingLevel = DanLi::GetDanLi()->currGK + 1;
            std::printf("kirno: level %d waits for its files\n", screens.waitingLevel);
            EM_ASM({ Module.kirnoLevelWaits(); });
            kind = 1;
        }
        screens.kind = kind;
        return make(kind);
    };
}

// Whether the timing of pass `index` is still kept.
bool passKept(long index) {
    return game && index >= 0 && index < game->passes &&
           game->passes - index <= static_cast<long>(kTimedPasses);
}

}  // namespace

// For the page, its tests and its benchmark: the frames run so far, the timing of the last
// passes of the loop, and the current picture.
extern "C" {

EMSCRIPTEN_KEEPALIVE long kirno_frame_count() {
    return game ? game->backend->engine().director.frameCount() : 0;
}

EMSCRIPTEN_KEEPALIVE long kirno_pass_count() {
    return game ? game->passes : 0;
}

// The time of pass `index` (counted from the first) in milliseconds, or -1 when it is no longer
// kept.
EMSCRIPTEN_KEEPALIVE double kirno_pass_ms(long index) {
    return passKept(index) ? game->passMs[static_cast<size_t>(index) % kTimedPasses] : -1;
}

// The game frames pass `index` ran, or -1 when it is no longer kept.
EMSCRIPTEN_KEEPALIVE int kirno_pass_frames(long index) {
    return passKept(index) ? game->passFrames[static_cast<size_t>(index) % kTimedPasses] : -1;
}

// Draws the current state and keeps it as RGBA rows from the top; returns their address (0
// when it cannot). kirno_pixels_width() and kirno_pixels_height() give the size.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kirno_read_pixels() {
    if (!game || !game->backend->readPixels(game->pixels, game->pixelsWidth, game->pixelsHeight))
        return nullptr;
    return game->pixels.data();
}
EMSCRIPTEN_KEEPALIVE int kirno_pixels_width() {
    return game ? game->pixelsWidth : 0;
}
EMSCRIPTEN_KEEPALIVE int kirno_pixels_height() {
    return game ? game->pixelsHeight : 0;
}

// The share code of a level given as its two files' text, played with level `slot`'s time;
// "" when it cannot be shared, and kirno_share_error() then says why. The text lasts until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* kirno_share_code(int slot, const char* pieces, const char* tiles) {
    static std::string code;
    shareError.clear();
    code = share::EncodeLevel({slot, pieces, tiles}, shareError).value_or("");
    return code.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* kirno_share_error() {
    return shareError.c_str();
}

// The page has put the rest of the resources in place: a level that waited for them starts.
EMSCRIPTEN_KEEPALIVE void kirno_rest_loaded() {
    screens.restLoaded = true;
    if (game && screens.waitingLevel > 0 && !game->ended) {
        const int level = screens.waitingLevel;
        screens.waitingLevel = 0;
        game->app->EnterLevel(level);
    }
}

// What the game is doing, for the page's updates: 0 playing a level (or waiting for one to
// start), 1 at the title or the level select, a calm moment for loading a new version, 2 on an
// editor's page, which is never left without the player's word.
EMSCRIPTEN_KEEPALIVE int kirno_calm() {
    if (!game || game->ended)
        return 0;
    if (screens.editorPage)
        return 2;
    return screens.kind != 2 && screens.waitingLevel == 0 ? 1 : 0;
}

// The save file as another tab stored it (`theirs`) with the values this tab changed since
// `base` set over it (engine::mergeStoreText). The text lasts until the next call.
EMSCRIPTEN_KEEPALIVE const char* kirno_merge_save(const char* base, const char* mine,
                                                  const char* theirs) {
    static std::string merged;
    merged = engine::mergeStoreText(base, mine, theirs);
    return merged.c_str();
}

// The buttons a touch could press on the screen now, for the page's tests: each one's
// picture in design points (left, bottom, width, height) and whether it is held, as a JSON
// list. The text lasts until the next call.
EMSCRIPTEN_KEEPALIVE const char* kirno_buttons() {
    static std::string text;
    text = "[";
    const std::function<void(const engine::Node&, bool)> visit = [&](const engine::Node& node,
                                                                     bool inMenu) {
        if (!node.isRunning() || !node.isVisible())
            return;
        const auto* button = dynamic_cast<const engine::ImageButton*>(&node);
        if (button && inMenu && button->isEnabled()) {
            const engine::Size size = button->contentSize();
            const engine::Rect r =
                button->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
            if (text.size() > 1)
                text += ",";
            text += "[" + std::to_string(r.minX()) + "," + std::to_string(r.minY()) + "," +
                    std::to_string(r.size.width) + "," + std::to_string(r.size.height) + "," +
                    (button->isPressed() ? "true" : "false") + "]";
        }
        const bool menu = dynamic_cast<const engine::Menu*>(&node) != nullptr;
        for (const auto& child : node.children())
            visit(*child, menu);
    };
    if (game && game->backend) {
        if (const engine::Scene* scene = game->backend->engine().director.runningScene())
            visit(*scene, false);
    }
    text += "]";
    return text.c_str();
}

// The page covers the game (the phone held upright): a level in play pauses as it does when
// the window loses its focus.
EMSCRIPTEN_KEEPALIVE void kirno_look_away() {
    if (game && game->backend)
        game->backend->lookAway();
}

}  // extern "C"

int main(int argc, char** argv) {
    // Module.arguments, which the page takes from its address (?level=3).
    std::string error;
    launch::LaunchOptions options;
    if (!launch::parse({argv + 1, argv + argc}, {}, options, error)) {
        fail("bad start options: " + error);
        return 1;
    }
    // The log goes to the browser's console as plain lines, not as warnings.
    engine::setLogSink([](std::string_view line) {
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    });

    // A link that carries no valid level opens nothing: the page says why and offers the game.
    const share::PageRequest request = share::ParseFragment(fragment());
    if (request.kind == share::PageRequest::Kind::Refused) {
        std::printf("kirno: %s\n", request.error.c_str());
        EM_ASM({ Module.kirnoRefused(UTF8ToString($0)); }, request.error.c_str());
        return 0;
    }

    static Game instance;
    game = &instance;
    engine::SdlOptions sdl;
    sdl.resourceDirs = options.resourceDirs;
    sdl.resourceDirs.push_back(kResources);
    sdl.storeFile = options.storeFile.empty() ? kSaveFile : options.storeFile;
    game->options = options;
    sdl.afterStoreWrite = [] { EM_ASM({ Module.kirnoSaveWritten(); }); };
    // The design keeps its shape in a window of any shape, with bars beside or above it;
    // the page, not the game, decides the canvas' size.
    sdl.letterbox = true;
    // A fingertip's size (about 9 mm): the least touch area of every button.
    sdl.minTouchSize = 48;
    sdl.windowSize = {static_cast<float>(EM_ASM_INT({ return window.innerWidth; })),
                      static_cast<float>(EM_ASM_INT({ return window.innerHeight; }))};

    game->backend = std::make_unique<engine::SdlBackend>(sdl);
    if (!game->backend->ok()) {
        fail(game->backend->error());
        return 1;
    }
    for (const auto& [key, value] : options.presets)
        game->backend->engine().store->setInt(key, value);
    if (!options.locales.empty())
        game->backend->engine().platform.preferredLocales = options.locales;
    game->backend->engine().platform.languageChosen = [](const std::string& language) {
        EM_ASM({ Module.kirnoLanguage(UTF8ToString($0)); }, language.c_str());
    };
    game->app = NativeEntry();
    if (!game->backend->launch(*game->app)) {
        fail(game->backend->error());
        return 1;
    }
    watchScreens(*game->app->router(), EM_ASM_INT({ return Module.kirnoRestLoaded ? 1 : 0; }));
    // A shared level plays as an own level does: with the player's progress, which its win
    // leaves alone, and the buttons that lead to levels lead to the player's levels.
    web::AddOwnLevels(request);
    if (options.level > 0 && !StartLevel(options.level)) {
        fail("cannot start level " + std::to_string(options.level));
        return 1;
    }
    using Kind = share::PageRequest::Kind;
    if (request.kind == Kind::EditEmpty || request.kind == Kind::EditLevel ||
        request.kind == Kind::EditShared) {
        screens.editorPage = true;
        std::string why;
        if (!web::OpenEditor(request, why)) {
            fail("cannot open the editor: " + why);
            return 1;
        }
    }
    if (options.frames)
        game->backend->setFrameLimit(*options.frames);
    engine::EventDispatcher& events = game->backend->engine().events;
    game->backend->beforeFrame = [&events](long frame) {
        web::EditorBeforeFrame();
        for (const launch::PlannedInput& in : game->options.inputs) {
            if (in.frame == frame)
                deliver(events, in);
        }
    };
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    EM_ASM({ Module.kirnoStarted(); });
    emscripten_set_main_loop(iterateOnce, 0, EM_FALSE);
    return 0;
}
