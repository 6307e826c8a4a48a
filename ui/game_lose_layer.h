// The lose dialog: why the level was lost; back to the level select, or replay the level, or,
// after three losses of it in a row, watch the level played through by its recorded solution.
#pragma once

#include "state/base_layer.h"

class GameLoseLayer : public BaseLayer {
  public:
    static engine::Ref<GameLoseLayer> create();
    bool init() override;
    void InitUI();
    void BtnCallBack(engine::ImageButton* sender);
};
