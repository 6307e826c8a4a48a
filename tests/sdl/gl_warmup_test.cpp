// The graphics driver's warm-up: it starts only where SDL will draw with OpenGL on an X11
// display, and one that cannot reach its display ends with nothing left behind.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/gl_warmup.h"

namespace {

// An environment variable set or unset for the life of the object, then put back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        set(value);
    }
    ~ScopedVariable() { set(old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void set(const char* value) {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

// An SDL hint given for the life of the object (none: as if never given), then reset.
class ScopedHint {
  public:
    ScopedHint(const char* name, const char* value) : name_(name) {
        if (value) {
            SDL_SetHint(name, value);
        } else {
            SDL_ResetHint(name);
        }
    }
    ~ScopedHint() { SDL_ResetHint(name_); }
    ScopedHint(const ScopedHint&) = delete;
    ScopedHint& operator=(const ScopedHint&) = delete;

  private:
    const char* name_;
};

TEST(GlWarmup, StartsOnlyWhereSdlDrawsWithOpenGlOnX11) {
    // No X server answers there: a warm-up that starts finds no display and ends at once.
    const char* x11 = ":4242";
    struct Case {
        const char* what;
        const char* display;
        const char* wayland;
        const char* videoDriver;
        const char* renderDriver;
        const char* forceEgl;
        bool software;
        bool starts;
    };
    for (const Case& c : {
             Case{"an X11 display", x11, nullptr, nullptr, nullptr, nullptr, false, true},
             Case{"X11 and OpenGL asked for", x11, nullptr, "X11", "opengl", "0", false, true},
             Case{"no display", nullptr, nullptr, nullptr, nullptr, nullptr, false, false},
             Case{"an empty display", "", nullptr, nullptr, nullptr, nullptr, false, false},
             Case{"a Wayland session", x11, "wayland-0", nullptr, nullptr, nullptr, false, false},
             Case{"another video driver", x11, nullptr, "dummy", nullptr, nullptr, false, false},
             Case{"another renderer asked for", x11, nullptr, nullptr, "software", nullptr, false,
                  false},
             Case{"OpenGL through EGL", x11, nullptr, nullptr, nullptr, "1", false, false},
             Case{"the software renderer chosen", x11, nullptr, nullptr, nullptr, nullptr, true,
                  false},
         }) {
        const ScopedVariable display("DISPLAY", c.display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", c.wayland);
        const ScopedHint video(SDL_HINT_VIDEODRIVER, c.videoDriver);
        const ScopedHint render(SDL_HINT_RENDER_DRIVER, c.renderDriver);
        const ScopedHint egl(SDL_HINT_VIDEO_X11_FORCE_EGL, c.forceEgl);
        engine::GlWarmup warmup(c.software);
        EXPECT_EQ(warmup.started(), c.starts) << c.what;
        warmup.finish();
        EXPECT_FALSE(warmup.started()) << c.what;
        warmup.finish();  // a second call does nothing
    }
}

}  // namespace
