/*
 * Turns queued input into calls on listeners. The input phase takes the queue as one batch and
 * passes each entry on: touches and keys to the listeners, shortcuts and selections as a touch and
 * release at a point, the rest to the focus or a stored function. A beginning touch is offered in
 * an order made from fixed priorities and the running scene's drawing order, and the listeners
 * that claim it get its later phases. Handlers may change the listeners at any time, so delivery
 * walks copies and checks registration before each call.
 */
#include "engine/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/node.h"

namespace engine {
namespace {

// Drawing order in the running scene of the nodes already in `order` (later means drawn on
// top); the others are counted but not kept, so a field of many nodes costs no allocation.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    // Children below zero are drawn before their parent and the others after it, so the node takes
    // its number between the two loops. With children at -1 and 2, the first gets 0, the node 1
    // and the second 2. The first loop stops at the first child not below zero, so the children
    // must be sorted by zOrder.
    const auto& kids = node->children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i)
        numberInDrawOrder(kids[i].get(), order, next);
    if (auto it = order.find(node); it != order.end())
        it->second = next;
    ++next;
    for (; i < kids.size(); ++i)
        numberInDrawOrder(kids[i].get(), order, next);
}

}  // namespace

bool EventDispatcher::inRunningScene(const Node* node) const {
    // A node taken out of the tree climbs to some other root and so fails the comparison, as does
    // every node when no scene is running.
    const Node* root = node;
    while (root->parent())
        root = root->parent();
    return root == engine_.director.runningScene();
}

void EventDispatcher::addTouchListener(Ref<TouchListener> l, Node* node) {
    // A listener already registered is left as it is: to change its node or priority, remove it
    // first and add it again.
    if (!l || l->registered_ || !node)
        return;
    l->node_ = node;
    l->registered_ = true;
    l->order_ = nextOrder_++;
    touchListeners_.push_back(std::move(l));
    orderChanged();
}

void EventDispatcher::addTouchListener(Ref<TouchListener> l, int fixedPriority) {
    if (!l || l->registered_)
        return;
    // A null node is what marks the listener as fixed-priority; it may still hold one from an
    // earlier registration.
    l->node_ = nullptr;
    l->fixedPriority_ = fixedPriority;
    l->registered_ = true;
    l->order_ = nextOrder_++;
    touchListeners_.push_back(std::move(l));
    orderChanged();
}

void EventDispatcher::addKeyboardListener(Ref<KeyboardListener> l, int fixedPriority) {
    if (!l || l->registered_)
        return;
    l->fixedPriority_ = fixedPriority;
    l->registered_ = true;
    l->order_ = nextOrder_++;
    keyListeners_.push_back(std::move(l));
}

void EventDispatcher::removeTouchListener(TouchListener* l) {
    if (!l)
        return;
    // Both fields are reset before the erase, which may drop the last reference. A dispatch under
    // way holds its own copy of the list and learns of the removal from registered_.
    l->registered_ = false;
    l->claimedTouch_ = -1;
    std::erase_if(touchListeners_, [l](const Ref<TouchListener>& x) { return x.get() == l; });
    orderChanged();
}

void EventDispatcher::removeKeyboardListener(KeyboardListener* l) {
    if (!l)
        return;
    l->registered_ = false;
    std::erase_if(keyListeners_, [l](const Ref<KeyboardListener>& x) { return x.get() == l; });
}

void EventDispatcher::removeListenersFor(Node* node) {
    // The node must not be null, as that would match the fixed-priority listeners. Matches are
    // only marked here and erased together below; the kept order survives when the node had none.
    for (auto& l : touchListeners_) {
        if (l->node_ == node) {
            l->registered_ = false;
            l->claimedTouch_ = -1;
        }
    }
    if (std::erase_if(touchListeners_,
                      [](const Ref<TouchListener>& x) { return !x->registered_; }) > 0) {
        orderChanged();
    }
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 p) {
    // A pointer or a finger in use: the keys' highlight gives way.
    engine_.focus.hide();
    queue_.push_back({Queued::Kind::Touch, phase, id, p, 0, false, {}});
}

void EventDispatcher::queueKey(int keyCode, bool pressed) {
    queue_.push_back({Queued::Kind::Key, TouchPhase::Began, 0, {}, keyCode, pressed, {}});
}

void EventDispatcher::queueShortcut(unsigned shortcut, unsigned otherwise) {
    queue_.push_back(
        {Queued::Kind::Shortcut, TouchPhase::Began, 0, {}, 0, false, {shortcut, otherwise}});
}

void EventDispatcher::queueNavigate(Direction direction) {
    // The direction travels in the id field, and dispatchQueued() casts it back.
    queue_.push_back(
        {Queued::Kind::Navigate, TouchPhase::Began, static_cast<int>(direction), {}, 0, false, {}});
}

void EventDispatcher::queueSelect(unsigned shortcut, unsigned otherwise) {
    queue_.push_back(
        {Queued::Kind::Select, TouchPhase::Began, 0, {}, 0, false, {shortcut, otherwise}});
}

void EventDispatcher::queueCall(std::function<void()> fn) {
    queue_.push_back({Queued::Kind::Call, TouchPhase::Began, 0, {}, 0, false, {}, std::move(fn)});
}

void EventDispatcher::touchAt(Vec2 point) {
    // Both halves go out in one call, so no other queued input comes between them and the touch
    // does not stay active.
    dispatchTouch(TouchPhase::Began, kShortcutTouchId, point);
    dispatchTouch(TouchPhase::Ended, kShortcutTouchId, point);
}

void EventDispatcher::dispatchSelect(const unsigned (&shortcut)[2]) {
    const Node* target = engine_.focus.current();
    if (!target) {
        dispatchShortcut(shortcut);
        return;
    }
    if (!activeTouches_.empty())
        return;
    // The centre in world points: a box at (100, 40) sized 200 by 60 is touched at (200, 70).
    const Rect box = Focus::worldBox(*target);
    touchAt({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
}

void EventDispatcher::dispatchShortcut(const unsigned (&shortcut)[2]) {
    // A second touch would pass a menu that holds the first one and could reach what lies
    // under the button.
    if (!activeTouches_.empty())
        return;
    // The second code is tried only when the first finds no button, and 0 stands for no code. At
    // most one button is pressed.
    for (unsigned s : shortcut) {
        const ImageButton* button =
            s != 0 ? shortcutButton(engine_.director.runningScene(), s) : nullptr;
        if (!button)
            continue;
        // The button is looked up now, not when the key came: an earlier input of this
        // phase may have taken it away.
        touchAt(button->worldCentre());
        return;
    }
}

void EventDispatcher::dispatchQueued() {
    if (queue_.empty())
        return;
    std::vector<Queued> batch;
    // Handlers may queue more input while the batch is walked. It lands in the emptied queue and
    // waits for the next call, so the loop stays valid and ends.
    batch.swap(queue_);
    for (const Queued& q : batch) {
        switch (q.kind) {
            case Queued::Kind::Touch:
                dispatchTouch(q.phase, q.id, q.point);
                break;
            case Queued::Kind::Key:
                dispatchKey(q.keyCode, q.pressed);
                break;
            case Queued::Kind::Shortcut:
                dispatchShortcut(q.shortcut);
                break;
            case Queued::Kind::Navigate:
                engine_.focus.move(static_cast<Direction>(q.id));
                break;
            case Queued::Kind::Select:
                dispatchSelect(q.shortcut);
                break;
            case Queued::Kind::Call:
                q.call();
                break;
        }
    }
}

bool EventDispatcher::reachable(const TouchListener& l) const {
    if (!l.registered_)
        return false;
    if (!l.node_)
        return true;
    return l.node_->isRunning() && l.node_->isVisibleInTree() && inRunningScene(l.node_);
}

const std::vector<Ref<TouchListener>>& EventDispatcher::orderedTouchListeners() {
    const Node* scene = engine_.director.runningScene();
    if (!orderStale_ && orderTreeChanges_ == Node::treeChanges() && orderScene_ == scene)
        return ordered_;
    orderStale_ = false;
    orderTreeChanges_ = Node::treeChanges();
    orderScene_ = scene;
    // -1 until the node is found in the scene.
    std::unordered_map<const Node*, int> drawOrder;
    // Only nodes with a listener get an entry, and several listeners on one node share it. The
    // rank lookup below relies on each such node being here.
    for (const Ref<TouchListener>& l : touchListeners_) {
        if (l->node_)
            drawOrder.emplace(l->node_, -1);
    }
    if (scene) {
        int next = 0;
        numberInDrawOrder(scene, drawOrder, next);
    }
    std::vector<Ref<TouchListener>>& out = ordered_;
    out.assign(touchListeners_.begin(), touchListeners_.end());
    // Rank: fixed below zero, then scene graph (topmost first), then fixed zero and above.
    auto rank = [&](const TouchListener& l) {
        // The number is negated so that what is drawn later sorts first: nodes numbered 3 and 7
        // rank {1, -3} and {1, -7}, and the second is asked first. Fixed priority -5 gives {0,
        // -5}, ahead of both; fixed 0 gives {2, 0}, behind them. A node outside the scene gets {1,
        // 0}, and reachable() passes it over when a touch begins.
        if (l.node_) {
            const int drawn = drawOrder.at(l.node_);
            return std::pair<int, long>{1, drawn < 0 ? 0L : -static_cast<long>(drawn)};
        }
        return std::pair<int, long>{l.fixedPriority_ < 0 ? 0 : 2, l.fixedPriority_};
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Ref<TouchListener>& a, const Ref<TouchListener>& b) {
                         auto ra = rank(*a), rb = rank(*b);
                         // Equal ranks, such as two listeners on one node, go in the order they
                         // were added.
                         if (ra != rb)
                             return ra < rb;
                         return a->order_ < b->order_;
                     });
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 p) {
    Touch touch{id, p, p};
    auto active = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                               [id](const Touch& t) { return t.id == id; });
    if (phase == TouchPhase::Began) {
        // A new start for an id still held replaces the old entry, so each id is listed at most
        // once.
        if (active != activeTouches_.end())
            activeTouches_.erase(active);
        activeTouches_.push_back(touch);
    } else if (active != activeTouches_.end()) {
        // Later phases report where the touch began. Without a known start, startLocation stays at
        // the current point.
        touch.startLocation = active->startLocation;
        if (phase == TouchPhase::Moved) {
            active->location = p;
        } else {
            activeTouches_.erase(active);
        }
    }

    // A copy: handlers may add or remove listeners, which makes the kept order stale.
    const std::vector<Ref<TouchListener>> ordered = orderedTouchListeners();
    for (const Ref<TouchListener>& l : ordered) {
        // An earlier handler may have removed this listener's node (and so the listener).
        if (!l->registered_)
            continue;
        // The handler may take the node out of the tree; this reference keeps it alive until the
        // call returns.
        Ref<Node> keepNode(l->node_);
        if (phase == TouchPhase::Began) {
            // A listener holds one touch at a time, so a second finger passes it by and is offered
            // to the next ones.
            if (l->claimedTouch_ != -1 || !reachable(*l) || !l->onBegan)
                continue;
            if (l->onBegan(touch)) {
                // onBegan may have removed its own listener. A claim set then would stay on it and
                // block every touch after it is added again.
                if (l->registered_)
                    l->claimedTouch_ = id;
                if (l->swallow)
                    break;
            }
            continue;
        }
        // Reachability is not asked again here: a listener whose node is hidden during the touch
        // still gets its end.
        if (l->claimedTouch_ != id || !l->registered_)
            continue;
        // The claim is dropped before the handler runs, so a touch started from inside the handler
        // can be claimed by this listener.
        if (phase != TouchPhase::Moved)
            l->claimedTouch_ = -1;
        const auto& fn = phase == TouchPhase::Moved   ? l->onMoved
                         : phase == TouchPhase::Ended ? l->onEnded
                                                      : l->onCancelled;
        if (fn)
            fn(touch);
    }
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    // Keys have no claiming or swallowing: each listener still registered gets the key, lower
    // priority numbers first. One added by a handler hears only later keys, as it is not in this
    // copy.
    std::vector<Ref<KeyboardListener>> ordered(keyListeners_.begin(), keyListeners_.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        if (a->fixedPriority_ != b->fixedPriority_)
            return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    });
    for (const auto& l : ordered) {
        // An earlier handler may have removed this listener; the copy keeps the object alive but
        // it must not be called.
        if (!l->registered_)
            continue;
        const auto& fn = pressed ? l->onPressed : l->onReleased;
        if (fn)
            fn(keyCode);
    }
}

}  // namespace engine
