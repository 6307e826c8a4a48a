// Per-frame calls on nodes: update() of every scheduled node, then scheduled methods.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, const std::string& key, std::function<void(float)> fn);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Runs every update() in the order scheduled, then every method in the order scheduled.
    // Entries added during the tick start next frame; removed ones stop at once. Targets
    // that are not in the running scene are skipped.
    void tick(float dt);

  private:
    using Fn = std::function<void(float)>;
    struct Entry {
        Node* target;  // weak: the node unschedules itself before it is destroyed
        std::string key;
        // On the heap, so that a call can be taken out of its entry for its run by moving a
        // pointer rather than the function.
        std::unique_ptr<Fn> fn;
        bool alive;
    };
    void runEntries(std::vector<Entry>& entries, float dt);
    // Marks an entry dead; it is dropped at the next compact().
    void markDead(Entry& e);
    // Drops the dead entries, when there are any.
    void compact();

    std::vector<Entry> updates_;
    std::vector<Entry> methods_;
    int ticking_ = 0;
    bool unscheduled_ = false;  // some entry is marked dead and not yet dropped
};

}  // namespace engine
