// Image buttons and the menu that routes touches to them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/event_dispatcher.h"
#include "engine/sprite.h"

namespace engine {

// What a button stands for when a backend offers keys for buttons (a desktop's Escape, Enter,
// P, R, or the window losing focus). A button answers to any mix of them.
namespace shortcut {
constexpr unsigned Back = 1u << 0;     // leave the screen, close the dialog, or say no
constexpr unsigned Confirm = 1u << 1;  // the screen's or dialog's main button
constexpr unsigned Pause = 1u << 2;
constexpr unsigned Restart = 1u << 3;
}  // namespace shortcut

// A button with a normal and a pressed picture; shows the pressed one while held.
class ImageButton : public Node {
  public:
    using Handler = std::function<void(ImageButton* sender)>;
    // Centred on its position; its size is the normal picture's.
    static Ref<ImageButton> create(const std::string& normalFile, const std::string& pressedFile,
                                   Handler handler);

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    void setPressed(bool pressed);
    // The shortcuts (bits of `shortcut`) this button answers to; none by default.
    void setShortcuts(unsigned shortcuts) { shortcuts_ = shortcuts; }
    unsigned shortcuts() const { return shortcuts_; }
    // The button's centre in design points.
    Vec2 worldCentre() const;
    // Calls the handler; the button and all its ancestors stay alive during the call.
    void activate();
    // Enabled, shown, and in a menu that takes touches.
    bool focusable() const override;
    Sprite* normalImage() const { return normal_.get(); }
    Sprite* pressedImage() const { return pressedImage_.get(); }

  private:
    Ref<Sprite> normal_;
    Ref<Sprite> pressedImage_;
    Handler handler_;
    bool enabled_ = true;
    bool pressed_ = false;
    unsigned shortcuts_ = 0;
};

// Holds buttons and takes the touches that land on a visible, enabled one. A button fires
// when a touch that began on it ends on it; touches that begin elsewhere pass through. Where
// the dispatcher asks for a least touch size, a button drawn smaller also takes touches in the
// area of that size around its picture, where no other button's picture on the screen (in
// this menu or another) is nearer.
class Menu : public Layer {
  public:
    static Ref<Menu> create(std::vector<Ref<ImageButton>> buttons);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The button under a point in the parent's space, topmost first, or else the one whose
    // picture is the screen's nearest and whose touch area holds it; null when none.
    ImageButton* buttonAt(Vec2 worldPoint) const;

  private:
    Ref<TouchListener> listener_;
    Ref<ImageButton> held_;  // the button the current touch began on
};

// The topmost button in drawing order that answers to `shortcut` and that a touch could
// press: enabled, visible, in a menu of `scene` (the running one). Null when there is none, or
// no scene. Whether a touch at its centre reaches it (a dialog over it takes every touch) is
// for the touch to find.
ImageButton* shortcutButton(Scene* scene, unsigned shortcut);

}  // namespace engine
