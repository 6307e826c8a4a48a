// The screens and dialogs of the game by kind: the one place that names every screen and
// dialog class, handed to the router and the dialog factory, which sit below them.
#pragma once

#include "engine/ref.h"
#include "state/base_layer.h"
#include "state/base_scene.h"

// A new screen of `kind` (0 title, 1 level select, 2 play field); null for another kind or
// when the screen cannot be made (a play field whose level files could not be read).
engine::Ref<BaseScene> MakeScreen(int kind);
// A new dialog of `kind` (0 quit confirmation, 1 pause, 2 win, 3 lose); null for another kind.
engine::Ref<BaseLayer> MakeDialog(int kind);
