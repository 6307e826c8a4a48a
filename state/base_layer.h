// Base of the four dialogs, with the pieces every dialog is built from.
#pragma once

#include <string>
#include <vector>

#include "engine/menu.h"

class BaseLayer : public engine::Layer {
  public:
    ~BaseLayer() override;

    virtual void SetOnKeyDown(int keyCode);
    virtual void SetOnKeyUp(int keyCode);
    // The sound setting changed while the dialog was open (the mute key): a dialog that
    // shows it shows it anew.
    virtual void SoundSettingChanged();

    // The barrier: a swallowing listener that takes every touch, so nothing under the
    // dialog is reached; the dialog's own menu lies above it and still gets its touches.
    void InitTouchInfo();

  protected:
    // A black sprite over the whole screen, opacity 200: the first child of every dialog.
    void AddDimmer();
    engine::Sprite* AddPicture(const std::string& file, float x, float y);
    // Removes the dialog from its screen and clears the factory's current dialog. The
    // dialog may be destroyed by this unless a caller up the stack holds it.
    void Close();
};
