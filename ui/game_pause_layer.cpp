/*
 * Builds the pause panel and carries out the player's choice on it. Making the layer runs InitUI,
 * which lays out the panel's buttons and lets AddSoundAndSettings add the bottom row. The panel's
 * own buttons share one handler and are told apart by tag in BtnCallBack, while those of the
 * bottom row carry their actions with them. Continuing clears DanLi's isPause; leaving or
 * restarting replaces the scene.
 */
#include "ui/game_pause_layer.h"

#include "engine/engine.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "state/sound.h"
#include "ui/labelled_button.h"
#include "ui/piece_cards.h"
#include "ui/settings_layer.h"

namespace {
enum Tag { kTitle = 0, kContinue = 1, kRestart = 2, kPieceCards = 3 };
// The round button of the pieces' cards, on the panel's top left corner.
constexpr float kCardsButtonX = 392.0f, kCardsButtonY = 552.0f;
}  // namespace

engine::Ref<GamePauseLayer> GamePauseLayer::create() {
    return engine::makeInitialized<GamePauseLayer>();
}

bool GamePauseLayer::init() {
    if (!BaseLayer::init())
        return false;
    InitUI();
    InitTouchInfo();
    return true;
}

// Runs again after a change in the settings dialog, so it must build the whole panel from an empty
// child list. InitTouchInfo stays in init because the layer itself is kept.
void GamePauseLayer::InitUI() {
    AddDimmer();
    AddPicture("pausebg.png", 640, 324);
    AddPicture("ztwz.png", 640, 576);
    auto handler = [this](engine::ImageButton* b) { BtnCallBack(b); };
    // The wide buttons stand 108 apart, at 432, 324 and 216.
    auto button = [&](const char* label, float y, int tag) {
        return MakeLabelledButton("btnkuandi.png", "btnkuandi1.png", label, 640, y, tag, handler);
    };
    auto resume = button("jixuyouxi.png", 324, kContinue);
    resume->setShortcuts(engine::shortcut::Back | engine::shortcut::Confirm);
    auto restart = button("chongxinkaishi.png", 216, kRestart);
    restart->setShortcuts(engine::shortcut::Restart);
    auto cards = engine::ImageButton::create("btnkapian.png", "btnkapian1.png", handler);
    cards->setPosition(kCardsButtonX, kCardsButtonY);
    cards->setTag(kPieceCards);
    auto menu =
        engine::Menu::create({button("zhucaidan.png", 432, kTitle), resume, restart, cards});
    menu->setPosition(0, 0);
    addChild(menu);
    AddSoundAndSettings();
}

// --- the sound toggle and the settings dialog ---

void GamePauseLayer::AddSoundAndSettings() {
    // Takes the picture's base name: "btnshezhi" gives btnshezhi.png and, for the pressed state,
    // btnshezhi1.png. The click comes before the action, so it is asked for under the old sound
    // setting.
    const auto round = [](const char* picture, float x, std::function<void()> action) {
        auto b = engine::ImageButton::create(std::string(picture) + ".png",
                                             std::string(picture) + "1.png",
                                             [action = std::move(action)](engine::ImageButton*) {
                                                 DanLi::GetDanLi()->BoFangAnJian();
                                                 action();
                                             });
        b->setPosition(x, 106);
        return b;
    };
    auto on = round("btnshengyin", 560, [this] {
        SetSoundOn(false);
        SoundSettingChanged();
    });
    auto off = round("btnjingyin", 560, [this] {
        SetSoundOn(true);
        SoundSettingChanged();
    });
    // Plain pointers into the menu made below: they hold only until the children are removed, and
    // the next InitUI sets them anew.
    soundOnButton = on.get();
    soundOffButton = off.get();
    auto settings = round("btnshezhi", 720, [this] {
        // Opened on the parent, not on this layer: the refresh removes this layer's children and
        // would take the settings dialog with them. The layer must therefore have a parent when
        // the button is pressed.
        SettingsLayer::Open(*parent(), this, [this] {
            // Built again in the language now chosen.
            removeAllChildren();
            InitUI();
        });
    });
    auto menu = engine::Menu::create({on, off, settings});
    menu->setPosition(0, 0);
    addChild(menu);
    SoundSettingChanged();
}

void GamePauseLayer::SoundSettingChanged() {
    soundOnButton->setVisible(SoundOn());
    soundOffButton->setVisible(!SoundOn());
}

void GamePauseLayer::BtnCallBack(engine::ImageButton* sender) {
    DanLi* state = DanLi::GetDanLi();
    state->BoFangAnJian();
    switch (sender->tag()) {
        case kTitle:
            Close();
            engine::director().replaceScene(SceneManager::GetInteren()->ChangedScene(0));
            break;
        case kContinue:
            Close();
            state->isPause = false;
            // The music held while the player was away goes on where it stopped.
            if (SoundOn())
                engine::audio().resumeBackgroundMusic();
            break;
        case kRestart:
            Close();
            // The level is made ready before its scene is built.
            state->PrepareReplay();
            engine::director().replaceScene(SceneManager::GetInteren()->ChangedScene(2));
            break;
        case kPieceCards:
            PieceCardLayer::ShowAll(*this);
            break;
        default:
            break;
    }
}
