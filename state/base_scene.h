// Base of the three full screens: key hooks that do nothing, and the screen change.
#pragma once

#include "engine/node.h"

class BaseScene : public engine::Layer {
  public:
    // Tells the router, so that it never names a screen that is gone.
    ~BaseScene() override;

    virtual void SetOnKeyDown(int keyCode);
    virtual void SetOnKeyUp(int keyCode);
    // Replaces the running scene by a new screen of `kind` (0 title, 1 level select,
    // 2 play field), with no transition.
    virtual void ChangeScene(int kind);
};
