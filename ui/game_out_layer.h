// The quit confirmation over the title screen: no closes it, yes ends the game.
#pragma once

#include "state/base_layer.h"

class GameOutLayer : public BaseLayer {
  public:
    static engine::Ref<GameOutLayer> create();
    bool init() override;
    void InitUI();
    void BtnCallBack(engine::ImageButton* sender);
};
