// Keeps the second click of a double-click (or a touch made before a new screen showed) from
// reaching the new screen: the button that opened it fires on the first release, and the
// second press would land on whatever the new screen has under the pointer.
#pragma once

#include <SDL_stdinc.h>

namespace engine {

// Times are SDL's milliseconds (event timestamps, SDL_GetTicks()).
class TouchGuard {
  public:
    // About the longest gap between the clicks of a double-click.
    static constexpr Uint32 kDoubleClickMs = 300;

    // A touch was released at `ms` (it may have pressed the button that opens a screen).
    void released(Uint32 ms);
    // A new screen showed at `ms`.
    void screenShown(Uint32 ms);
    // Whether a touch that began at `ms` may go to the screen: not when it began before the
    // newest screen showed, nor within kDoubleClickMs of the release before that screen.
    bool admits(Uint32 ms) const;

  private:
    bool haveRelease_ = false;
    Uint32 lastRelease_ = 0;
    bool guarding_ = false;
    Uint32 openFrom_ = 0;  // touches that begin from here on are admitted
};

}  // namespace engine
