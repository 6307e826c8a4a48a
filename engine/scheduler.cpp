#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    for (Entry& e : updates_) {
        if (e.target == target && e.alive)
            return;
    }
    updates_.push_back({target, {}, nullptr, true});
    ++target->liveSchedules_;
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Entry& e : updates_) {
        if (e.target == target)
            markDead(e);
    }
    if (!ticking_)
        compact();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn) {
    for (Entry& e : methods_) {
        if (e.target == target && e.alive && e.key == key) {
            e.fn = std::make_unique<Fn>(std::move(fn));
            return;
        }
    }
    methods_.push_back({target, key, std::make_unique<Fn>(std::move(fn)), true});
    ++target->liveSchedules_;
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Entry& e : methods_) {
        if (e.target == target && e.key == key)
            markDead(e);
    }
    if (!ticking_)
        compact();
}

void Scheduler::unscheduleAll(Node* target) {
    if (target->liveSchedules_ == 0)
        return;
    for (Entry& e : updates_) {
        if (e.target == target)
            markDead(e);
    }
    for (Entry& e : methods_) {
        if (e.target == target)
            markDead(e);
    }
    if (!ticking_)
        compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    const auto& list = key.empty() ? updates_ : methods_;
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) {
        return e.alive && e.target == target && e.key == key;
    });
}

void Scheduler::runUpdates(float dt) {
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        Node* target = updates_[i].target;
        if (!updates_[i].alive || !target->isRunning())
            continue;
        Ref<Node> keep(target);
        target->update(dt);
    }
}

void Scheduler::runMethods(float dt) {
    const size_t count = methods_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!methods_[i].alive || !methods_[i].target->isRunning())
            continue;
        Ref<Node> keep(methods_[i].target);
        // The call may append entries (moving the vector) or reschedule this key, so the
        // function is taken out for the call and put back unless it was replaced.
        std::unique_ptr<Fn> fn = std::move(methods_[i].fn);
        (*fn)(dt);
        // The entry may have moved (appends) or been replaced (schedule with the same key).
        Entry& e = methods_[i];
        if (!e.fn)
            e.fn = std::move(fn);
    }
}

void Scheduler::tick(float dt) {
    ++ticking_;
    runUpdates(dt);
    runMethods(dt);
    if (--ticking_ == 0)
        compact();
}

void Scheduler::markDead(Entry& e) {
    if (e.alive) {
        e.alive = false;
        --e.target->liveSchedules_;
        unscheduled_ = true;
    }
}

void Scheduler::compact() {
    if (!unscheduled_)
        return;
    unscheduled_ = false;
    const auto dead = [](const Entry& e) { return !e.alive; };
    std::erase_if(updates_, dead);
    std::erase_if(methods_, dead);
}

}  // namespace engine
