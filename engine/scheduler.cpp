#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    for (Entry& e : updates_) {
        if (e.target == target && e.alive)
            return;
    }
    updates_.push_back({target, {}, [target](float dt) { target->update(dt); }, true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Entry& e : updates_) {
        if (e.target == target)
            e.alive = false;
    }
    if (!ticking_)
        compact(updates_);
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn) {
    for (Entry& e : methods_) {
        if (e.target == target && e.alive && e.key == key) {
            e.fn = std::move(fn);
            return;
        }
    }
    methods_.push_back({target, key, std::move(fn), true});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Entry& e : methods_) {
        if (e.target == target && e.key == key)
            e.alive = false;
    }
    if (!ticking_)
        compact(methods_);
}

void Scheduler::unscheduleAll(Node* target) {
    for (Entry& e : updates_) {
        if (e.target == target)
            e.alive = false;
    }
    for (Entry& e : methods_) {
        if (e.target == target)
            e.alive = false;
    }
    if (!ticking_) {
        compact(updates_);
        compact(methods_);
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    const auto& list = key.empty() ? updates_ : methods_;
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) {
        return e.alive && e.target == target && e.key == key;
    });
}

void Scheduler::runEntries(std::vector<Entry>& entries, float dt) {
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].alive || !entries[i].target->isRunning())
            continue;
        Ref<Node> keep(entries[i].target);
        // The call may append entries (moving the vector) or reschedule this key, so the
        // function is moved out for the call and put back unless it was replaced.
        std::function<void(float)> fn = std::move(entries[i].fn);
        fn(dt);
        // The entry may have moved (appends) or been replaced (schedule with the same key).
        Entry& e = entries[i];
        if (!e.fn)
            e.fn = std::move(fn);
    }
}

void Scheduler::tick(float dt) {
    ++ticking_;
    runEntries(updates_, dt);
    runEntries(methods_, dt);
    --ticking_;
    compact(updates_);
    compact(methods_);
}

void Scheduler::compact(std::vector<Entry>& entries) {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.alive; }),
        entries.end());
}

}  // namespace engine
