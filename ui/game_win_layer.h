// The win dialog: the stars of this play, the saved best and unlock, and three ways on.
#pragma once

#include "state/base_layer.h"

class GameWinLayer : public BaseLayer {
  public:
    static engine::Ref<GameWinLayer> create();
    bool init() override;
    void InitUI();
    void BtnCallBack(engine::ImageButton* sender);
};
