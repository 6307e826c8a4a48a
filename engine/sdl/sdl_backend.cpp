#include "engine/sdl/sdl_backend.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/file_store.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/posix/posix_files.h"
#include "engine/sdl/window_manager.h"
#include "engine/sdl/window_shape.h"
#include "engine/view.h"

namespace engine {
namespace {

// While nothing runs (stopped, in the background) the loop wakes this often to look at events.
constexpr int kIdleWaitMs = 100;

void applyContextAttributes(const ContextAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

// The save file, telling the backend's owner after every write (each single value, or each
// batch at its end).
class ReportingFileStore : public FileStore {
  public:
    ReportingFileStore(std::string path, std::function<void()> afterWrite)
        : FileStore(std::move(path), posixFiles()), afterWrite_(std::move(afterWrite)) {}

  protected:
    void commit() override {
        FileStore::commit();
        afterWrite_();
    }

  private:
    std::function<void()> afterWrite_;
};

// A picture's file decoded; no pixels when the file was missing, unreadable or no picture.
SdlBackend::IconPixels decodeIcon(const std::vector<std::uint8_t>& bytes) {
    SdlBackend::IconPixels icon;
    int channels = 0;
    if (!bytes.empty() && bytes.size() <= 0x7fffffff) {
        icon.rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &icon.width,
                                          &icon.height, &channels, 4);
    }
    return icon;
}

// Gives the window the decoded picture `name` as its icon, and frees its pixels. A missing or
// broken picture says so in the log and leaves the system's default icon.
void setWindowIcon(SDL_Window* window, const SdlBackend::IconPixels& pixels,
                   const std::string& name) {
    if (!pixels.rgba) {
        log("cannot decode the window icon \"%s\"", name.c_str());
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.rgba, pixels.width, pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    } else {
        log("cannot use the window icon \"%s\": %s", name.c_str(), SDL_GetError());
    }
    stbi_image_free(pixels.rgba);
}

}  // namespace

std::string userDataFile(const char* app, const char* file) {
    // An empty XDG_DATA_HOME means unset; SDL would take it for the root folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg)
        unsetenv("XDG_DATA_HOME");
    char* dir = SDL_GetPrefPath("", app);
    if (!dir)
        return {};
    std::string path = std::string(dir) + file;
    SDL_free(dir);
    return path;
}

SdlBackend::SdlBackend(const SdlOptions& options)
    : Backend(SDL_GetPerformanceFrequency()), options_(options) {
    if (options_.windowless) {
        // No display is needed: the dummy driver has no windows and we draw into a surface.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    // A click must not come back as a made-up finger too (touches that come back as mouse
    // events are told apart by their mouse id).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The graphics driver loads beside SDL's start and the first screen's build.
    if (!options_.windowless)
        glWarmup_ = std::make_unique<GlWarmup>(options_.softwareRenderer);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    sdlStarted_ = true;

    // The sound device opens after the first frame is on the screen (openSoundDevice): opening
    // it can take a tenth of a second, more on a machine without one.
    auto audio = std::make_unique<SdlAudio>(false);
    audio_ = audio.get();
    std::unique_ptr<KeyValueStore> store;
    if (options_.storeFile.empty()) {
        store = std::make_unique<MemoryStore>();
    } else if (options_.afterStoreWrite) {
        store = std::make_unique<ReportingFileStore>(options_.storeFile, options_.afterStoreWrite);
    } else {
        store = std::make_unique<FileStore>(options_.storeFile, posixFiles());
    }
    makeEngine(std::move(audio), std::move(store));
    engine_->files.setSource(options_.files ? *options_.files : sdlFiles_);
    audio_->setFiles(&engine_->files);
    for (const auto& dir : options_.resourceDirs)
        engine_->files.addSearchPath(dir);
    // The icon decodes on a decoding thread while the game starts. Its file is read here:
    // SDL's streams keep an error message per thread, which a thread not made by SDL would
    // leave behind.
    if (!options_.windowless && !options_.windowIcon.empty()) {
        icon_ = decoders_.run(
            [bytes = engine_->files.readBytes(options_.windowIcon)] { return decodeIcon(bytes); });
    }
    // Pictures are decoded as they are read, when the screen that shows them is built.
    renderer_ = std::make_unique<SdlRenderer>(engine_->files, decoders_);
    SdlRenderer* r = renderer_.get();
    engine_->textures.onRead = [r](const Texture& picture, const std::string& bytes) {
        r->decode(picture, bytes);
    };
    engine_->director.onViewSet = [this](View& view) {
        if (launching_)
            return;  // the window opens when the launch is over
        if (!window_ && !surface_) {
            if (!openWindow(view))
                return;
        } else if (window_) {
            SDL_SetWindowTitle(window_, view.title().c_str());
        }
        syncFrameSize();
    };
    ok_ = true;
}

SdlBackend::~SdlBackend() {
    if (icon_.valid())
        stbi_image_free(icon_.get().rgba);  // waits for the decoding to end
    if (engine_)
        engine_->textures.onRead = nullptr;
    renderer_.reset();  // the SDL textures go while their renderer still exists
    engine_.reset();
    if (sdlRenderer_)
        SDL_DestroyRenderer(sdlRenderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (surface_)
        SDL_FreeSurface(surface_);
    if (sdlStarted_)
        SDL_Quit();
}

bool SdlBackend::openWindow(const View& view) {
    const int w = std::max(1, static_cast<int>(std::lround(options_.windowSize.width)));
    const int h = std::max(1, static_cast<int>(std::lround(options_.windowSize.height)));
    if (options_.windowless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        applyContextAttributes(engine_->director.contextAttributes());
        // Hidden until its renderer exists: an OpenGL renderer makes SDL remake the window,
        // which a shown window would show as a flash of an empty window going and coming.
        window_ = SDL_CreateWindow(
            view.title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (window_ && !options_.softwareRenderer) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!sdlRenderer_)
                sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        }
        if (window_ && !sdlRenderer_) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (window_ && sdlRenderer_)
        SDL_ShowWindow(window_);
    if (glWarmup_)
        glWarmup_->finish();
    if (!sdlRenderer_) {
        error_ = std::string("cannot open a window to draw in: ") + SDL_GetError();
        log("%s", error_.c_str());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        if (window_)
            log("drawing with SDL's %s renderer%s", info.name,
                vsync_ ? ", in step with the display" : "");
    }
    renderer_->attach(sdlRenderer_, surface_ ? surface_->format->format
                                             : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN));
    return true;
}

bool SdlBackend::launch(Application& app) {
    if (!ok_)
        return false;
    // The first screen is built before the window and its renderer are made, which takes a
    // graphics driver a while: meanwhile the screen's pictures decode on their threads.
    launching_ = true;
    const bool launched = Backend::launch(app);
    launching_ = false;
    if (!launched) {
        if (error_.empty())
            error_ = "the application failed to start";
        return false;
    }
    const View* view = engine_->director.view();
    if (view && !window_ && !surface_ && !openWindow(*view))
        return false;
    if (!sdlRenderer_) {
        if (error_.empty())
            error_ = "the application set no view, so there is nothing to show";
        return false;
    }
    clock().reset(SDL_GetPerformanceCounter());
    shownScene_ = engine_->director.runningScene();
    windowShape_ = windowSize();
    syncFrameSize();
    dirty_ = true;
    return true;
}

Size SdlBackend::windowSize() const {
    int w = 0, h = 0;
    if (window_) {
        SDL_GetWindowSize(window_, &w, &h);
    } else if (surface_) {
        w = surface_->w;
        h = surface_->h;
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::syncFrameSize() {
    View* view = engine_->director.view();
    if (!view || !sdlRenderer_)
        return;
    if (options_.letterbox && view->fit() != ResolutionFit::Letterbox)
        view->setDesignResolution(view->designSize(), ResolutionFit::Letterbox);
    const Size pixels = renderer_->outputSize();
    if (pixels.width > 0 && pixels.height > 0 && !(view->frameSize() == pixels)) {
        view->setFrameSize(pixels);
        dirty_ = true;
    }
}

void SdlBackend::pollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
}

void SdlBackend::handleEvent(const SDL_Event& event) {
    const View* view = engine_->director.view();
    switch (event.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone with the device; the pictures are decoded again.
            if (renderer_)
                renderer_->forgetTextures();
            dirty_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
            dirty_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Touches come in as finger events; their mouse copies would touch twice.
            const bool fromTouch = event.type == SDL_MOUSEMOTION
                                       ? event.motion.which == SDL_TOUCH_MOUSEID
                                       : event.button.which == SDL_TOUCH_MOUSEID;
            if (fromTouch || !view)
                break;
            if (event.type == SDL_MOUSEMOTION) {
                if (!mouseDown_)
                    break;
                const Vec2 p{static_cast<float>(event.motion.x),
                             static_cast<float>(event.motion.y)};
                queueTouch(TouchPhase::Moved, 0, windowPointToDesign(p, windowSize(), *view));
                break;
            }
            if (event.button.button != SDL_BUTTON_LEFT)
                break;
            const Vec2 p{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            const Vec2 design = windowPointToDesign(p, windowSize(), *view);
            if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
                if (!guard_.admits(event.button.timestamp))
                    break;
                mouseDown_ = true;
                queueTouch(TouchPhase::Began, 0, design);
            } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
                mouseDown_ = false;
                guard_.released(event.button.timestamp);
                queueTouch(TouchPhase::Ended, 0, design);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!view)
                break;
            const SDL_TouchFingerEvent& f = event.tfinger;
            const Vec2 design = fingerToDesign(f.x, f.y, *view);
            if (event.type == SDL_FINGERDOWN) {
                // A finger kept out stays unknown, so its moves and release are dropped too.
                if (!guard_.admits(f.timestamp))
                    break;
                const int id = fingers_.press(f.fingerId);
                if (id > 0)
                    queueTouch(TouchPhase::Began, id, design);
            } else if (event.type == SDL_FINGERMOTION) {
                const int id = fingers_.find(f.fingerId);
                if (id > 0)
                    queueTouch(TouchPhase::Moved, id, design);
            } else {
                const int id = fingers_.release(f.fingerId);
                if (id > 0) {
                    guard_.released(f.timestamp);
                    queueTouch(TouchPhase::Ended, id, design);
                }
            }
            break;
        }
        default:
            break;
    }
}

void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            enterForeground();
            dirty_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            syncFrameSize();
            dirty_ = true;
            break;
        case SDL_WINDOWEVENT_RESIZED:
            keepWindowShape(event.data1, event.data2);
            break;
#if !defined(__ANDROID__)
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Play must not run on while the player is in another window: the button that
            // answers to Pause is pressed as a touch would press it. A touch held now would
            // never get its release. A phone's app only loses focus on its way to the
            // background, which stops the loop and does nothing else.
            cancelTouches();
            if (options_.pauseOnFocusLoss)
                engine_->events.queueShortcut(shortcut::Pause);
            break;
#endif
        case SDL_WINDOWEVENT_EXPOSED:
            dirty_ = true;
            break;
        default:
            break;
    }
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    if (key == SDLK_F11) {
        // The window's business, not the game's.
        if (event.type == SDL_KEYDOWN && !event.repeat)
            toggleFullscreen();
        return;
    }
    if (event.repeat)
        return;
    // A letter with Ctrl held reaches the game as its control character (Ctrl+Z as 26).
    const bool control = (event.keysym.mod & KMOD_CTRL) != 0 && key >= SDLK_a && key <= SDLK_z;
    const int code = control ? keys::ctrl(static_cast<char>(key)) : engineKeyCode(key);
    if (code >= 0)
        engine_->events.queueKey(code, event.type == SDL_KEYDOWN);
    // Besides reaching the game as a key, a host key presses the button it stands for.
    const HostShortcut press = shortcutForKey(key);
    if (event.type == SDL_KEYDOWN && press.shortcut != 0 && !touchHeld())
        engine_->events.queueShortcut(press.shortcut, press.otherwise);
}

bool SdlBackend::touchHeld() const {
    if (mouseDown_)
        return true;
    for (int id = 1; id <= FingerIds::kMaxFingers; ++id) {
        if (fingers_.isDown(id))
            return true;
    }
    return false;
}

void SdlBackend::frameDone() {
    // The new scene is made while the old one still exists, so a changed address always
    // means a new screen.
    const Scene* scene = engine_->director.runningScene();
    if (scene != shownScene_) {
        shownScene_ = scene;
        guard_.screenShown(SDL_GetTicks());
    }
}

void SdlBackend::keepWindowShape(int width, int height) {
    const Size now{static_cast<float>(width), static_cast<float>(height)};
    const Size before = windowShape_;
    windowShape_ = now;
    const View* view = engine_->director.view();
    const Uint32 flags = window_ ? SDL_GetWindowFlags(window_) : 0;
    if (!view || options_.letterbox || coveringScreen_ ||
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
        return;
    }
    // A window system that answers our size with the one it had wants that size: keep it
    // rather than ask again and again.
    if (now == refusedShape_)
        return;
    const Size shaped = keepShape(now, before, view->designSize());
    if (shaped == now)
        return;
    refusedShape_ = now;
    SDL_SetWindowSize(window_, static_cast<int>(shaped.width), static_cast<int>(shaped.height));
}

void SdlBackend::enterBackground() {
    if (background_)
        return;
    background_ = true;
    cancelTouches();
    engine_->enterBackground();
}

void SdlBackend::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    // The time away is not owed to the game.
    clock().reset(SDL_GetPerformanceCounter());
    engine_->enterForeground();
}

void SdlBackend::queueTouch(TouchPhase phase, int id, Vec2 design) {
    lastTouch_[static_cast<size_t>(id)] = design;
    engine_->events.queueTouch(phase, id, design);
}

void SdlBackend::cancelTouches() {
    // A touch held while the window goes away never gets its release.
    if (mouseDown_)
        queueTouch(TouchPhase::Cancelled, 0, lastTouch_[0]);
    mouseDown_ = false;
    for (int id = 1; id <= FingerIds::kMaxFingers; ++id) {
        if (fingers_.isDown(id)) {
            queueTouch(TouchPhase::Cancelled, id, lastTouch_[static_cast<size_t>(id)]);
        }
    }
    fingers_.clear();
}

void SdlBackend::toggleFullscreen() {
    if (!window_)
        return;
    dirty_ = true;
    if (coveringScreen_) {
        coveringScreen_ = false;
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    SDL_Rect screen{};
    if (!full && !hasWindowManager(window_) &&
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
        // Nobody would answer a fullscreen request, yet SDL would take the window for
        // screen-sized: the window covers the screen itself, which a bare X server allows.
        coveringScreen_ = true;
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        return;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // SDL may still take the window for screen-sized when it comes back; giving the size
    // again makes SDL's size (and with it the drawable) the window's real one.
    if (full && windowed_.w > 0 && windowed_.h > 0)
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
}

void SdlBackend::draw() {
    if (!sdlRenderer_)
        return;
    syncFrameSize();
    shown_.clear();
    engine_->director.draw(shown_);
    beginFrame();
    renderer_->drawFrame(shown_.quads());
}

void SdlBackend::present() {
    if (!sdlRenderer_)
        return;
    syncFrameSize();
    // Looking at the frame costs a walk over the tree; drawing it costs every pixel.
    next_.clear();
    engine_->director.draw(next_);
    if (!dirty_ && next_ == shown_)
        return;
    std::swap(shown_, next_);
    beginFrame();
    renderer_->drawFrame(shown_.quads());
    SDL_RenderPresent(sdlRenderer_);
    ++presented_;
    dirty_ = false;
    if (presented_ == 1) {
        if (window_)
            log("first frame on the screen");
        // The icon is sent to the window system once the picture is up: that is a quarter of
        // a megabyte through the display connection, and the renderer may have made the
        // window over again for itself.
        if (window_ && icon_.valid())
            setWindowIcon(window_, icon_.get(), options_.windowIcon);
        openSoundDevice();
    }
}

void SdlBackend::redraw() {
    dirty_ = true;
    present();
}

void SdlBackend::openSoundDevice() {
    if (options_.audio && !audio_->hasDevice())
        audio_->openDevice();
}

void SdlBackend::beginFrame() {
    const View* view = engine_->director.view();
    if (view) {
        renderer_->beginFrame(engine_->director.designSize(), view->designArea());
    } else {
        renderer_->beginFrame(engine_->director.designSize());
    }
}

bool SdlBackend::iterate() {
    lastFrames_ = 0;
    if (!ready())
        return false;
    pollInput();
    if (quitRequested())
        return false;
    lastFrames_ = runDueFrames(SDL_GetPerformanceCounter(), background_);
    if ((dirty_ || lastFrames_ > 0) && !background_ && !engine_->director.hasEnded())
        present();
    return !quitRequested();
}

void SdlBackend::run() {
    while (iterate()) {
        if (background_ || !engine_->director.isAnimating()) {
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
        } else if (lastFrames_ == 0) {
            // Nothing changes before the next game frame, so there is nothing to draw either.
            const std::uint64_t ticks = clock().ticksUntilNextFrame(SDL_GetPerformanceCounter());
            const std::uint64_t ms = ticks * 1000 / SDL_GetPerformanceFrequency();
            SDL_Delay(static_cast<Uint32>(std::clamp<std::uint64_t>(ms, 1, kIdleWaitMs)));
        }
    }
}

bool SdlBackend::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!sdlRenderer_)
        return false;
    draw();
    const Size out = renderer_->outputSize();
    width = static_cast<int>(out.width);
    height = static_cast<int>(out.height);
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                         width * 4) == 0;
    SDL_RenderPresent(sdlRenderer_);
    ++presented_;
    dirty_ = false;
    return ok;
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!readPixels(rgba, w, h)) {
        log("cannot read the picture back: %s", SDL_GetError());
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        log("cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
