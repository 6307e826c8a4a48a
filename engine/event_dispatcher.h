// Input: touches and keys, pushed in by a backend as events and delivered in the input phase.
#pragma once

#include <functional>
#include <vector>

#include "engine/focus.h"
#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design points, origin bottom left
    Vec2 startLocation;  // where the touch began
};

// Takes one touch at a time. A listener that returns true from onBegan receives that touch's
// moved/ended/cancelled calls; with swallow set, listeners below it never see the touch.
class TouchListener : public RefCounted {
  public:
    static Ref<TouchListener> create() { return Ref<TouchListener>(new TouchListener()); }
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;

  private:
    friend class EventDispatcher;
    Node* node_ = nullptr;  // weak: the node removes its listeners when cleaned up
    int fixedPriority_ = 0;
    bool registered_ = false;
    int claimedTouch_ = -1;
    unsigned order_ = 0;
};

class KeyboardListener : public RefCounted {
  public:
    static Ref<KeyboardListener> create() { return Ref<KeyboardListener>(new KeyboardListener()); }
    std::function<void(int keyCode)> onPressed;
    std::function<void(int keyCode)> onReleased;

  private:
    friend class EventDispatcher;
    int fixedPriority_ = 0;
    bool registered_ = false;
    unsigned order_ = 0;
};

// Key codes the game and the backends share.
namespace keys {
constexpr int Back = 6;
constexpr int Escape = 27;
constexpr int Enter = 13;
constexpr int Space = 32;
constexpr int F11 = 311;
// A letter typed with Ctrl held: the letter's control character (Ctrl+Z is 26).
constexpr int ctrl(char letter) {
    return letter & 0x1f;
}
}  // namespace keys

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Engine;

class EventDispatcher {
  public:
    // The dispatcher of `engine`, which outlives it; its running scene is the one served.
    explicit EventDispatcher(Engine& engine) : engine_(engine) {}
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Scene-graph priority: the topmost drawn node's listener goes first. The listener gets
    // nothing while its node is hidden (or under a hidden parent) or outside the running scene.
    void addTouchListener(Ref<TouchListener> listener, Node* node);
    // Fixed priority: below zero before all scene-graph listeners, otherwise after them;
    // lower numbers first.
    void addTouchListener(Ref<TouchListener> listener, int fixedPriority);
    void addKeyboardListener(Ref<KeyboardListener> listener, int fixedPriority);
    void removeTouchListener(TouchListener* listener);
    void removeKeyboardListener(KeyboardListener* listener);
    // Removes every touch listener attached to the node.
    void removeListenersFor(Node* node);

    // Queued input waits for the next input phase of the frame loop.
    void queueTouch(TouchPhase phase, int id, Vec2 designPoint);
    void queueKey(int keyCode, bool pressed);
    // Presses the button answering to the shortcut (see engine/menu.h), or when none answers
    // to it the one answering to `otherwise`: in the input phase, the topmost such button gets
    // a touch and release at its centre, which goes where any touch there would go (a dialog
    // over the button takes it). Nothing happens while a touch is held, or when no button
    // answers. For a backend's host keys; the touch has the id kShortcutTouchId.
    void queueShortcut(unsigned shortcut, unsigned otherwise = 0);
    static constexpr int kShortcutTouchId = 1000;
    // Moves the highlight of keys and controllers (engine/focus.h) in the input phase.
    void queueNavigate(Direction direction);
    // Touches the highlighted thing at its centre while the highlight is shown; otherwise
    // presses the shortcut as queueShortcut does.
    void queueSelect(unsigned shortcut, unsigned otherwise = 0);
    // Calls `fn` in the input phase, in its place among the queued input.
    void queueCall(std::function<void()> fn);
    // Delivers everything queued, in arrival order.
    void dispatchQueued();
    bool hasQueued() const { return !queue_.empty(); }

    // Immediate delivery (what dispatchQueued uses).
    void dispatchTouch(TouchPhase phase, int id, Vec2 designPoint);
    void dispatchKey(int keyCode, bool pressed);

    // The smallest width and height, in design points, of a button's touch area (see Menu):
    // a button drawn smaller also takes touches around its picture. 0, the default, keeps
    // every touch area to its picture; a backend whose screen is small in a finger's terms
    // sets it.
    void setMinTouchSize(float designPoints) { minTouchSize_ = designPoints; }
    float minTouchSize() const { return minTouchSize_; }

    size_t touchListenerCount() const { return touchListeners_.size(); }
    size_t keyboardListenerCount() const { return keyListeners_.size(); }

  private:
    struct Queued {
        enum class Kind { Touch, Key, Shortcut, Navigate, Select, Call };
        Kind kind;
        TouchPhase phase;
        int id;
        Vec2 point;
        int keyCode;
        bool pressed;
        unsigned shortcut[2];
        std::function<void()> call = {};
    };
    void dispatchShortcut(const unsigned (&shortcut)[2]);
    void dispatchSelect(const unsigned (&shortcut)[2]);
    // A touch and its release at a point, for a key that presses what is there.
    void touchAt(Vec2 point);
    // The touch listeners in the order they are asked, kept until a listener comes or goes,
    // the tree changes or another scene runs.
    const std::vector<Ref<TouchListener>>& orderedTouchListeners();
    bool reachable(const TouchListener& l) const;
    bool inRunningScene(const Node* node) const;
    // Drops the kept order (and the references it holds) when a listener comes or goes.
    void orderChanged() {
        orderStale_ = true;
        ordered_.clear();
    }

    Engine& engine_;
    std::vector<Ref<TouchListener>> touchListeners_;
    std::vector<Ref<TouchListener>> ordered_;
    bool orderStale_ = true;
    unsigned long orderTreeChanges_ = 0;  // Node::treeChanges() when ordered_ was made
    const Node* orderScene_ = nullptr;    // the running scene then
    std::vector<Ref<KeyboardListener>> keyListeners_;
    std::vector<Queued> queue_;
    float minTouchSize_ = 0;
    std::vector<Touch> activeTouches_;
    unsigned nextOrder_ = 0;
};

}  // namespace engine
