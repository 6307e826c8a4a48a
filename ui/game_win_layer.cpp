/*
 * Records the win, shows its stars and leads on to the next screen. Recording is part of InitUI,
 * so it happens when the dialog is made, whichever button follows. BtnCallBack first turns the
 * pressed tag into a screen number, then closes the dialog, prepares the level if the play field
 * comes next, and only then builds and enters the scene.
 */
#include "ui/game_win_layer.h"

#include "engine/engine.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "state/sound.h"
#include "ui/labelled_button.h"
#include "ui/piece_cards.h"

namespace {
enum Tag { kLevelSelect = 0, kNextLevel = 1, kReplay = 2 };
// Level indices start at 0, so 23 is the last of the 24.
constexpr int kLastLevelIndex = 23;
constexpr float kButtonY = 100.8f;
}  // namespace

engine::Ref<GameWinLayer> GameWinLayer::create() {
    return engine::makeInitialized<GameWinLayer>();
}

bool GameWinLayer::init() {
    if (!BaseLayer::init())
        return false;
    InitUI();
    InitTouchInfo();
    return true;
}

void GameWinLayer::InitUI() {
    DanLi* state = DanLi::GetDanLi();
    PlayEffectIfSoundOn("shengli.mp3");
    AddDimmer();
    AddPicture("pausebg.png", 640, 324);
    AddPicture("SLWZ.png", 640, 576);
    engine::Sprite* left = AddPicture("jiesuanxing.png", 512, 360);
    engine::Sprite* middle = AddPicture("jiesuanxing.png", 640, 388.8f);
    engine::Sprite* right = AddPicture("jiesuanxing.png", 768, 360);

    auto handler = [this](engine::ImageButton* b) { BtnCallBack(b); };
    auto toSelect = MakeLabelledButton("btnfou.png", "btnfou1.png", "btnzhucaidan.png", 473.6f,
                                       kButtonY, kLevelSelect, handler);

    // Tied to building the dialog: running InitUI again to refresh the pictures would call this
    // again too.
    state->RecordWin();
    // The stars start visible and are hidden from the right: a starCount of 2 hides only the right
    // one. Values other than 0, 1 and 2 leave three showing.
    switch (state->starCount) {
        case 0:
            left->setVisible(false);
            middle->setVisible(false);
            right->setVisible(false);
            break;
        case 1:
            middle->setVisible(false);
            right->setVisible(false);
            break;
        case 2:
            right->setVisible(false);
            break;
        default:
            break;
    }

    auto next = MakeLabelledButton("btnfou.png", "btnfou1.png", "btnxiayiguan.png", 640, kButtonY,
                                   kNextLevel, handler);
    auto replay = MakeLabelledButton("btnfou.png", "btnfou1.png", "btnchongwan.png", 806.4f,
                                     kButtonY, kReplay, handler);
    toSelect->setShortcuts(engine::shortcut::Back);
    next->setShortcuts(engine::shortcut::Confirm);
    replay->setShortcuts(engine::shortcut::Restart);
    auto menu = engine::Menu::create({toSelect, next, replay});
    menu->setPosition(0, 0);
    addChild(menu);
}

void GameWinLayer::BtnCallBack(engine::ImageButton* sender) {
    DanLi* state = DanLi::GetDanLi();
    state->BoFangAnJian();
    int screen = -1;
    switch (sender->tag()) {
        case kLevelSelect:
            screen = state->ownLevel ? kOwnLevelsScreen : 1;
            break;
        case kNextLevel:
            // After an own level the next is the player's choice, on the list of them. The
            // next of the 24 is open after the player's own win; after a watched solution it
            // may still be locked, and "next" then leads to the level select.
            if (state->ownLevel) {
                screen = kOwnLevelsScreen;
            } else if (state->currGK < kLastLevelIndex && state->gkData[state->currGK + 1] >= 0) {
                // The index test comes first, so gkData is read at 23 at most; a negative entry is
                // a locked level. From currGK 4, an entry of 0 at index 5 moves on to 5, and -1
                // goes to the level select. The step must precede GetCurrGKData below.
                ++state->currGK;
                screen = 2;
            } else {
                screen = 1;
            }
            break;
        case kReplay:
            screen = 2;
            break;
        default:
            // An unknown tag leaves the dialog open, and the -1 never reaches ChangedScene.
            return;
    }
    Close();
    if (screen == 2 && sender->tag() == kReplay)
        state->PrepareReplay();
    else if (screen == 2)
        state->GetCurrGKData();
    auto scene = SceneManager::GetInteren()->ChangedScene(screen);
    // Read only after the level was prepared above. A replay shows no card that was dismissed
    // before.
    if (screen == 2 && state->levelReadable)
        PieceCardLayer::ShowNew(*scene);
    engine::director().replaceScene(scene);
}
