// The scene-graph node: placement, looks, children, actions and per-frame scheduling.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Renderer;

// Nodes live on the heap and are held through Ref; build them with a factory.
class Node : public RefCounted {
  public:
    static Ref<Node> create();
    ~Node() override;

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

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return zOrder_; }
    // Moves the node among its siblings; it goes on top of those with the same z-order.
    void setZOrder(int z);

    // --- placement ---
    Vec2 position() const { return position_; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    // The point of the content (0..1 on each axis) that sits at position().
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }  // negative mirrors
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }

    // The content's box in the parent's coordinate space.
    Rect boundingBox() const;
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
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

  private:
    void insertChild(Ref<Node> child, int z);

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
    Color3 color_;
    std::uint8_t opacity_ = 255;
    bool running_ = false;
    bool actionsPaused_ = false;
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
