// The settings dialog, over the title screen or the pause dialog: the music and effects
// volumes, the window on the whole screen (where the platform has a window), the language,
// a reset and the way back.
#pragma once

#include <functional>
#include <vector>

#include "state/base_layer.h"

class DanLi;

class SettingsLayer : public BaseLayer {
  public:
    static constexpr int kKind = 4;  // its kind for the dialog factory

    static engine::Ref<SettingsLayer> create();
    bool init() override;
    void InitUI();
    void BtnCallBack(engine::ImageButton* sender);

    // Opens a settings dialog on `screen` above everything there, named as the open dialog
    // until it closes, when `opener` (the dialog it was opened from, or null) is again.
    // `refreshOpener` is called after the language or the sound setting changed here, for
    // the screen and the opener to show the new words and the sound setting.
    static void Open(engine::Node& screen, BaseLayer* opener, std::function<void()> refreshOpener);

    // The lit steps of the two volume bars, as shown.
    int MusicStepsShown() const;
    int EffectsStepsShown() const;
    // The fullscreen button, or null where the platform has no window to put on the screen.
    engine::ImageButton* fullscreenButton = nullptr;  // owned by the dialog's menu

  private:
    void ShowValues();
    void ChangeVolume(int DanLi::*volume, int by);
    // Builds the dialog's pictures again after a change of language; the keys' highlight
    // stays on the button of `tag`.
    void Rebuild(int tag);

    BaseLayer* opener_ = nullptr;  // a dialog under this one on the same screen, or null
    std::function<void()> refreshOpener_;
    std::vector<engine::Sprite*> musicSteps_, effectsSteps_;  // lit cells, children
    engine::Sprite* fullscreenOn_ = nullptr;                  // labels on the button
    engine::Sprite* fullscreenOff_ = nullptr;
};
