// The dialog factory: builds a dialog of a kind and remembers it while it is open.
#pragma once

#include <functional>

#include "state/base_layer.h"

class LayerManager : public engine::Layer {
  public:
    // The dialog factory of the running game (the game whose engine this thread works for;
    // see app/app_delegate.h), made with Of() on the game's first use.
    static LayerManager* GetInsten();
    // The factory of the game on `engine`, made on the first call; the engine keeps it (with
    // whoever else holds it) until it shuts down.
    static engine::Ref<LayerManager> Of(engine::Engine& engine);
    // Clears currLayer of the dialog's game if it names `dialog` (a dialog going away).
    static void ForgetIfCurrent(const BaseLayer* dialog);

    // 0 quit confirmation, 1 pause, 2 win, 3 lose, 4 settings; null for any other kind. The caller
    // adds the dialog to its screen at z-order 8.
    engine::Ref<BaseLayer> AddOneLayer(int kind);
    void SetOnKeyDown(int keyCode);
    void OnClear();

    // Builds a new dialog of `kind`, or returns null for a kind there is no dialog of; the
    // application sets it before the first AddOneLayer, since the dialogs are built on this layer.
    std::function<engine::Ref<BaseLayer>(int kind)> makeDialog;
    // The open dialog, owned by its screen; null while none is open.
    BaseLayer* currLayer = nullptr;
};

// Z-order of dialogs on their screen: above everything else.
constexpr int kDialogZOrder = 8;
