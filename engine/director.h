// The frame loop: runs the scene, steps one frame at a time and draws the tree.
//
// One frame, in this order:
//   1. input: queued touches and keys are delivered to the listeners;
//   2. scene switch: a scene given to replaceScene() becomes the running one, and the old
//      scene with everything on it is released;
//   3. updates: update() of every scheduled node, in the order they were scheduled;
//   4. scheduled methods, in the order they were scheduled;
//   5. actions, in the order they were run;
//   6. end: if end() was asked for, the running scene is released and the loop is over.
// Values saved to the store during a frame are written together when it ends, so a crash
// keeps all of what one frame's handlers saved or none of it.
// Drawing is separate (draw()), done by the backend after the step.
#pragma once

#include <functional>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/view.h"

namespace engine {

class Engine;
class Renderer;

class Director {
  public:
    // The director of `engine`, which outlives it.
    explicit Director(Engine& engine) : engine_(engine) {}
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    View* view() const { return view_.get(); }
    void setView(Ref<View> view);
    // Called whenever a view is set; a backend opens its window from it.
    std::function<void(View&)> onViewSet;
    // The design area (1280 by 720 unless the view says otherwise).
    Size designSize() const;

    // GL context attributes the backend asks for when it opens the window from the view; the
    // application sets them in its initContextAttributes().
    void setContextAttributes(const ContextAttributes& a) { attributes_ = a; }
    const ContextAttributes& contextAttributes() const { return attributes_; }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds);
    double animationInterval() const { return interval_; }

    // Makes the first running scene at once.
    void runWithScene(Ref<Scene> scene);
    // The scene replaces the running one at the next scene-switch point of the frame loop.
    void replaceScene(Ref<Scene> scene);
    Scene* runningScene() const { return running_.get(); }
    // Switches to a pending scene now instead of at the next frame. Only for start-up code
    // that runs between frames, never from inside a frame's handlers.
    void applyPendingScene() { switchScene(); }
    Scene* pendingScene() const { return next_.get(); }

    // While stopped, stepFrame() does nothing (the application is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Ends the application after the current handler returns (at the end of the frame).
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }

    // Runs one frame (see the order above) with its engine bound to this thread, so that the
    // game's code in the frame works for this engine; no-op when stopped or ended.
    void stepFrame();
    // Frames stepped so far.
    long frameCount() const { return frames_; }
    // Draws the running scene.
    void draw(Renderer& renderer) const;
    // Releases every scene now (used when the engine shuts down).
    void purge();

  private:
    void switchScene();

    Engine& engine_;
    Ref<View> view_;
    ContextAttributes attributes_;
    Ref<Scene> running_;
    Ref<Scene> next_;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    long frames_ = 0;
};

}  // namespace engine
