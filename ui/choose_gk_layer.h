// The level select: 24 level buttons in six columns and four rows, a back button, and the
// button to the player's own levels where the program has them.
#pragma once

#include "engine/menu.h"
#include "state/base_scene.h"

class ChooseGKLayer : public BaseScene {
  public:
    static engine::Ref<ChooseGKLayer> create();
    bool init() override;
    void InitUI();
    // The back button (tag 0): to the title screen, without a click; the own levels' button
    // (tag 1): to their screen.
    void BtnCallBack(engine::ImageButton* sender);
    // A level button was touched: starts the level unless it is locked.
    void HuiDiaoChooseGKNum(int index);
};
