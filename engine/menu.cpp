/*
 * Turns touches and shortcut keys into button presses. A running menu has a touch listener
 * registered: a touch that begins on a button makes it the held one, moves switch its picture, and
 * an end on the same button calls its handler. Every step asks buttonAt(), which tries exact hits
 * in this menu first and then the widened area around the nearest picture in the whole scene.
 * Shortcuts take another route, a search of the scene tree from the topmost node down.
 */
#include "engine/menu.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

Ref<ImageButton> ImageButton::create(const std::string& normalFile, const std::string& pressedFile,
                                     Handler handler) {
    Ref<ImageButton> b(new ImageButton());
    b->setAnchorPoint({0.5f, 0.5f});
    b->normal_ = Sprite::create(normalFile);
    b->pressedImage_ = Sprite::create(pressedFile);
    b->handler_ = std::move(handler);
    // Both pictures get their bottom-left corner on the button's own, so swapping them does not
    // shift the image. Only the normal picture sets the size, so a larger pressed picture does not
    // widen the exact hit area.
    for (Sprite* s : {b->normal_.get(), b->pressedImage_.get()}) {
        s->setAnchorPoint({0, 0});
        s->setPosition(0, 0);
    }
    b->setContentSize(b->normal_->contentSize());
    b->addChild(b->normal_, -1);
    b->addChild(b->pressedImage_, -1);
    // Needs both sprites in place; it hides the pressed picture, which would otherwise show
    // together with the normal one.
    b->setPressed(false);
    return b;
}

void ImageButton::setPressed(bool pressed) {
    pressed_ = pressed;
    normal_->setVisible(!pressed);
    pressedImage_->setVisible(pressed);
}

Vec2 ImageButton::worldCentre() const {
    const Size size = contentSize();
    // The point is in the button's own space, where the content starts at (0, 0) whatever the
    // anchor: an 80 by 40 button maps (40, 20).
    return nodeToWorldTransform().apply({size.width / 2, size.height / 2});
}

void ImageButton::activate() {
    // The handler may remove the button's screen or dialog; everything up the tree stays
    // alive until it returns.
    std::vector<Ref<Node>> keep;
    for (Node* n = this; n; n = n->parent())
        keep.emplace_back(n);
    if (handler_)
        handler_(this);
}

bool ImageButton::focusable() const {
    // The menu has to be running because its touch listener is registered only between onEnter()
    // and onExit().
    const Node* menu = parent();
    return enabled_ && menu && menu->isRunning() && dynamic_cast<const Menu*>(menu) &&
           isVisibleInTree();
}

Ref<Menu> Menu::create(std::vector<Ref<ImageButton>> buttons) {
    Ref<Menu> m = makeInitialized<Menu>();
    for (auto& b : buttons)
        m->addChild(std::move(b));
    return m;
}

bool Menu::init() {
    Layer::init();
    listener_ = TouchListener::create();
    listener_->swallow = true;
    listener_->onBegan = [this](const Touch& t) {
        held_ = buttonAt(t.location);
        // Returning false leaves the touch unclaimed, so it can go on to other listeners.
        if (!held_)
            return false;
        held_->setPressed(true);
        return true;
    };
    listener_->onMoved = [this](const Touch& t) {
        // Sliding off shows the normal picture and sliding back the pressed one; held_ stays the
        // same, so the press can still complete.
        if (held_)
            held_->setPressed(buttonAt(t.location) == held_.get());
    };
    listener_->onEnded = [this](const Touch& t) {
        // Taken out of held_ before the handler runs: the handler may remove this menu, and
        // onExit() would then find a held button. The local Ref also keeps the button alive until
        // the end.
        Ref<ImageButton> button = std::move(held_);
        held_ = nullptr;
        if (!button)
            return;
        button->setPressed(false);
        // buttonAt() skips disabled and hidden buttons, so one switched off during the touch does
        // not fire.
        if (buttonAt(t.location) == button.get())
            button->activate();
    };
    listener_->onCancelled = [this](const Touch&) {
        if (held_)
            held_->setPressed(false);
        held_ = nullptr;
    };
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    if (Engine* e = engine())
        e->events.addTouchListener(listener_, this);
}

void Menu::onExit() {
    if (Engine* e = engine())
        e->events.removeTouchListener(listener_.get());
    // Leaving in mid-touch drops the press without firing, and the button does not come back
    // looking pressed when the menu is entered again.
    if (held_)
        held_->setPressed(false);
    held_ = nullptr;
    Layer::onExit();
}

namespace {

// How far a point lies from a rectangle; 0 inside it.
float distanceTo(const Rect& r, Vec2 p) {
    // At most one of the two differences is positive on each axis, and 0 wins when the point is
    // within the span. For a rectangle from (0, 0) to (10, 10) and the point (13, 14), dx is 3, dy
    // is 4 and the result 5.
    const float dx = std::max({r.minX() - p.x, 0.0f, p.x - r.maxX()});
    const float dy = std::max({r.minY() - p.y, 0.0f, p.y - r.maxY()});
    return std::hypot(dx, dy);
}

// The rectangle grown about its centre to at least `least` on each side.
Rect atLeast(const Rect& r, float least) {
    // A side already long enough keeps its length and place. With `least` 44, a 20 wide rectangle
    // at x 100 grows by 12 on both sides and spans 88 to 132.
    const float w = std::max(r.size.width, least), h = std::max(r.size.height, least);
    return {r.minX() - (w - r.size.width) / 2, r.minY() - (h - r.size.height) / 2, w, h};
}

ImageButton* pressable(Node* node) {
    auto* b = dynamic_cast<ImageButton*>(node);
    return b && b->isEnabled() && b->isVisibleInTree() ? b : nullptr;
}

// The button of a running menu under `node` whose picture lies nearest to `p` (design
// points), and how near; the topmost drawn wins a tie.
void nearestButton(Node& node, Vec2 p, ImageButton*& nearest, float& distance) {
    if (!node.isVisible())
        return;
    // Buttons count only as direct children of a running menu, but the walk goes through every
    // visible node, so other menus compete as well.
    const bool menu = dynamic_cast<Menu*>(&node) && node.isRunning();
    for (const Ref<Node>& child : node.children()) {
        ImageButton* b = menu ? pressable(child.get()) : nullptr;
        if (b) {
            const Size size = b->contentSize();
            const Rect picture =
                b->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
            const float d = distanceTo(picture, p);
            // Siblings come in drawing order, so `<=` lets the later one replace an equally near
            // one. `distance` means nothing until `nearest` is set.
            if (!nearest || d <= distance) {
                nearest = b;
                distance = d;
            }
        }
        nearestButton(*child, p, nearest, distance);
    }
}

}  // namespace

ImageButton* Menu::buttonAt(Vec2 worldPoint) const {
    // boundingBox() is in the menu's space, so the point is converted for the exact test; the
    // fallback below uses the world point as it came.
    const Vec2 p = convertToNodeSpace(worldPoint);
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        ImageButton* b = pressable(it->get());
        if (b && b->boundingBox().containsPoint(p))
            return b;
    }
    Engine* e = engine();
    const float least = e ? e->events.minTouchSize() : 0;
    Scene* scene = e ? e->director.runningScene() : nullptr;
    if (least <= 0 || !scene)
        return nullptr;
    // Around a picture, where no other button's picture on the screen is nearer; measured in
    // design points, whatever the menu's own scale.
    ImageButton* nearest = nullptr;
    float distance = 0;
    nearestButton(*scene, worldPoint, nearest, distance);
    // When the nearest button belongs to another menu this one gives up the touch, leaving it to
    // that menu's own listener.
    if (!nearest || nearest->parent() != this)
        return nullptr;
    const Size size = nearest->contentSize();
    const Rect picture =
        nearest->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    return atLeast(picture, least).containsPoint(worldPoint) ? nearest : nullptr;
}

namespace {

// Searches in reverse drawing order: children with z-order zero or more from the last back, then
// the node itself, then the children below zero. A hidden node ends the search of its whole
// subtree, so the button test need not check visibility.
ImageButton* topmostAnswering(Node& node, unsigned shortcut) {
    if (!node.isVisible())
        return nullptr;
    // Children with a z-order below zero are drawn before their parent, the rest after it;
    // the last drawn is the topmost.
    const auto& kids = node.children();
    auto firstOnTop = kids.begin();
    while (firstOnTop != kids.end() && (*firstOnTop)->zOrder() < 0)
        ++firstOnTop;
    for (auto it = kids.end(); it != firstOnTop;) {
        --it;
        if (ImageButton* found = topmostAnswering(**it, shortcut))
            return found;
    }
    if (auto* button = dynamic_cast<ImageButton*>(&node)) {
        // One shared bit is enough: a button set to Back | Confirm (3) answers to Confirm (2),
        // since 3 & 2 is 2. A button without a parent fails the cast, so isRunning() is not
        // reached.
        if ((button->shortcuts() & shortcut) != 0 && button->isEnabled() &&
            dynamic_cast<const Menu*>(button->parent()) && button->parent()->isRunning()) {
            return button;
        }
    }
    for (auto it = firstOnTop; it != kids.begin();) {
        --it;
        if (ImageButton* found = topmostAnswering(**it, shortcut))
            return found;
    }
    return nullptr;
}

}  // namespace

ImageButton* shortcutButton(Scene* scene, unsigned shortcut) {
    return scene ? topmostAnswering(*scene, shortcut) : nullptr;
}

}  // namespace engine
