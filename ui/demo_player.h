// Plays a plan on the play field by itself: each planned touch is given at its frame, as the
// player's touch would be. Over the play it marks each touch, a ring closing in on the point a
// moment before and a ripple spreading from it after, and says that this is a demo; the marks
// take no touches and change nothing of the play.
#pragma once

#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"
#include "state/demo_plan.h"

class DemoPlayer : public engine::Node {
  public:
    // Frames the ring shows before a touch, and the ripple after it.
    static constexpr long kLeadFrames = 40;
    static constexpr long kRippleFrames = 30;

    // Adds a player of `plan` to `scene`, a play field's scene that has not started yet.
    static void Attach(engine::Scene& scene, DemoPlan plan);

    explicit DemoPlayer(DemoPlan plan);
    void onEnter() override;
    void update(float dt) override;

    // Whether the ring before touch `index` of the plan, or the ripple after it, is shown.
    bool RingShown(size_t index) const;
    bool RippleShown(size_t index) const;
    bool WordShown() const;

  private:
    // Gives the touches planned for `frame`: at once when `now`, else queued for the next frame.
    void Touches(long frame, bool now);
    // Shows the marks as they stand after frame `ran` of the play.
    void ShowMarks(long ran, bool playing);

    DemoPlan plan_;
    long frame_ = 0;  // the frame of the level's play that runs next
    std::vector<engine::Ref<engine::Sprite>> rings_;
    std::vector<engine::Ref<engine::Sprite>> ripples_;
    engine::Ref<engine::Sprite> word_;
};
