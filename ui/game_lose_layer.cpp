#include "ui/game_lose_layer.h"

#include "engine/engine.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "state/sound.h"
#include "ui/labelled_button.h"

namespace {
enum Tag { kLevelSelect = 0, kReplay = 1 };
constexpr float kButtonY = 100.8f;
}  // namespace

engine::Ref<GameLoseLayer> GameLoseLayer::create() {
    return engine::makeInitialized<GameLoseLayer>();
}

bool GameLoseLayer::init() {
    if (!BaseLayer::init())
        return false;
    InitUI();
    InitTouchInfo();
    return true;
}

void GameLoseLayer::InitUI() {
    PlayEffectIfSoundOn("shibai.mp3");
    AddDimmer();
    AddPicture("pausebg.png", 640, 324);
    AddPicture("SBWZ.png", 640, 576);
    AddPicture("shibaile.png", 640, 360);
    auto handler = [this](engine::ImageButton* b) { BtnCallBack(b); };
    auto toSelect = MakeLabelledButton("btnfou.png", "btnfou1.png", "btnzhucaidan.png", 550.4f,
                                       kButtonY, kLevelSelect, handler);
    toSelect->setShortcuts(engine::shortcut::Back);
    auto replay = MakeLabelledButton("btnfou.png", "btnfou1.png", "btnchongwan.png", 729.6f,
                                     kButtonY, kReplay, handler);
    replay->setShortcuts(engine::shortcut::Confirm | engine::shortcut::Restart);
    auto menu = engine::Menu::create({toSelect, replay});
    menu->setPosition(0, 0);
    addChild(menu);
}

void GameLoseLayer::BtnCallBack(engine::ImageButton* sender) {
    DanLi* state = DanLi::GetDanLi();
    state->BoFangAnJian();
    const int tag = sender->tag();
    if (tag != kLevelSelect && tag != kReplay)
        return;
    Close();
    if (tag == kReplay)
        state->PrepareReplay();
    const int levels = state->ownLevel ? kOwnLevelsScreen : 1;
    engine::director().replaceScene(
        SceneManager::GetInteren()->ChangedScene(tag == kReplay ? 2 : levels));
}
