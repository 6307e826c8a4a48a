#include "state/layer_manager.h"

namespace {
engine::Ref<LayerManager>& instance() {
    static engine::Ref<LayerManager> factory;
    return factory;
}
}  // namespace

LayerManager* LayerManager::GetInsten() {
    if (!instance())
        instance() = engine::Ref<LayerManager>(new LayerManager());
    return instance().get();
}

void LayerManager::Reset() {
    instance() = nullptr;
}

void LayerManager::ForgetIfCurrent(const BaseLayer* dialog) {
    if (instance() && instance()->currLayer == dialog)
        instance()->currLayer = nullptr;
}

engine::Ref<BaseLayer> LayerManager::AddOneLayer(int kind) {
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
