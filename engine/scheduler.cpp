/*
 * Calls the update functions and keyed methods of nodes on every tick, from two lists that follow
 * the same rules. Unscheduling marks an entry dead, so it stops at once, and compact() erases it
 * when no tick is walking the lists. That keeps indexes stable while callbacks schedule and
 * unschedule.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    // A dead entry of the same target does not count, so a node unscheduled and scheduled again
    // within one tick gets a new entry at the end.
    for (Entry& e : updates_) {
        if (e.target == target && e.alive)
            return;
    }
    updates_.push_back(
        {target, {}, std::make_unique<Fn>([target](float dt) { target->update(dt); }), true});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (Entry& e : updates_) {
        if (e.target == target)
            markDead(e);
    }
    // Erasing during a tick would shift the indexes runEntries() walks by, so tick() compacts at
    // its end instead.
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
    // Entries for update() carry an empty key, so an empty key asks about those.
    const auto& list = key.empty() ? updates_ : methods_;
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) {
        return e.alive && e.target == target && e.key == key;
    });
}

void Scheduler::runEntries(std::vector<Entry>& entries, float dt) {
    // Taken before the loop, so entries appended to this list while it runs wait for the next
    // tick.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries[i].alive || !entries[i].target->isRunning())
            continue;
        // The callback may drop the last other reference to its node; this one keeps the node
        // alive until the iteration ends.
        Ref<Node> keep(entries[i].target);
        // The call may append entries (moving the vector) or reschedule this key, so the
        // function is moved out for the call and put back unless it was replaced.
        std::unique_ptr<Fn> fn = std::move(entries[i].fn);
        (*fn)(dt);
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
    if (--ticking_ == 0)
        compact();
}

void Scheduler::markDead(Entry& e) {
    if (e.alive) {
        e.alive = false;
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
