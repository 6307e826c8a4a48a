// The scene-graph node: placement, looks, children, actions and per-frame scheduling.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine_link.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Engine;
class Renderer;

// Nodes live on the heap and are held through Ref; build them with a factory. A node belongs
// to the engine this thread works for when it is made (Engine::current()) and uses that
// engine's services for its whole life; made with no engine, it runs no actions, schedules
// nor listeners.
class Node : public RefCounted {
  public:
    static Ref<Node> create();
    Node();
    ~Node() override;

    // The engine the node was made for; null once that engine is gone (or if there was none).
    Engine* engine() const { return link_ ? link_->engine : nullptr; }

    // Set-up hook run by factories; false means the node must not be used.
    virtual bool init() { return true; }

    // --- children ---
    // Adds a child drawn by z-order, later additions on top among equal z-orders.
    // A child that already has a parent is not added again.
    void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int zOrder);
    void addChild(Ref<Node> child, int zOrder, int tag);
    // Removes a child; with cleanup its actions, schedules and listeners stop too.
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* parent() const { return parent_; }
    // Children in drawing order. Do not keep the reference across calls that change children.
    const std::vector<Ref<Node>>& children() const { return children_; }
    Node* childByTag(int tag) const;
    // Goes up whenever a child is added, removed or moved among its siblings anywhere, so
    // that orders worked out from the tree (the touch order) know when to work them out again.
    // Counted per thread: the nodes of one game are changed on one thread at a time.
    static unsigned long treeChanges() { return treeChanges_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return zOrder_; }
    // Moves the node among its siblings; it goes on top of those with the same z-order.
    void setZOrder(int z);

    // --- placement ---
    Vec2 position() const { return position_; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPosition(Vec2 p) {
        position_ = p;
        transformChanged();
    }
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    // The point of the content (0..1 on each axis) that sits at position().
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        transformChanged();
    }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        transformChanged();
    }
    void setScaleX(float s) {  // negative mirrors
        scaleX_ = s;
        transformChanged();
    }
    void setScaleY(float s) {
        scaleY_ = s;
        transformChanged();
    }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        transformChanged();
    }
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) {
        contentSize_ = s;
        transformChanged();
    }

    // The content's box in the parent's coordinate space.
    Rect boundingBox() const;
    // Both transforms are kept between calls and worked out again only after the node (or,
    // for the world transform, an ancestor) moved, turned, scaled or changed parents.
    const Affine& nodeToParentTransform() const;
    const Affine& nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;

    // --- looks ---
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }

    // --- life in the running scene ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and all below it.
    void cleanup();

    // --- actions ---
    // Starts an action on this node; it advances once per frame while the node is running.
    void runAction(Ref<Action> action);
    // Stops every action of this node, cancelling pending call-backs; safe inside one of them.
    void stopAllActions();
    int numberOfRunningActions() const;
    // While paused, this node's actions (not its children's) keep their place and do not
    // advance; actions run meanwhile wait too. They go on from there once it is unpaused.
    void setActionsPaused(bool paused) { actionsPaused_ = paused; }
    bool actionsPaused() const { return actionsPaused_; }

    // --- scheduling ---
    // Calls update() once per frame while the node is running, until unscheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `fn` once per frame while the node is running, after all update() calls.
    // Scheduling the same key again replaces the function.
    void schedule(const std::string& key, std::function<void(float)> fn);
    // Takes effect at once: an unscheduled method does not run later in the same frame.
    void unschedule(const std::string& key);
    void unscheduleAll();

    // --- drawing ---
    void visit(Renderer& renderer, const Affine& parentWorld) const;
    virtual void draw(Renderer& renderer, const Affine& world) const;

    // --- keys and controllers (engine/focus.h) ---
    // Whether the highlight that keys and controllers move may rest on this node: a touch at
    // its centre sets something off now. Menu buttons say so; a game's touchable pieces too.
    virtual bool focusable() const { return false; }
    // A modal node (a dialog over its screen) takes every touch: while one is shown the
    // highlight moves only among the nodes under the topmost.
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

  private:
    // They count the node's live entries, so that a node without any is passed over at once
    // when it stops its actions or schedules (each node does both when it goes).
    friend class ActionManager;
    friend class Scheduler;

    void insertChild(Ref<Node> child, int z);
    static inline thread_local unsigned long treeChanges_ = 0;
    void transformChanged() {
        localDirty_ = true;
        worldChanged();
    }
    // Marks the world transform of this node and everything below it as stale. A node whose
    // world transform is stale has only stale ones below it (working one out works out the
    // parent's first), so the walk stops there.
    void worldChanged();

    Ref<EngineLink> link_;
    Node* parent_ = nullptr;  // the parent owns this node through its children list
    std::vector<Ref<Node>> children_;
    int tag_ = -1;
    int zOrder_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    bool visible_ = true;
    bool modal_ = false;
    Color3 color_;
    std::uint8_t opacity_ = 255;
    bool running_ = false;
    bool actionsPaused_ = false;
    int liveActions_ = 0;    // entries of the action manager that have not ended
    int liveSchedules_ = 0;  // entries of the scheduler that are not unscheduled
    mutable Affine local_;
    mutable Affine world_;
    mutable bool localDirty_ = true;
    mutable bool worldDirty_ = true;
    mutable float turnedBy_ = 0, cos_ = 1, sin_ = 0;  // the angle cos_ and sin_ are of
};

// A full-screen node whose content is the design area; screens and dialogs derive from it.
class Layer : public Node {
  public:
    static Ref<Layer> create();
    bool init() override;
};

// The root of what is shown; the director runs one at a time.
class Scene : public Node {
  public:
    static Ref<Scene> create();
    bool init() override;
};

}  // namespace engine
