// Timed behaviour on a node, counted in whole frames so that long runs never drift.
//
// An action's first frame is the frame it is run in (time 0). An action lasting D frames
// finishes on its frame D, and whatever follows it in a sequence starts on that same frame,
// so a 1.2 s wait followed by a call-back calls back exactly 72 frames after it was run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Node;
class Sprite;
class SpriteFrame;

class Action : public RefCounted {
  public:
    // Binds the action to its node and resets it; called by Node::runAction.
    virtual void start(Node* target);
    // Advances by one frame; true once the action has finished.
    virtual bool advance() = 0;
    // Marks the action stopped; a stopped action never calls back again.
    virtual void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    Node* target() const { return target_; }

  protected:
    Node* target_ = nullptr;  // weak: the action manager keeps the node alive while stepping
    bool stopped_ = false;
};

// Converts seconds to whole frames at a frame interval in seconds.
int framesFor(double seconds, double interval = 1.0 / 60.0);

// Does nothing for a number of frames.
class Wait : public Action {
  public:
    // Made from seconds, the wait takes whole frames at the frame rate of the target's
    // director when it starts.
    static Ref<Wait> create(double seconds);
    static Ref<Wait> createFrames(int frames);
    void start(Node* target) override;
    bool advance() override;
    // Known from the start on when made from seconds.
    int frames() const { return frames_; }

  private:
    double seconds_ = -1;  // -1 when made from frames
    int frames_ = 0;
    int elapsed_ = 0;
};

// Calls a function once, on the frame it is reached.
class CallBack : public Action {
  public:
    static Ref<CallBack> create(std::function<void()> fn);
    bool advance() override;

  private:
    std::function<void()> fn_;
};

// Shows a list of frames on a sprite, a fixed number of frames each; played once (the last
// frame stays) or repeated forever. The first frame is shown as soon as it is run.
class FrameAnimation : public Action {
  public:
    static Ref<FrameAnimation> create(std::vector<Ref<SpriteFrame>> frames, double delaySeconds,
                                      bool forever);
    void start(Node* target) override;
    bool advance() override;
    // Whole frames at the frame rate of the target's director, known from the start on.
    int delayFrames() const { return delayFrames_; }

  private:
    void show(size_t index);

    std::vector<Ref<SpriteFrame>> frames_;
    Sprite* sprite_ = nullptr;  // the target as a sprite, found once when the action starts
    double delaySeconds_ = 0;
    int delayFrames_ = 1;
    bool forever_ = false;
    size_t step_ = 0;       // the picture of the next frame; frames_.size() once a run is over
    int framesInStep_ = 0;  // frames that picture has been shown for so far
    size_t shown_ = static_cast<size_t>(-1);
};

// Runs actions one after another.
class Sequence : public Action {
  public:
    static Ref<Sequence> create(std::vector<Ref<Action>> actions);
    void start(Node* target) override;
    bool advance() override;
    void stop() override;

  private:
    std::vector<Ref<Action>> actions_;
    size_t current_ = 0;
};

// Runs two actions side by side; finished when both are.
class Together : public Action {
  public:
    static Ref<Together> create(Ref<Action> first, Ref<Action> second);
    void start(Node* target) override;
    bool advance() override;
    void stop() override;

  private:
    Ref<Action> first_, second_;
    bool firstDone_ = false, secondDone_ = false;
};

// Holds the running actions of all nodes and advances them once per frame.
class ActionManager {
  public:
    void add(Node* target, Ref<Action> action);
    void stopAll(Node* target);
    int count(const Node* target) const;
    // Advances every action of every running node whose actions are not paused, in the order
    // they were run. Actions run during this step take their first frame in it too.
    void tick();

  private:
    struct Entry {
        Node* target;  // weak: nodes stop their actions before they are destroyed
        Ref<Action> action;
        bool alive;
    };
    std::vector<Entry> entries_;
    int ticking_ = 0;
    bool stoppedWhileTicking_ = false;  // an entry died during the tick: erase after it
};

}  // namespace engine
