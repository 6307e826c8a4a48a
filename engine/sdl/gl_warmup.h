// The graphics driver's libraries loaded on a thread of their own at start. Loading OpenGL's
// libraries and the driver under them is most of what opening a window with an OpenGL
// renderer costs, and it is work for one core: done beside the rest of the start, the
// renderer later finds them loaded.
#pragma once

#include <memory>

namespace engine {

class GlWarmup {
  public:
    // Starts loading on a thread of its own when SDL will draw with OpenGL on an X11
    // display: a connection of its own to the display, then the system's OpenGL library,
    // which is asked for the display's extensions so that it loads the display's driver.
    // Anywhere else (no display, Wayland, another video or render driver, EGL or another
    // OpenGL library asked for through SDL's hints or environment, `software`) it does
    // nothing, as it does when the display or the library cannot be opened.
    explicit GlWarmup(bool software);
    // As finish().
    ~GlWarmup();
    GlWarmup(const GlWarmup&) = delete;
    GlWarmup& operator=(const GlWarmup&) = delete;

    // Whether the loading was started (and not yet finished).
    bool started() const;

    // Waits for the loading to end and closes its display connection; the libraries stay.
    // Call it once the window's renderer exists, so that the driver is never unloaded in
    // between. Later calls do nothing.
    void finish();

  private:
    struct Loading;
    std::unique_ptr<Loading> loading_;
};

}  // namespace engine
