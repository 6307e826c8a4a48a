/*
 * Keeps a highlight on one of the nodes that can take a touch and draws a frame around it. The
 * candidates are gathered afresh from the running scene, or from its topmost modal node, on each
 * move and update, so nothing has to be registered. Moving picks a neighbour by list order or by
 * distance, while the update replaces a node that dropped out of the list. The last known centre
 * is kept alongside the node, so that a nearby replacement can be found after the node stops being
 * a target.
 */
#include "engine/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace engine {
namespace {

// Targets whose centres lie closer than this in height stand in one row of the screen order.
constexpr float kRowTolerance = 40;
constexpr float kFrameWidth = 5;
constexpr Color3 kFrameColour{255, 214, 0};

// The last modal node shown, in drawing order (the topmost), under `node`.
void findTopModal(Node& node, Node*& top) {
    if (!node.isVisible())
        return;
    const auto& kids = node.children();
    size_t i = 0;
    // Children with a negative z-order are drawn before their parent, so they are walked first;
    // this relies on children() being sorted by z-order. Each later hit overwrites `top`, which
    // leaves the one drawn last.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i)
        findTopModal(*kids[i], top);
    if (node.isModal() && node.isRunning())
        top = &node;
    for (; i < kids.size(); ++i)
        findTopModal(*kids[i], top);
}

void collect(Node& node, std::vector<Node*>& out) {
    // A hidden node takes its whole subtree out, even children that are visible themselves.
    if (!node.isVisible())
        return;
    if (node.focusable())
        out.push_back(&node);
    for (const Ref<Node>& kid : node.children())
        collect(*kid, out);
}

Vec2 centreOf(const Node& node) {
    const Rect box = Focus::worldBox(node);
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

}  // namespace

Focus::~Focus() = default;

Rect Focus::worldBox(const Node& node) {
    const Size size = node.contentSize();
    const Affine& world = node.nodeToWorldTransform();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    // All four corners are needed because a rotation can make a different one the extreme: a 100
    // by 20 node turned a quarter gives a box 20 wide and 100 high.
    for (const Vec2 corner :
         {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{0, size.height}, Vec2{size.width, size.height}}) {
        const Vec2 p = world.apply(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::vector<Node*> Focus::targets() const {
    std::vector<Node*> out;
    Scene* scene = engine_.director.runningScene();
    if (!scene)
        return out;
    Node* top = nullptr;
    findTopModal(*scene, top);
    // With a modal node up, only its own subtree counts, so the highlight cannot reach what lies
    // behind it.
    collect(top ? *top : *scene, out);
    // Rows from the top of the screen, each from the left.
    std::vector<std::pair<Vec2, Node*>> placed;
    placed.reserve(out.size());
    for (Node* n : out)
        placed.emplace_back(centreOf(*n), n);
    // Heights are sorted exactly first and grouped afterwards, because "closer than the tolerance"
    // is not a consistent ordering and must not be used as a sort's comparison.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
    for (size_t row = 0; row < placed.size();) {
        size_t end = row + 1;
        // A row is measured from its highest member, not from the previous one. Centres at 300,
        // 270 and 255 give a row of the first two (30 apart), while 255 starts a new row, being 45
        // below 300.
        while (end < placed.size() && placed[row].first.y - placed[end].first.y < kRowTolerance)
            ++end;
        std::stable_sort(placed.begin() + static_cast<long>(row),
                         placed.begin() + static_cast<long>(end),
                         [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
        row = end;
    }
    for (size_t i = 0; i < placed.size(); ++i)
        out[i] = placed[i].second;
    return out;
}

Node* Focus::firstChoice(const std::vector<Node*>& targets) const {
    // The screen's main button; else the first thing that is no way back or pause, which
    // have keys of their own.
    for (Node* n : targets) {
        if (const auto* b = dynamic_cast<const ImageButton*>(n);
            b && (b->shortcuts() & shortcut::Confirm)) {
            return n;
        }
    }
    for (Node* n : targets) {
        const auto* b = dynamic_cast<const ImageButton*>(n);
        // A target that is not an ImageButton has no shortcuts to check and qualifies at once.
        if (!b || !(b->shortcuts() & (shortcut::Back | shortcut::Pause)))
            return n;
    }
    return targets.empty() ? nullptr : targets.front();
}

void Focus::move(Direction direction) {
    const std::vector<Node*> all = targets();
    Node* now = current_.get();
    const auto at = std::find(all.begin(), all.end(), now);
    // The first press only reveals the highlight, or puts it back when its node is no longer a
    // target; it does not also take a step.
    if (!shown_ || at == all.end()) {
        shown_ = true;
        current_ = firstChoice(all);
        if (current_)
            lastCentre_ = centreOf(*current_);
        return;
    }
    const size_t index = static_cast<size_t>(at - all.begin());
    Node* next = now;
    // Both ends wrap round. Adding the size first keeps the unsigned index from going below zero:
    // from 0 of 4, Left gives (0 + 4 - 1) % 4 = 3.
    if (direction == Direction::Left) {
        next = all[(index + all.size() - 1) % all.size()];
    } else if (direction == Direction::Right) {
        next = all[(index + 1) % all.size()];
    } else {
        // The nearest target above (or below), a step aside counting double.
        const Vec2 from = centreOf(*now);
        const float sign = direction == Direction::Up ? 1.0f : -1.0f;
        float best = std::numeric_limits<float>::max();
        for (Node* n : all) {
            const Vec2 c = centreOf(*n);
            const float ahead = (c.y - from.y) * sign;
            // Skips the current node, those behind it and those less than 20 points ahead. When
            // nothing is left, `next` is still `now` and the highlight stays put.
            if (ahead < kRowTolerance / 2)
                continue;
            // A target 100 ahead and straight in line costs 100, and beats one 60 ahead but 30
            // aside, which costs 120.
            const float cost = ahead + 2 * std::fabs(c.x - from.x);
            if (cost < best) {
                best = cost;
                next = n;
            }
        }
    }
    current_ = next;
    lastCentre_ = centreOf(*next);
}

// Does not check that the node is a target; if it is not, the next update() moves the highlight
// on.
void Focus::restOn(Node* node) {
    if (!shown_ || !node)
        return;
    current_ = node;
    lastCentre_ = centreOf(*node);
}

void Focus::hide() {
    shown_ = false;
    current_ = nullptr;
}

Node* Focus::current() {
    return shown_ ? current_.get() : nullptr;
}

void Focus::update() {
    if (!shown_)
        return;
    const std::vector<Node*> all = targets();
    Node* now = current_.get();
    if (now && std::find(all.begin(), all.end(), now) != all.end()) {
        // Refreshed each time, so that a node that moves leaves its latest position behind for the
        // search below.
        lastCentre_ = centreOf(*now);
        return;
    }
    // A piece that was set off hands the highlight to the nearest target; a dialog that
    // opened or closed, or another screen, to the first choice there.
    const bool spent = now && now->isRunning() && !now->focusable();
    // Cleared only after `spent` is worked out, since letting go of the reference may free the
    // node. With no targets the highlight stays shown but rests on nothing, and a later update
    // gives it the first choice.
    current_ = nullptr;
    if (all.empty())
        return;
    if (!spent) {
        current_ = firstChoice(all);
    } else {
        float best = std::numeric_limits<float>::max();
        for (Node* n : all) {
            const Vec2 c = centreOf(*n);
            const float d = std::hypot(c.x - lastCentre_.x, c.y - lastCentre_.y);
            if (d < best) {
                best = d;
                current_ = n;
            }
        }
    }
    lastCentre_ = centreOf(*current_);
}

void Focus::draw(Renderer& renderer) const {
    const Node* node = current_.get();
    // The reference can outlive the node's time on screen, so a node that has left the running
    // scene gets no frame.
    if (!shown_ || !node || !node->isRunning())
        return;
    if (!bar_) {
        bar_ = Sprite::create();
        bar_->setColor(kFrameColour);
        bar_->setAnchorPoint({0, 0});
    }
    const Rect box = worldBox(*node);
    const float x = box.origin.x - kFrameWidth, y = box.origin.y - kFrameWidth;
    const float w = box.size.width + 2 * kFrameWidth, h = box.size.height + 2 * kFrameWidth;
    // The frame lies wholly outside the box: for a 50 by 20 box at (100, 100) it starts at (95,
    // 95) and measures 60 by 30, with the upper bar at y = 120.
    const Rect bars[] = {{x, y, w, kFrameWidth},
                         {x, y + h - kFrameWidth, w, kFrameWidth},
                         {x, y, kFrameWidth, h},
                         {x + w - kFrameWidth, y, kFrameWidth, h}};
    for (const Rect& r : bars) {
        bar_->setTextureRect({0, 0, r.size.width, r.size.height});
        bar_->setPosition(r.origin.x, r.origin.y);
        // The box is already in world coordinates, so no parent's transform is passed on. One
        // sprite serves for all four bars, resized and placed anew before each visit.
        bar_->visit(renderer, Affine{});
    }
}

}  // namespace engine
