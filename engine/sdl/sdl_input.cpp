/*
 * Turns SDL's keys, controller buttons, pointer positions and finger ids into engine values. The
 * key and button functions are stateless lookups, and one key can get an answer from several of
 * them: Return has both an engine code and a shortcut. Both point functions scale to the view's
 * frame size before the view maps the result to design points. Only FingerIds keeps state, from a
 * finger's press to its release.
 */
#include "engine/sdl/sdl_input.h"

#include "engine/event_dispatcher.h"
#include "engine/menu.h"

namespace engine {
namespace {
// Function key n gets the code 300 + n, which puts F11 on the engine's code.
constexpr int kFunctionKeyBase = 300;
static_assert(kFunctionKeyBase + 11 == keys::F11);
}  // namespace

int engineKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_AC_BACK:
            return keys::Back;
        // Must be settled before the character test below, which would give Return its own code
        // 13, while the keypad's Enter would end as -1.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return keys::Enter;
        default:
            break;
    }
    // SDL numbers F1 to F12 in one run, so the distance from F1 gives the number: F5 lies 4 past
    // it and becomes 305.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return kFunctionKeyBase + (key - SDLK_F1 + 1);
    // Keys that produce a character are coded by that character, as the engine expects.
    if (key > 0 && key < 128)
        return key;
    return -1;
}

HostShortcut shortcutForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
        case SDLK_BACKSPACE:
            return {shortcut::Back};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {shortcut::Confirm, 0, true};
        case SDLK_SPACE:
            return {shortcut::Confirm, shortcut::Pause, true};
        case SDLK_p:
            return {shortcut::Pause};
        case SDLK_r:
            return {shortcut::Restart};
        default:
            return {};
    }
}

std::optional<Direction> directionForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return Direction::Left;
        case SDLK_RIGHT:
            return Direction::Right;
        case SDLK_UP:
            return Direction::Up;
        case SDLK_DOWN:
            return Direction::Down;
        default:
            return std::nullopt;
    }
}

ControllerPress controllerButton(SDL_GameControllerButton button) {
    // Each case fills at most one half of the result, the move or the press.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return {Direction::Left, {}};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return {Direction::Right, {}};
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return {Direction::Up, {}};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return {Direction::Down, {}};
        case SDL_CONTROLLER_BUTTON_A:
            return {std::nullopt, {shortcut::Confirm, 0, true}};
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            return {std::nullopt, {shortcut::Back}};
        case SDL_CONTROLLER_BUTTON_START:
            return {std::nullopt, {shortcut::Pause}};
        default:
            return {};
    }
}

Vec2 windowPointToDesign(Vec2 point, Size windowSize, const View& view) {
    const Size frame = view.frameSize();
    // With a frame 2560 wide over a window 1280 wide the factor is 2, so x = 100 becomes 200. A
    // window of zero size keeps factor 1 instead of dividing by zero.
    const float toPixelsX = windowSize.width > 0 ? frame.width / windowSize.width : 1.0f;
    const float toPixelsY = windowSize.height > 0 ? frame.height / windowSize.height : 1.0f;
    return view.windowToDesign({point.x * toPixelsX, point.y * toPixelsY});
}

Vec2 fingerToDesign(float fractionX, float fractionY, const View& view) {
    const Size frame = view.frameSize();
    return view.windowToDesign({fractionX * frame.width, fractionY * frame.height});
}

int FingerIds::press(SDL_FingerID finger) {
    // A repeated press keeps its id; a second slot would stay taken after release, which frees
    // only the first match.
    if (const int known = find(finger); known >= 0)
        return known;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!used_[static_cast<size_t>(i)]) {
            used_[static_cast<size_t>(i)] = true;
            fingers_[static_cast<size_t>(i)] = finger;
            return i + 1;
        }
    }
    return -1;
}

int FingerIds::find(SDL_FingerID finger) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        // Release leaves the old finger in its slot, so a match counts only while the slot is
        // used.
        if (used_[static_cast<size_t>(i)] && fingers_[static_cast<size_t>(i)] == finger) {
            return i + 1;
        }
    }
    return -1;
}

int FingerIds::release(SDL_FingerID finger) {
    const int id = find(finger);
    if (id > 0)
        used_[static_cast<size_t>(id - 1)] = false;
    return id;
}

}  // namespace engine
