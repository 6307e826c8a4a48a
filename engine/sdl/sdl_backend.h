// The SDL backend: a window (or an off-screen picture), input, sound and saves on disk,
// driving the engine at a fixed 60 frames per second.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/recorded_frame.h"
#include "engine/sdl/gl_warmup.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_files.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/touch_guard.h"
#include "engine/sdl/window_icon.h"
#include "engine/sdl/worker_pool.h"

namespace engine {

class Application;

struct SdlOptions {
    // Resource folders, searched in this order.
    std::vector<std::string> resourceDirs;
    // The save file (a FileStore); empty keeps the values in memory only.
    std::string storeFile;
    // Draw into a picture with the software renderer instead of a window; SDL runs with its
    // dummy video driver, so no display is needed.
    bool windowless = false;
    // The window's size in window units at start, or the picture's size in pixels.
    Size windowSize{1280, 720};
    // Use SDL's software renderer even when an accelerated one exists.
    bool softwareRenderer = false;
    // Open a sound device; without one the game is silent.
    bool audio = true;
    // Called after every write of the save file, to copy it to lasting storage where the
    // file system is not (the browser's); unset or without a save file it is never called.
    std::function<void()> afterStoreWrite;
    // A picture among the resources to show as the window's icon; empty keeps the system's.
    std::string windowIcon;
    // Where pictures, sounds and levels are read from; null reads them through SDL's streams
    // (SdlFileSource). It must outlive the backend.
    const FileSource* files = nullptr;
    // Show the whole design area at one scale, centred with black bars, and let the window
    // take any shape. Otherwise the view's own fit applies (the game stretches), and a window
    // resized by hand is brought back to the design area's shape.
    bool letterbox = false;
    // The least width and height of a button's touch area in window units (a page's CSS
    // pixels), made into design points as the window's size changes; 0 keeps every touch
    // area to its picture.
    float minTouchSize = 0;
    // Press the pause button when the window loses focus; a replay of planned touches that
    // the pause dialog would catch leaves it off.
    bool pauseOnFocusLoss = true;
    // Open the window full screen (at the desktop's size), as a phone's app is: there SDL
    // turns on immersive mode only for a window made full screen.
    bool fullscreen = false;
    // The screen orientations the window allows, as SDL_HINT_ORIENTATIONS lists them (set
    // before the window opens); empty leaves SDL's choice, which on a phone is every
    // orientation for a resizable window.
    std::string orientations;
};

// The save file's path in the user's data folder for the application `app` (which SDL
// creates when missing), or "" when there is none.
std::string userDataFile(const char* app, const char* file);

class SdlBackend final : public Backend {
  public:
    // Starts SDL and makes the engine. Check ok() before using it.
    explicit SdlBackend(const SdlOptions& options);
    // Releases the engine (scenes, sounds) before the renderer, the window and SDL.
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when SDL or the off-screen picture could not be set up; error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    SdlAudio& audio() { return *audio_; }
    // The window, or null before the application sets its view and in windowless mode.
    SDL_Window* window() const { return window_; }
    // The renderer: it decodes pictures from the start and draws once the window (or the
    // picture) exists.
    const SdlRenderer* renderer() const { return renderer_.get(); }
    // Whether presenting waits for the display's refresh.
    bool hasVsync() const { return vsync_; }

    // Runs the application's launch; the window opens after it, with the view it set (a
    // view set later opens it then). False when the launch fails, sets no view or no window
    // could be opened (error() says why).
    bool launch(Application& app) override;

    // One pass of the main loop, written so that a browser can call it once per display
    // refresh: handles pending input and window events, runs the game frames that are due
    // (none while the application is stopped), then draws and presents when the picture
    // changed. False once the loop is over: window closed, application ended or frame limit
    // reached.
    bool iterate();
    // Calls iterate() until the loop is over, sleeping whenever no game frame is due.
    void run();

    // Backend::step() runs exactly one game frame whatever the clock says, then draws and
    // presents when the picture changed: for tests and pictures. SIGTERM and SIGINT end the
    // loop as the window's closing does: SDL turns them into a quit event, seen by the next
    // iterate() or step().

    // Frames drawn and presented so far; a frame that looks like the one on the screen is
    // neither.
    long presentedFrames() const { return presented_; }
    // Draws the scene as it is now and presents it, whether it changed or not (no game frame
    // runs): what one drawn frame costs, for the benchmarks.
    void redraw();

    bool inBackground() const { return background_; }
    // What the window losing its focus does: held touches are cancelled and, unless
    // pauseOnFocusLoss is off, the button answering to Pause is pressed in the next frame's
    // input. For a host that learns of it in other ways (a page hidden or covered).
    void lookAway();

    // Draws the current state and reads it back as RGBA rows from the top.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    // Draws the current state into a PNG file.
    bool saveScreenshot(const std::string& path);

    // Window size in window units (what mouse positions are given in).
    Size windowSize() const;

  private:
    bool ready() const override { return ok_ && sdlRenderer_; }
    void pollInput() override;
    void frameDone() override;
    void present() override;
    bool openWindow(const View& view);
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    // Game controllers: plugged in and out at any time, their buttons and left stick.
    void handleController(const SDL_Event& event);
    void startControllers();
    // What a host key or a controller button presses (see HostShortcut).
    void pressShortcut(const HostShortcut& press);
    void navigate(Direction direction);
    bool touchHeld() const;
    void keepWindowShape(int width, int height);
    void draw();
    // Starts the renderer's frame over the view's design area.
    void beginFrame();
    void openSoundDevice();
    void syncFrameSize();
    void enterBackground();
    void enterForeground();
    void queueTouch(TouchPhase phase, int id, Vec2 design);
    void cancelTouches();
    void toggleFullscreen();
    // The window on the whole screen or back; asked for before the window opens, it opens so.
    void setFullscreen(bool on);
    bool isFullscreen() const;

    SdlOptions options_;
    SdlFileSource sdlFiles_;
    // Made first, so that its threads exist before the graphics driver starts loading.
    WorkerPool decoders_{WorkerPool::defaultThreads()};
    bool ok_ = false;
    bool sdlStarted_ = false;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the picture drawn into in windowless mode
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;  // decodes from the start, draws once attached
    std::future<IconPixels> icon_;           // the window's icon, until the first frame
    std::unique_ptr<GlWarmup> glWarmup_;     // the graphics driver loading, until the window opens
    SdlAudio* audio_ = nullptr;              // owned by the engine
    FingerIds fingers_;
    std::vector<SDL_GameController*> controllers_;  // open, by plugging order
    bool controllersStarted_ = false;
    // Per stick axis (x, y): the way it was last pushed past the threshold (-1, 0 or 1); it
    // moves the highlight once per push.
    std::array<int, 2> stickPushed_{};
    std::array<Vec2, FingerIds::kMaxFingers + 1> lastTouch_{};  // by touch id; 0 is the mouse
    TouchGuard guard_;
    const Scene* shownScene_ = nullptr;  // only compared, never used: the screen last seen
    Size windowShape_;                   // the window's size when last resized
    Size refusedShape_;                  // a size the window system kept against our reshape
    SDL_Rect windowed_{};                // the window's place and size before fullscreen
    bool coveringScreen_ = false;        // fullscreen made by hand, with no window manager to ask
    bool openFullscreen_ = false;        // fullscreen asked for before the window opened
    bool vsync_ = false;
    bool launching_ = false;
    bool mouseDown_ = false;
    bool background_ = false;
    bool dirty_ = true;    // the screen must be drawn again whatever the scene looks like
    RecordedFrame shown_;  // what the screen shows
    RecordedFrame next_;   // the frame being looked at
    long presented_ = 0;
    int lastFrames_ = 0;  // game frames run by the last iterate()
};

}  // namespace engine
