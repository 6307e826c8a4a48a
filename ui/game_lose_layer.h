// The lose dialog: back to the level select, or replay the level.
#pragma once

#include "state/base_layer.h"

class GameLoseLayer : public BaseLayer {
  public:
    static engine::Ref<GameLoseLayer> create();
    bool init() override;
    void InitUI();
    void BtnCallBack(engine::ImageButton* sender);
};
