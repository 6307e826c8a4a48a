/*
 * Reduces release and screen times to one moment, openFrom_, before which touches are refused.
 */
#include "engine/sdl/touch_guard.h"

#include <SDL_timer.h>

namespace engine {

void TouchGuard::released(Uint32 ms) {
    haveRelease_ = true;
    lastRelease_ = ms;
}

void TouchGuard::screenShown(Uint32 ms) {
    guarding_ = true;
    openFrom_ = ms;
    if (haveRelease_) {
        // A release at 1000 and a screen at 1050 give 1300; a screen at 1400 stays 1400.
        const Uint32 afterClick = lastRelease_ + kDoubleClickMs;
        if (SDL_TICKS_PASSED(afterClick, openFrom_))
            openFrom_ = afterClick;
    }
}

bool TouchGuard::admits(Uint32 ms) const {
    return !guarding_ || SDL_TICKS_PASSED(ms, openFrom_);
}

}  // namespace engine
