#include "ui/game_lose_layer.h"

#include <vector>

#include "engine/engine.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "state/sound.h"
#include "ui/demo_player.h"
#include "ui/labelled_button.h"

namespace {
enum Tag { kLevelSelect = 0, kReplay = 1, kSolution = 2 };
constexpr float kButtonY = 100.8f;
// Losses of one level in a row after which the dialog offers its solution.
constexpr int kLossesBeforeSolution = 3;
// The picture saying why the level was lost, by DanLi::gameResult: time ran out, or a walker
// fell out of play.
const char* ReasonPicture(int gameResult) {
    return gameResult == 1 ? "losttime.png" : "lostpiece.png";
}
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
    const DanLi* state = DanLi::GetDanLi();
    AddPicture(ReasonPicture(state->gameResult), 640, 360);
    // With the solution on offer the row has three buttons, 179.2 apart around the centre.
    // The solutions are the 24 levels' own: a level of the player's own is offered none.
    const bool offerSolution = !state->ownLevel && state->lossesInARow >= kLossesBeforeSolution &&
                               state->SolutionOfCurrGK();
    const float left = offerSolution ? 460.8f : 550.4f;
    const float middle = offerSolution ? 640.0f : 729.6f;
    auto handler = [this](engine::ImageButton* b) { BtnCallBack(b); };
    auto toSelect = MakeLabelledButton("btnfou.png", "btnfou1.png", "btnzhucaidan.png", left,
                                       kButtonY, kLevelSelect, handler);
    toSelect->setShortcuts(engine::shortcut::Back);
    auto replay = MakeLabelledButton("btnfou.png", "btnfou1.png", "btnchongwan.png", middle,
                                     kButtonY, kReplay, handler);
    replay->setShortcuts(engine::shortcut::Confirm | engine::shortcut::Restart);
    std::vector<engine::Ref<engine::ImageButton>> buttons = {toSelect, replay};
    if (offerSolution) {
        buttons.push_back(MakeLabelledButton("btnfou.png", "btnfou1.png", "btnjiefa.png", 819.2f,
                                             kButtonY, kSolution, handler));
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    addChild(menu);
}

void GameLoseLayer::BtnCallBack(engine::ImageButton* sender) {
    DanLi* state = DanLi::GetDanLi();
    state->BoFangAnJian();
    const int tag = sender->tag();
    if (tag != kLevelSelect && tag != kReplay && tag != kSolution)
        return;
    Close();
    if (tag == kReplay)
        state->PrepareReplay();
    else if (tag == kSolution)
        state->GetCurrGKData();
    const int levels = state->ownLevel ? kOwnLevelsScreen : 1;
    auto scene = SceneManager::GetInteren()->ChangedScene(tag == kLevelSelect ? levels : 2);
    const DemoPlan* solution = tag == kSolution ? state->SolutionOfCurrGK() : nullptr;
    if (solution && state->levelReadable) {
        state->playingSolution = true;
        DemoPlayer::Attach(*scene, *solution);
    }
    engine::director().replaceScene(scene);
}
