/*
 * Builds the title screen and answers its buttons. InitUI adds the pictures and menus, then calls
 * ChangeMusic, which brings the sound buttons, the music and the saved setting in line with
 * shengYin. BtnCallBack handles the row of buttons by tag, while the settings button has its own
 * handler. When the settings dialog reports a change, RefreshAfterSettings replaces the screen's
 * contents by running InitUI again.
 */
#include "ui/start_layer.h"

#include "engine/engine.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"
#include "ui/labelled_button.h"
#include "ui/settings_layer.h"

namespace {
// kSoundOn marks the button shown while sound is on, so pressing it turns the sound off; kSoundOff
// is the reverse.
enum Tag { kExit = 0, kStart = 1, kSoundOn = 2, kSoundOff = 3 };
constexpr float kButtonRowY = 144;
}  // namespace

engine::Ref<StartLayer> StartLayer::create() {
    return engine::makeInitialized<StartLayer>();
}

bool StartLayer::init() {
    if (!BaseScene::init())
        return false;
    InitUI();
    return true;
}

void StartLayer::InitUI() {
    auto bg = engine::Sprite::create("bg.png");
    bg->setPosition(640, 360);
    addChild(bg);
    auto name = engine::Sprite::create("gamename.png");
    name->setPosition(640, 432);
    addChild(name);

    auto handler = [this](engine::ImageButton* b) { BtnCallBack(b); };
    auto button = [&](const char* label, float x, int tag) {
        return MakeLabelledButton("btnkuandi.png", "btnkuandi1.png", label, x, kButtonRowY, tag,
                                  handler);
    };
    auto exitButton = button("tuichuyouxi.png", 320, kExit);
    auto startButton = button("kaishiyouxi.png", 640, kStart);
    // Back on the title screen asks whether to quit, as the exit button does.
    exitButton->setShortcuts(engine::shortcut::Back);
    startButton->setShortcuts(engine::shortcut::Confirm);
    auto onButton = button("paihangbang.png", 960, kSoundOn);
    auto offButton = button("paihangbang1.png", 960, kSoundOff);
    // Set on each InitUI, as a refresh removes the old buttons. ChangeMusic uses both without a
    // null test, so it may run only after this.
    soundOnButton = onButton.get();
    soundOffButton = offButton.get();
    auto menu = engine::Menu::create({exitButton, startButton, onButton, offButton});
    menu->setPosition(0, 0);
    addChild(menu);
    AddSettingsButton();

    ChangeMusic(0);
}

// --- the settings dialog ---

void StartLayer::AddSettingsButton() {
    auto settings = engine::ImageButton::create(
        "btnshezhi.png", "btnshezhi1.png", [this](engine::ImageButton*) {
            DanLi::GetDanLi()->BoFangAnJian();
            // The opener is null because no dialog lies beneath the settings here.
            SettingsLayer::Open(*this, nullptr, [this] { RefreshAfterSettings(); });
        });
    settings->setPosition(1184, 640);
    auto menu = engine::Menu::create({settings});
    menu->setPosition(0, 0);
    addChild(menu);
}

void StartLayer::RefreshAfterSettings() {
    // Everything but the open dialog is built again; the title music starts over (or stops).
    std::vector<engine::Ref<engine::Node>> old(children().begin(), children().end());
    // Walks a copy, since removeChild changes the child list. The dialog must survive because its
    // own handler is still running; its higher z-order keeps it above the nodes InitUI adds next.
    for (const auto& child : old) {
        if (!dynamic_cast<BaseLayer*>(child.get()))
            removeChild(child.get());
    }
    InitUI();
}

// The argument is ignored: what happens depends on shengYin alone, where 0 means sound on. It also
// saves the setting, even when called just to build the screen.
void StartLayer::ChangeMusic(int) {
    DanLi* state = DanLi::GetDanLi();
    const bool soundOn = state->shengYin == 0;
    soundOnButton->setVisible(soundOn);
    soundOffButton->setVisible(!soundOn);
    if (soundOn) {
        engine::audio().playBackgroundMusic("startmusic.mp3", true);
    } else {
        engine::audio().stopBackgroundMusic(false);
    }
    state->SaveShengYin();
}

void StartLayer::BtnCallBack(engine::ImageButton* sender) {
    DanLi* state = DanLi::GetDanLi();
    state->BoFangAnJian();
    switch (sender->tag()) {
        case kExit:
            addChild(LayerManager::GetInsten()->AddOneLayer(0), kDialogZOrder);
            break;
        case kStart:
            ChangeScene(1);
            break;
        case kSoundOn:
            // Only the field is set here; ChangeMusic then swaps the buttons, stops the music and
            // saves.
            state->shengYin = 1;
            ChangeMusic(0);
            break;
        case kSoundOff:
            state->shengYin = 0;
            ChangeMusic(0);
            break;
        default:
            break;
    }
}
