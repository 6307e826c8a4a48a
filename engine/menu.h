// Image buttons and the menu that routes touches to them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/event_dispatcher.h"
#include "engine/sprite.h"

namespace engine {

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
    // Calls the handler; the button and all its ancestors stay alive during the call.
    void activate();
    Sprite* normalImage() const { return normal_.get(); }
    Sprite* pressedImage() const { return pressedImage_.get(); }

  private:
    Ref<Sprite> normal_;
    Ref<Sprite> pressedImage_;
    Handler handler_;
    bool enabled_ = true;
    bool pressed_ = false;
};

// Holds buttons and takes the touches that land on a visible, enabled one. A button fires
// when a touch that began on it ends on it; touches that begin elsewhere pass through.
class Menu : public Layer {
  public:
    static Ref<Menu> create(std::vector<Ref<ImageButton>> buttons);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The button under a point in the parent's space, topmost first; null when none.
    ImageButton* buttonAt(Vec2 worldPoint) const;

  private:
    Ref<TouchListener> listener_;
    Ref<ImageButton> held_;  // the button the current touch began on
};

}  // namespace engine
