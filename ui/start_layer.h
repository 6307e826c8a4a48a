// The title screen: game name, exit, start and the sound toggle; owns the title music.
#pragma once

#include "engine/menu.h"
#include "state/base_scene.h"

class StartLayer : public BaseScene {
  public:
    static engine::Ref<StartLayer> create();
    bool init() override;
    void InitUI();
    void BtnCallBack(engine::ImageButton* sender);
    // Shows the toggle button that matches the sound setting, starts or stops the title
    // music and saves the setting. The argument is not used.
    void ChangeMusic(int);

    // The settings button, top right, opens the settings dialog.
    void AddSettingsButton();
    // After a change in the settings dialog: the pictures again in the language now chosen,
    // and the sound toggle and the title music as the sound setting says.
    void RefreshAfterSettings();

    engine::ImageButton* soundOnButton = nullptr;   // owned by the screen's menu
    engine::ImageButton* soundOffButton = nullptr;  // owned by the screen's menu
};
