// The pause dialog: to the title screen, continue, or restart the level; its corner button shows
// the cards of the pieces on the field again.
#pragma once

#include "state/base_layer.h"

class GamePauseLayer : public BaseLayer {
  public:
    static engine::Ref<GamePauseLayer> create();
    bool init() override;
    void InitUI();
    void BtnCallBack(engine::ImageButton* sender);
};
