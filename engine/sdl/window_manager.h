// Whether a window manager looks after a window: without one (a bare X server) a request for
// fullscreen goes unanswered, while SDL takes the window for screen-sized all the same.
#pragma once

#include <SDL_video.h>

namespace engine {

// False only when the window's display is known to have no window manager; true wherever
// that cannot be told (every platform but X11 has its own).
bool hasWindowManager(SDL_Window* window);

}  // namespace engine
