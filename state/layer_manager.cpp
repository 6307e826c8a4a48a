#include "state/layer_manager.h"

#include "ui/game_lose_layer.h"
#include "ui/game_out_layer.h"
#include "ui/game_pause_layer.h"
#include "ui/game_win_layer.h"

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
