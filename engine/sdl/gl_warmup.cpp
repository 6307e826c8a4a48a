#include "engine/sdl/gl_warmup.h"

#include <SDL.h>

#include <cstdlib>
#include <thread>

#if defined(KIRNO_HAVE_X11)
#include <X11/Xlib.h>
#include <dlfcn.h>
#endif

namespace engine {

#if defined(KIRNO_HAVE_X11)
namespace {

// The library SDL's X11 video driver loads for OpenGL when it is not told another.
constexpr const char* kGlLibrary = "libGL.so.1";

bool isSet(const char* value) {
    return value && *value;
}

// Whether SDL's hint (or the environment variable of its name) is unset or names `wanted`.
bool unsetOr(const char* hint, const char* wanted) {
    const char* value = SDL_GetHint(hint);
    return !isSet(value) || SDL_strcasecmp(value, wanted) == 0;
}

// Whether SDL will open its window on X11 and draw in it with its OpenGL renderer through
// GLX, loading the library loaded here.
bool drawsWithGlOnX11(bool software) {
    return !software && isSet(std::getenv("DISPLAY")) && !isSet(std::getenv("WAYLAND_DISPLAY")) &&
           unsetOr(SDL_HINT_VIDEODRIVER, "x11") && unsetOr(SDL_HINT_RENDER_DRIVER, "opengl") &&
           !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) &&
           !isSet(SDL_GetHint("SDL_VIDEO_GL_DRIVER")) && !isSet(std::getenv("SDL_OPENGL_LIBRARY"));
}

}  // namespace

struct GlWarmup::Loading {
    std::thread thread;
    Display* display = nullptr;  // written by the thread, read once it has been joined

    void run() {
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        // The library stays loaded for the life of the program, as SDL leaves its own.
        void* library = dlopen(kGlLibrary, RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return;
        using QueryExtensions = const char* (*)(Display*, int);
        const auto query =
            reinterpret_cast<QueryExtensions>(dlsym(library, "glXQueryExtensionsString"));
        if (query)
            query(display, DefaultScreen(display));
    }
};

GlWarmup::GlWarmup(bool software) {
    // Xlib's locks must be on before its first call, and SDL has made none yet; a library
    // without them gets no second connection.
    if (!drawsWithGlOnX11(software) || !XInitThreads())
        return;
    loading_ = std::make_unique<Loading>();
    loading_->thread = std::thread([l = loading_.get()] { l->run(); });
}

void GlWarmup::finish() {
    if (!loading_)
        return;
    loading_->thread.join();
    // The window's connection holds the driver now.
    if (loading_->display)
        XCloseDisplay(loading_->display);
    loading_.reset();
}
#else
struct GlWarmup::Loading {};

GlWarmup::GlWarmup(bool) {}

void GlWarmup::finish() {}
#endif

bool GlWarmup::started() const {
    return loading_ != nullptr;
}

GlWarmup::~GlWarmup() {
    finish();
}

}  // namespace engine
