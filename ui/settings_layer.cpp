/*
 * Lets the player change volumes, fullscreen and language, with the effect seen or heard at once.
 * Open gets the dialog from LayerManager and hands it its opener and a refresh callback; InitUI
 * builds the controls, and ShowValues sets them from DanLi and the platform. BtnCallBack changes
 * the state, applies it and updates the display. ShowValues is enough for volumes and fullscreen,
 * while language and reset go through Rebuild because the pictures themselves may change.
 */
#include "ui/settings_layer.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "state/dan_li.h"
#include "state/languages.h"
#include "state/layer_manager.h"
#include "state/sound.h"
#include "ui/labelled_button.h"

namespace {
enum Tag {
    kMusicDown,
    kMusicUp,
    kEffectsDown,
    kEffectsUp,
    kFullscreen,
    kLanguage,
    kReset,
    kBack,
};
constexpr float kPanelY = 340;
constexpr float kMusicY = 510;
constexpr float kEffectsY = 425;
constexpr float kFullscreenY = 330;
constexpr float kLanguageY = 226;
constexpr float kBottomY = 120;
constexpr float kLabelX = 440;
constexpr float kDownX = 560;
constexpr float kUpX = 850;
// The volume cells sit between the two buttons of their row, centred at 618, 638, 658 and so on.
// Up to 12 cells fit before the plus button at 850, the twelfth being at 838; more steps need a
// smaller gap.
constexpr float kFirstStepX = 618;
constexpr float kStepGap = 20;
}  // namespace

engine::Ref<SettingsLayer> SettingsLayer::create() {
    return engine::makeInitialized<SettingsLayer>();
}

bool SettingsLayer::init() {
    if (!BaseLayer::init())
        return false;
    InitUI();
    InitTouchInfo();
    return true;
}

void SettingsLayer::Open(engine::Node& screen, BaseLayer* opener,
                         std::function<void()> refreshOpener) {
    engine::Ref<BaseLayer> dialog = LayerManager::GetInsten()->AddOneLayer(kKind);
    auto* settings = dynamic_cast<SettingsLayer*>(dialog.get());
    if (!settings)
        return;
    // These are set only after init has run, so InitUI must not count on them when the dialog is
    // first built. If the factory gave no SettingsLayer, nothing is added to the screen.
    settings->opener_ = opener;
    settings->refreshOpener_ = std::move(refreshOpener);
    screen.addChild(dialog, kDialogZOrder + 1);
}

void SettingsLayer::InitUI() {
    AddDimmer();
    AddPicture("pausebg.png", 640, kPanelY);
    AddPicture("shezhiwz.png", 640, kPanelY + 252);
    auto handler = [this](engine::ImageButton* b) { BtnCallBack(b); };
    const auto small = [&](const char* picture, float x, float y, int tag) {
        auto b = engine::ImageButton::create(std::string(picture) + ".png",
                                             std::string(picture) + "1.png", handler);
        b->setPosition(x, y);
        b->setTag(tag);
        return b;
    };
    std::vector<engine::Ref<engine::ImageButton>> buttons;
    // Puts a lit cell over an unlit one at each step, so that hiding the lit one shows the unlit.
    // The list is cleared first because Rebuild has removed the sprites it pointed to.
    const auto volumeRow = [&](const char* label, float y, int down, int up,
                               std::vector<engine::Sprite*>& lit) {
        AddPicture(label, kLabelX, y);
        buttons.push_back(small("btnjian", kDownX, y, down));
        buttons.push_back(small("btnjia", kUpX, y, up));
        lit.clear();
        for (int i = 0; i < DanLi::kVolumeSteps; ++i) {
            const float x = kFirstStepX + kStepGap * static_cast<float>(i);
            AddPicture("yinliangge.png", x, y);
            lit.push_back(AddPicture("yinliangge1.png", x, y));
        }
    };
    volumeRow("yinyuewz.png", kMusicY, kMusicDown, kMusicUp, musicSteps_);
    volumeRow("yinxiaowz.png", kEffectsY, kEffectsDown, kEffectsUp, effectsSteps_);

    // Reset on each build: without setFullscreen they stay null, and ShowValues takes a null
    // button to mean there is no fullscreen row.
    fullscreenButton = nullptr;
    fullscreenOn_ = fullscreenOff_ = nullptr;
    if (engine::Engine::current()->platform.setFullscreen) {
        auto full = MakeLabelledButton("btnkuandi.png", "btnkuandi1.png", "quanpingkai.png", 640,
                                       kFullscreenY, kFullscreen, handler);
        // Relies on MakeLabelledButton adding the label as the button's last child. The second
        // label goes on the same spot, and ShowValues shows one of the two.
        fullscreenOn_ = dynamic_cast<engine::Sprite*>(full->children().back().get());
        auto off = engine::Sprite::create("quanpingguan.png");
        off->setPosition(fullscreenOn_->position());
        fullscreenOff_ = off.get();
        full->addChild(off);
        fullscreenButton = full.get();
        buttons.push_back(full);
    }
    buttons.push_back(MakeLabelledButton("btnkuandi.png", "btnkuandi1.png", "yuyan.png", 640,
                                         kLanguageY, kLanguage, handler));
    buttons.push_back(MakeLabelledButton("btnfou.png", "btnfou1.png", "chongzhi.png", 540, kBottomY,
                                         kReset, handler));
    auto back = MakeLabelledButton("btnfou.png", "btnfou1.png", "fanhui.png", 740, kBottomY, kBack,
                                   handler);
    back->setShortcuts(engine::shortcut::Back | engine::shortcut::Confirm);
    buttons.push_back(back);
    auto menu = engine::Menu::create(std::move(buttons));
    menu->setPosition(0, 0);
    addChild(menu);
    // Comes last, since it needs the sprite pointers set above.
    ShowValues();
}

void SettingsLayer::ShowValues() {
    const DanLi* state = DanLi::GetDanLi();
    // A volume of 3 lights cells 0, 1 and 2; a volume of 0 lights none.
    for (size_t i = 0; i < musicSteps_.size(); ++i)
        musicSteps_[i]->setVisible(static_cast<int>(i) < state->musicVolume);
    for (size_t i = 0; i < effectsSteps_.size(); ++i)
        effectsSteps_[i]->setVisible(static_cast<int>(i) < state->effectsVolume);
    if (fullscreenButton) {
        const auto& platform = engine::Engine::current()->platform;
        // The platform's own answer goes before the saved setting, which is used only where the
        // platform cannot tell.
        const bool full = platform.isFullscreen ? platform.isFullscreen() : state->fullscreen != 0;
        fullscreenOn_->setVisible(full);
        fullscreenOff_->setVisible(!full);
    }
}

int SettingsLayer::MusicStepsShown() const {
    return static_cast<int>(std::count_if(musicSteps_.begin(), musicSteps_.end(),
                                          [](const engine::Sprite* s) { return s->isVisible(); }));
}

int SettingsLayer::EffectsStepsShown() const {
    return static_cast<int>(std::count_if(effectsSteps_.begin(), effectsSteps_.end(),
                                          [](const engine::Sprite* s) { return s->isVisible(); }));
}

// Takes a pointer to the DanLi field, so one body serves both volumes. The result is held between
// 0 and kVolumeSteps: a step down from 0 stays at 0, and is still saved and shown.
void SettingsLayer::ChangeVolume(int DanLi::*volume, int by) {
    DanLi* state = DanLi::GetDanLi();
    state->*volume = std::clamp(state->*volume + by, 0, DanLi::kVolumeSteps);
    state->SaveSettings();
    ApplyMusicVolume();
    ShowValues();
}

// Removes the pressed button along with the rest, so callers do this last and use the tag they
// copied, not the sender.
void SettingsLayer::Rebuild(int tag) {
    removeAllChildren();
    InitUI();
    // No pointer to the new menu is kept, so it is looked up among the children to find the button
    // by its tag.
    for (const auto& child : children()) {
        if (dynamic_cast<engine::Menu*>(child.get())) {
            engine::Engine::current()->focus.restOn(child->childByTag(tag));
        }
    }
}

void SettingsLayer::BtnCallBack(engine::ImageButton* sender) {
    DanLi* state = DanLi::GetDanLi();
    const int tag = sender->tag();
    // The effects' own buttons play the sample at the new volume instead of the click.
    if (tag != kEffectsDown && tag != kEffectsUp)
        state->BoFangAnJian();
    switch (tag) {
        case kMusicDown:
        case kMusicUp:
            ChangeVolume(&DanLi::musicVolume, tag == kMusicUp ? 1 : -1);
            break;
        case kEffectsDown:
        case kEffectsUp:
            ChangeVolume(&DanLi::effectsVolume, tag == kEffectsUp ? 1 : -1);
            // After ChangeVolume, so that the sample is heard with the new value stored.
            PlaySampleEffect();
            break;
        case kFullscreen: {
            const auto& platform = engine::Engine::current()->platform;
            // The target is the opposite of the present state. This case needs no test of
            // setFullscreen, because the button exists only where it is set.
            const bool full =
                !(platform.isFullscreen ? platform.isFullscreen() : state->fullscreen != 0);
            state->fullscreen = full ? 1 : 0;
            state->SaveSettings();
            platform.setFullscreen(full);
            ShowValues();
            break;
        }
        case kLanguage:
            state->language = CurrentLanguage() == kEnglish ? kSimplifiedChinese : kEnglish;
            state->SaveSettings();
            // Must come before the opener's refresh and Rebuild, which both load their pictures
            // anew.
            ApplyLanguage();
            if (refreshOpener_)
                refreshOpener_();
            Rebuild(kLanguage);
            break;
        case kReset: {
            // Both old values are read before ResetSettings, which may overwrite them. They tell
            // whether sound must be switched on again and whether the window must leave
            // fullscreen.
            const bool wasFull = state->fullscreen != 0;
            const bool wasOff = !SoundOn();
            state->ResetSettings();
            if (wasOff)
                SetSoundOn(true);
            ApplyMusicVolume();
            const auto& platform = engine::Engine::current()->platform;
            // Fullscreen is left if either the saved setting or the platform said it was on, as
            // the two can differ.
            if (platform.setFullscreen &&
                (wasFull || (platform.isFullscreen && platform.isFullscreen())))
                platform.setFullscreen(false);
            ApplyLanguage();
            if (refreshOpener_)
                refreshOpener_();
            Rebuild(kReset);
            break;
        }
        case kBack: {
            // Copied first, because Close may release this dialog and its members with it.
            BaseLayer* opener = opener_;
            Close();
            // Set after Close, so that nothing Close does to currLayer can undo it. It becomes
            // null when the dialog was opened from the title screen.
            LayerManager::GetInsten()->currLayer = opener;
            break;
        }
        default:
            break;
    }
}
