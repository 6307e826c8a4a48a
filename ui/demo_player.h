// Plays a plan on the play field by itself: each planned touch is given at its frame, as the
// player's touch would be.
#pragma once

#include "engine/node.h"
#include "state/demo_plan.h"

class DemoPlayer : public engine::Node {
  public:
    // Adds a player of `plan` to `scene`, a play field's scene that has not started yet.
    static void Attach(engine::Scene& scene, DemoPlan plan);

    explicit DemoPlayer(DemoPlan plan);
    void onEnter() override;
    void update(float dt) override;

  private:
    // Gives the touches planned for `frame`: at once when `now`, else queued for the next frame.
    void Touches(long frame, bool now);

    DemoPlan plan_;
    long frame_ = 0;  // the frame of the level's play that runs next
};
