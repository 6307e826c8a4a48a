/*
 * Builds dialogs by kind, remembers the last one built and passes key presses to it. Each engine
 * has its own factory attached, so games in one process do not share a current dialog. After
 * ForgetIfCurrent or OnClear drops the dialog, key presses go nowhere.
 */
#include "app/layer_manager.h"

#include "engine/engine.h"

#include "ui/game_lose_layer.h"
#include "ui/game_out_layer.h"
#include "ui/game_pause_layer.h"
#include "ui/game_win_layer.h"

namespace {
// The key the factory is attached to its engine under.
constexpr char kAttachKey = 0;

// The key is the address of kAttachKey; its value plays no part.
LayerManager* Attached(engine::Engine* e) {
    return e ? static_cast<LayerManager*>(e->attached(&kAttachKey)) : nullptr;
}
}  // namespace

LayerManager* LayerManager::GetInsten() {
    engine::Engine& e = *engine::Engine::current();
    if (LayerManager* factory = Attached(&e))
        return factory;
    return Of(e).get();
}

engine::Ref<LayerManager> LayerManager::Of(engine::Engine& e) {
    if (LayerManager* factory = Attached(&e))
        return engine::Ref<LayerManager>(factory);
    const engine::Engine::Scope bound(&e);
    engine::Ref<LayerManager> factory(new LayerManager());
    // The deleter frees nothing itself: it holds a copy of the Ref, which keeps the factory alive
    // as long as the engine keeps the attachment.
    e.attach(&kAttachKey, std::shared_ptr<LayerManager>(factory.get(), [keep = factory](auto*) {}));
    return factory;
}

void LayerManager::ForgetIfCurrent(const BaseLayer* dialog) {
    // Goes through the dialog's own engine, since GetInsten serves the thread's current game and
    // makes a factory when there is none.
    LayerManager* factory = Attached(dialog->engine());
    if (factory && factory->currLayer == dialog)
        factory->currLayer = nullptr;
}

engine::Ref<BaseLayer> LayerManager::AddOneLayer(int kind) {
    currLayer = nullptr;
    engine::Ref<BaseLayer> dialog;
    switch (kind) {
        case 0:
            dialog = GameOutLayer::create();
            break;
        case 1:
            dialog = GamePauseLayer::create();
            break;
        case 2:
            dialog = GameWinLayer::create();
            break;
        case 3:
            dialog = GameLoseLayer::create();
            break;
        default:
            break;
    }
    currLayer = dialog.get();
    return dialog;
}

void LayerManager::SetOnKeyDown(int keyCode) {
    if (currLayer)
        currLayer->SetOnKeyDown(keyCode);
}

void LayerManager::OnClear() {
    currLayer = nullptr;
}
