/*
 * Keeps the scene tree: each node holds its children sorted by z-order, and drawing walks that
 * list from back to front. Adding to a running node enters the child, and removing a running one
 * makes it leave before it is detached. Transforms are worked out on demand from placement fields;
 * changes only mark them stale, down the tree. Actions, schedules and listeners live in the
 * engine's services under the node's address, so they must be dropped before the node dies.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/renderer.h"

namespace engine {

Ref<Node> Node::create() {
    return makeInitialized<Node>();
}

// Holds the link rather than the engine's address, so a node that outlives its engine can notice.
Node::Node() {
    if (Engine* e = Engine::current())
        link_ = Ref<EngineLink>(e->link());
}

Node::~Node() {
    // A child held by another Ref survives its parent. It becomes a root, so its pointer to this
    // node must go and its world transform no longer counts this one.
    for (auto& child : children_) {
        child->parent_ = nullptr;
        child->worldChanged();
    }
    if (Engine* e = engine()) {
        e->scheduler.unscheduleAll(this);
        e->actions.stopAll(this);
        e->events.removeListenersFor(this);
    }
}

void Node::addChild(Ref<Node> child) {
    addChild(std::move(child), 0);
}

void Node::addChild(Ref<Node> child, int zOrder, int tag) {
    if (child)
        child->tag_ = tag;
    addChild(std::move(child), zOrder);
}

void Node::addChild(Ref<Node> child, int zOrder) {
    if (!child || child->parent_ || child.get() == this)
        return;
    // The list takes over the Ref, so the plain pointer is kept for the steps after the move.
    Node* c = child.get();
    insertChild(std::move(child), zOrder);
    // The parent is set before onEnter, so an override can already look up the tree.
    c->parent_ = this;
    c->worldChanged();
    if (running_)
        c->onEnter();
}

void Node::insertChild(Ref<Node> child, int z) {
    // Expects a child that is not in the list. With siblings at 0, 0 and 1, a new 0 goes to index
    // 2, just before the 1.
    ++treeChanges_;
    child->zOrder_ = z;
    // After every sibling of the same z-order, so later additions draw on top.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zv, const Ref<Node>& n) { return zv < n->zOrder_; });
    children_.insert(pos, std::move(child));
}

void Node::setZOrder(int z) {
    // Without siblings there is nothing to reorder. A later addChild overwrites this value with
    // its own z-order.
    if (!parent_) {
        zOrder_ = z;
        return;
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const Ref<Node>& n) { return n.get() == this; });
    // Keeps the node alive between leaving the list and going back in.
    Ref<Node> self = *it;
    siblings.erase(it);
    parent_->insertChild(std::move(self), z);
}

void Node::removeChild(Node* child, bool doCleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ref<Node>& n) { return n.get() == child; });
    if (it == children_.end())
        return;
    Ref<Node> keep = *it;  // alive until we are done, even if this was the last reference
    // onExit and cleanup run while the parent is still set, so overrides can reach it.
    if (keep->running_)
        keep->onExit();
    if (doCleanup)
        keep->cleanup();
    // onExit may have changed the children list; find the child again.
    it = std::find_if(children_.begin(), children_.end(),
                      [child](const Ref<Node>& n) { return n.get() == child; });
    if (it != children_.end())
        children_.erase(it);
    ++treeChanges_;
    keep->parent_ = nullptr;
    keep->worldChanged();
}

void Node::removeAllChildren(bool doCleanup) {
    std::vector<Ref<Node>> old;
    // The list is emptied first, so an onExit override that removes its own node finds nothing and
    // returns, and children added meanwhile stay.
    old.swap(children_);
    ++treeChanges_;
    for (auto& c : old) {
        if (c->running_)
            c->onExit();
        if (doCleanup)
            c->cleanup();
        c->parent_ = nullptr;
        c->worldChanged();
    }
}

void Node::removeFromParent(bool doCleanup) {
    if (parent_)
        parent_->removeChild(this, doCleanup);
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag)
            return c.get();
    }
    return nullptr;
}

const Affine& Node::nodeToParentTransform() const {
    if (!localDirty_)
        return local_;
    localDirty_ = false;
    // The starting values (angle 0, cosine 1, sine 0) already agree, so an unturned node skips
    // this.
    if (rotation_ != turnedBy_) {
        // Most nodes never turn, and a moving one keeps its turn: the sine and cosine are
        // worked out again only when the angle changes.
        const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        cos_ = static_cast<float>(std::cos(rad));
        sin_ = static_cast<float>(std::sin(rad));
        turnedBy_ = rotation_;
    }
    const float cs = cos_, sn = sin_;
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    // Clockwise rotation: y grows upward, so the sine terms are mirrored.
    Affine& t = local_;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // Puts the anchor point at position_. Content of 100 by 50 with anchor (0.5, 0.5) at (200,
    // 100), unscaled and unturned, gives tx 150 and ty 75, so the content point (50, 25) lands on
    // (200, 100).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

const Affine& Node::nodeToWorldTransform() const {
    if (worldDirty_) {
        // Asking the parent first brings every ancestor up to date; worldChanged relies on this
        // when it stops at a stale node.
        world_ = parent_ ? parent_->nodeToWorldTransform() * nodeToParentTransform()
                         : nodeToParentTransform();
        worldDirty_ = false;
    }
    return world_;
}

void Node::worldChanged() {
    if (worldDirty_)
        return;
    worldDirty_ = true;
    for (auto& child : children_)
        child->worldChanged();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverted().apply(worldPoint);
}

Rect Node::boundingBox() const {
    // The box starts at 0, 0 because the transform already includes the anchor's offset.
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_)
            return false;
    }
    return true;
}

void Node::onEnter() {
    // Set before the children enter: a child added by an override is then entered by addChild, and
    // the check below keeps it from entering twice. Overrides must call this for the children to
    // enter.
    running_ = true;
    // A snapshot: an onEnter override may add or remove children.
    std::vector<Ref<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) {
        if (c->parent_ == this && !c->running_)
            c->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added while leaving is not entered.
    running_ = false;
    std::vector<Ref<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) {
        if (c->parent_ == this && c->running_)
            c->onExit();
    }
}

void Node::cleanup() {
    if (Engine* e = engine()) {
        e->actions.stopAll(this);
        e->scheduler.unscheduleAll(this);
        e->events.removeListenersFor(this);
    }
    // The snapshot holds the children while the walk runs. Running or not makes no difference
    // here.
    std::vector<Ref<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        c->cleanup();
}

// Without an engine the action is released here and never starts.
void Node::runAction(Ref<Action> action) {
    if (Engine* e = engine())
        e->actions.add(this, std::move(action));
}
void Node::stopAllActions() {
    if (Engine* e = engine())
        e->actions.stopAll(this);
}
int Node::numberOfRunningActions() const {
    const Engine* e = engine();
    return e ? e->actions.count(this) : 0;
}

void Node::scheduleUpdate() {
    if (Engine* e = engine())
        e->scheduler.scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    if (Engine* e = engine())
        e->scheduler.unscheduleUpdate(this);
}
void Node::update(float) {}
void Node::schedule(const std::string& key, std::function<void(float)> fn) {
    if (Engine* e = engine())
        e->scheduler.schedule(this, key, std::move(fn));
}
void Node::unschedule(const std::string& key) {
    if (Engine* e = engine())
        e->scheduler.unschedule(this, key);
}
void Node::unscheduleAll() {
    if (Engine* e = engine())
        e->scheduler.unscheduleAll(this);
}

void Node::visit(Renderer& renderer, const Affine& parentWorld) const {
    if (!visible_)
        return;
    // Built from the argument on the way down; the kept world transform is neither used nor
    // refreshed.
    const Affine world = parentWorld * nodeToParentTransform();
    size_t i = 0;
    // Children below zero are drawn behind the node's own picture. With z-orders -1, 0 and 2, the
    // first goes before draw() and the others after it.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const Affine&) const {}

Ref<Layer> Layer::create() {
    return makeInitialized<Layer>();
}

bool Layer::init() {
    // The fixed size serves a layer made without an engine.
    setContentSize(engine() ? engine()->director.designSize() : Size{1280, 720});
    return true;
}

Ref<Scene> Scene::create() {
    return makeInitialized<Scene>();
}

bool Scene::init() {
    setContentSize(engine() ? engine()->director.designSize() : Size{1280, 720});
    return true;
}

}  // namespace engine
