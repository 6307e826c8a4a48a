/*
 * Steps the timed actions of nodes frame by frame. The manager's add() starts an action and stores
 * it, and each tick() calls advance() on the live entries whose node is running and unpaused,
 * until advance() returns true. Sequence and Together pass start, advance and stop on to their
 * children, so a whole tree of actions hangs on one entry. A call-back may stop actions in the
 * middle of a step, so stopping only sets flags while a tick runs, and dead entries are erased
 * afterwards.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    stopped_ = false;
}

int framesFor(double seconds, double interval) {
    return static_cast<int>(std::lround(seconds / interval));
}

namespace {
// A null target, or a node without an engine, falls back to 60 frames a second.
int framesOn(const Node* target, double seconds) {
    const Engine* e = target ? target->engine() : nullptr;
    return e ? framesFor(seconds, e->director.animationInterval()) : framesFor(seconds);
}
}  // namespace

// The frame count stays 0 until start() can ask the target for its frame rate.
Ref<Wait> Wait::create(double seconds) {
    Ref<Wait> w = createFrames(0);
    w->seconds_ = seconds;
    return w;
}

Ref<Wait> Wait::createFrames(int frames) {
    Ref<Wait> w(new Wait());
    w->frames_ = std::max(0, frames);
    return w;
}

void Wait::start(Node* target) {
    Action::start(target);
    if (seconds_ >= 0)
        frames_ = std::max(0, framesOn(target, seconds_));
    elapsed_ = 0;
}

bool Wait::advance() {
    // Compares before counting: with 72 frames the first 72 calls see 0 to 71 and go on, and the
    // next sees 72 and finishes. A wait of 0 finishes on its first call.
    return elapsed_++ >= frames_;
}

Ref<CallBack> CallBack::create(std::function<void()> fn) {
    Ref<CallBack> c(new CallBack());
    c->fn_ = std::move(fn);
    return c;
}

bool CallBack::advance() {
    if (!stopped_ && fn_)
        fn_();
    return true;
}

Ref<FrameAnimation> FrameAnimation::create(std::vector<Ref<SpriteFrame>> frames,
                                           double delaySeconds, bool forever) {
    Ref<FrameAnimation> a(new FrameAnimation());
    a->frames_ = std::move(frames);
    a->delaySeconds_ = delaySeconds;
    a->forever_ = forever;
    return a;
}

void FrameAnimation::start(Node* target) {
    Action::start(target);
    // On a target that is no sprite this is null; the animation then still takes its time but
    // shows nothing.
    sprite_ = dynamic_cast<Sprite*>(target);
    // At least 1, because advance() counts up before it compares and would not meet a delay of 0.
    delayFrames_ = std::max(1, framesOn(target, delaySeconds_));
    step_ = 0;
    framesInStep_ = 0;
    // Matches no index, so a restarted animation sets its first picture again.
    shown_ = static_cast<size_t>(-1);
    show(0);
}

void FrameAnimation::show(size_t index) {
    if (index == shown_ || index >= frames_.size())
        return;
    shown_ = index;
    if (sprite_)
        sprite_->setSpriteFrame(frames_[index].get());
}

// Every piece on the field runs one of these each frame, so the picture's index is counted
// on from frame to frame rather than worked out from the frames run.
bool FrameAnimation::advance() {
    // Also keeps the modulo below from dividing by zero.
    if (frames_.empty())
        return !forever_;
    const size_t n = frames_.size();
    // The picture for this frame is taken before counting on. In a single run of 2 pictures with a
    // delay of 3, calls 1 to 3 show picture 0, calls 4 to 6 show picture 1, and call 7 finds step
    // 2 and finishes with picture 1 still up.
    const size_t step = step_;
    if (++framesInStep_ == delayFrames_) {
        framesInStep_ = 0;
        // A loop starts over after its last picture; a single run stops counting once past it.
        step_ = forever_ ? (step + 1) % n : std::min(step + 1, n);
    }
    if (forever_) {
        show(step);
        return false;
    }
    show(std::min(step, n - 1));
    return step >= n;
}

Ref<Sequence> Sequence::create(std::vector<Ref<Action>> actions) {
    Ref<Sequence> s(new Sequence());
    s->actions_ = std::move(actions);
    return s;
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    // Later children are started only when reached, so their time counts from then.
    if (!actions_.empty())
        actions_[0]->start(target);
}

bool Sequence::advance() {
    // Loops on within the same frame, so a child that finishes costs no extra frame before the
    // next one.
    while (current_ < actions_.size()) {
        Ref<Action> step = actions_[current_];
        if (!step->advance())
            return false;
        if (stopped_)
            return true;  // a call-back stopped this node's actions
        if (++current_ < actions_.size())
            actions_[current_]->start(target_);
    }
    return true;
}

void Sequence::stop() {
    Action::stop();
    // Starting a child clears its stopped flag, which is why advance() tests the sequence's own
    // flag before it starts the next one.
    for (auto& a : actions_)
        a->stop();
}

Ref<Together> Together::create(Ref<Action> first, Ref<Action> second) {
    Ref<Together> t(new Together());
    t->first_ = std::move(first);
    t->second_ = std::move(second);
    return t;
}

void Together::start(Node* target) {
    Action::start(target);
    firstDone_ = secondDone_ = false;
    first_->start(target);
    second_->start(target);
}

bool Together::advance() {
    // The flag keeps a finished child from being advanced again; a CallBack would otherwise call
    // its function every frame until the other child is done.
    if (!firstDone_)
        firstDone_ = first_->advance();
    if (stopped_)
        return true;
    if (!secondDone_)
        secondDone_ = second_->advance();
    return firstDone_ && secondDone_;
}

void Together::stop() {
    Action::stop();
    first_->stop();
    second_->stop();
}

void ActionManager::add(Node* target, Ref<Action> action) {
    if (!action)
        return;
    action->start(target);
    entries_.push_back({target, std::move(action), true});
}

void ActionManager::stopAll(Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target && e.alive) {
            e.alive = false;
            e.action->stop();
        }
    }
    if (!ticking_) {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    } else {
        stoppedWhileTicking_ = true;
    }
}

int ActionManager::count(const Node* target) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.alive && e.target == target;
    }));
}

void ActionManager::tick() {
    ++ticking_;
    // The size is read anew on each pass, so entries added by a step are reached in this same
    // tick.
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Node* target = entries_[i].target;
        if (!entries_[i].alive || !target->isRunning() || target->actionsPaused())
            continue;
        // A step may drop the last other reference to its node; this one holds the node until the
        // pass is over.
        Ref<Node> keepTarget(entries_[i].target);
        // Entries are only erased after the tick, so the entry keeps its action alive
        // through the step even when the step runs new actions (moving the entries).
        Action* action = entries_[i].action.get();
        const bool done = action->advance();
        // The entry may have moved if the step ran new actions; look it up by index again.
        if (done && entries_[i].alive) {
            entries_[i].alive = false;
            stoppedWhileTicking_ = true;
        }
    }
    // Only the outermost tick erases, as an inner one would shift entries under the outer loop's
    // index.
    if (--ticking_ == 0 && stoppedWhileTicking_) {
        stoppedWhileTicking_ = false;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }
}

}  // namespace engine
