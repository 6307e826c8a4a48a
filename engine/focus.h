// The highlight that keys and game controllers move over the things a touch can set off: the
// buttons of the running screen or of its topmost dialog, and whatever else says it is
// focusable (Node::focusable). Pressing the highlighted thing is a touch at its centre, so it
// does exactly what a finger there would do.
#pragma once

#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/sprite.h"

namespace engine {

class Engine;
class Renderer;

enum class Direction { Left, Right, Up, Down };

class Focus {
  public:
    explicit Focus(Engine& engine) : engine_(engine) {}
    ~Focus();
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;

    // Shows the highlight on the screen's first choice when it is hidden; otherwise moves it:
    // Left and Right to the previous and next target in screen order (rows from the top,
    // each from the left), Up and Down to the nearest target above or below.
    void move(Direction direction);
    // Hides the highlight (a pointer or finger was used).
    void hide();
    // Puts a shown highlight on `node` (a screen built again puts it back on its button).
    void restOn(Node* node);
    bool shown() const { return shown_; }
    // The highlighted node, or null when the highlight is hidden or has nothing to rest on.
    Node* current();
    // Keeps the highlight on something that can be touched: when its node stopped being a
    // target (a piece that was set off, a dialog that closed, another screen) it goes to the
    // nearest target, or to the screen's first choice. Called once per frame.
    void update();

    // Every target of the running scene in screen order.
    std::vector<Node*> targets() const;
    // A node's box in design points.
    static Rect worldBox(const Node& node);

    // Draws the highlight's frame around the highlighted node.
    void draw(Renderer& renderer) const;

  private:
    Node* firstChoice(const std::vector<Node*>& targets) const;

    Engine& engine_;
    bool shown_ = false;
    Ref<Node> current_;
    Vec2 lastCentre_;  // where the highlight was, to find the nearest target when it goes
    mutable Ref<Sprite> bar_;
};

}  // namespace engine
