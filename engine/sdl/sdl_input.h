// Input translation from SDL's units to the engine's: key codes, window points, finger ids.
#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_touch.h>

#include <array>
#include <optional>

#include "engine/focus.h"
#include "engine/geometry.h"
#include "engine/view.h"

namespace engine {

// The engine key code for an SDL key, or -1 for keys the engine has no code for. Printable
// keys keep their character code; F1..F12 become 301..312.
int engineKeyCode(SDL_Keycode key);

// The buttons a host key presses besides reaching the game as a key (bits of
// engine::shortcut): `shortcut`, or when no button answers to it, `otherwise`.
// With `select` set the key presses the thing under the keys' highlight instead while the
// highlight is shown.
struct HostShortcut {
    unsigned shortcut = 0;
    unsigned otherwise = 0;
    bool select = false;
};
// Escape, Backspace and the phone's Back key go back; Enter confirms; Space confirms, or
// pauses where nothing asks to be confirmed; P pauses; R restarts. Enter and Space press the
// highlighted thing while the highlight is shown. Other keys press nothing.
HostShortcut shortcutForKey(SDL_Keycode key);
// The arrow keys move the highlight.
std::optional<Direction> directionForKey(SDL_Keycode key);

// What a game controller's button does: the pad moves the highlight, A presses the
// highlighted thing (or the main button), B and Back go back, Start pauses.
struct ControllerPress {
    std::optional<Direction> move;
    HostShortcut press;
};
ControllerPress controllerButton(SDL_GameControllerButton button);

// A point in window coordinates (SDL's mouse units, which on a high-DPI display are not
// pixels) over a window of `windowSize` such units, to a design point. The view's frame size
// is the drawable size in pixels.
Vec2 windowPointToDesign(Vec2 point, Size windowSize, const View& view);

// A finger position given as a fraction (0..1) of the window, to a design point.
Vec2 fingerToDesign(float fractionX, float fractionY, const View& view);

// Gives each finger that is down a small touch id (1 and up; 0 is the mouse) for as long as
// it stays down, so touch ids stay small and are reused.
class FingerIds {
  public:
    static constexpr int kMaxFingers = 10;
    // The id of a finger that just went down, or -1 when all slots are taken.
    int press(SDL_FingerID finger);
    // The id of a finger that is down, or -1 when it is unknown.
    int find(SDL_FingerID finger) const;
    // Frees the finger's id; returns it (or -1).
    int release(SDL_FingerID finger);
    // Whether the id belongs to a finger that is down.
    bool isDown(int id) const {
        return id >= 1 && id <= kMaxFingers && used_[static_cast<size_t>(id - 1)];
    }
    void clear() { used_.fill(false); }

  private:
    std::array<SDL_FingerID, kMaxFingers> fingers_{};
    std::array<bool, kMaxFingers> used_{};
};

}  // namespace engine
