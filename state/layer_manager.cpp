/*
 * Keeps one dialog factory per engine, attached under the address of a file-local key, and passes
 * key presses to the dialog it built last. That dialog is held by a plain pointer, so it must be
 * forgotten through ForgetIfCurrent or OnClear before it is destroyed.
 */
#include "state/layer_manager.h"

#include "engine/engine.h"

namespace {
// The key the factory is attached to its engine under.
constexpr char kAttachKey = 0;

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
    // The deleter deletes nothing; its captured Ref is what keeps the factory alive for the
    // engine.
    e.attach(&kAttachKey, std::shared_ptr<LayerManager>(factory.get(), [keep = factory](auto*) {}));
    return factory;
}

void LayerManager::ForgetIfCurrent(const BaseLayer* dialog) {
    LayerManager* factory = Attached(dialog->engine());
    if (factory && factory->currLayer == dialog)
        factory->currLayer = nullptr;
}

engine::Ref<BaseLayer> LayerManager::AddOneLayer(int kind) {
    // Cleared before building, so no key reaches the previous dialog while makeDialog runs.
    currLayer = nullptr;
    engine::Ref<BaseLayer> dialog = makeDialog ? makeDialog(kind) : nullptr;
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
