/*
 * Builds the grid of level buttons and turns a touch on one into a change of scene. The layout is
 * made once, during init(), from the gkData values in the shared DanLi state. Later touches come
 * back by two paths: menu buttons are told apart by tag, grid items report an index. The chosen
 * level travels to the next scene through DanLi, not as an argument.
 */
#include "ui/choose_gk_layer.h"

#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "ui/gk_item.h"
#include "ui/labelled_button.h"
#include "ui/piece_cards.h"

namespace {
constexpr int kRows = 4;
constexpr int kColumns = 6;
constexpr double kFirstColumnX = 230.4;
constexpr double kColumnStep = 160;
constexpr double kTopRowY = 504;
constexpr double kRowStep = 125;
constexpr int kOwnLevelsTag = 1;
}  // namespace

engine::Ref<ChooseGKLayer> ChooseGKLayer::create() {
    return engine::makeInitialized<ChooseGKLayer>();
}

bool ChooseGKLayer::init() {
    if (!BaseScene::init())
        return false;
    InitUI();
    return true;
}

void ChooseGKLayer::InitUI() {
    DanLi* state = DanLi::GetDanLi();
    if (state->shengYin == 0)
        engine::audio().stopBackgroundMusic(false);

    auto bg = engine::Sprite::create("bg.png");
    bg->setPosition(640, 360);
    addChild(bg);

    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            // Row by row: r = 2, c = 3 gives i = 15, so the item gets number 16 and stands at x =
            // 710.4, y = 254.
            const int i = kColumns * r + c;
            auto item = GKItem::CreatGKItem(state->gkData[i], i + 1,
                                            &ChooseGKLayer::HuiDiaoChooseGKNum, this);
            // A missing item leaves a gap; the others keep their places, which depend only on r
            // and c.
            if (!item)
                continue;
            item->setPosition(static_cast<float>(kFirstColumnX + kColumnStep * c),
                              static_cast<float>(kTopRowY - kRowStep * r));
            addChild(item);
        }
    }

    auto back = engine::ImageButton::create("btnchongwan.png", "btnchongwan1.png",
                                            [this](engine::ImageButton* b) { BtnCallBack(b); });
    back->setPosition(1152, 648);
    back->setTag(0);
    back->setShortcuts(engine::shortcut::Back);
    std::vector<engine::Ref<engine::ImageButton>> buttons = {back};
    // The player's own levels and the levels kept from links, opposite the back button, in a
    // program that has them.
    if (SceneManager::GetInteren()->ownLevelsScreen) {
        buttons.push_back(MakeLabelledButton("btnfou.png", "btnfou1.png", "mylevels.png", 128, 648,
                                             kOwnLevelsTag,
                                             [this](engine::ImageButton* b) { BtnCallBack(b); }));
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    addChild(menu);
}

void ChooseGKLayer::BtnCallBack(engine::ImageButton* sender) {
    if (sender->tag() == 0) {
        ChangeScene(0);
    } else if (sender->tag() == kOwnLevelsTag) {
        DanLi::GetDanLi()->BoFangAnJian();
        ChangeScene(kOwnLevelsScreen);
    }
}

void ChooseGKLayer::HuiDiaoChooseGKNum(int index) {
    engine::log("shuchu%d", index);
    DanLi* state = DanLi::GetDanLi();
    state->BoFangAnJian();
    // The range is tested before gkData is read; 24 is kRows * kColumns and must follow them. A
    // negative entry marks a locked level, which has already clicked by now.
    if (index < 0 || index >= 24 || state->gkData[index] < 0)
        return;
    state->currGK = index;
    // Takes no index, so currGK has to be set first.
    state->GetCurrGKData();
    auto scene = SceneManager::GetInteren()->ChangedScene(2);
    // The cards join the new scene before it replaces this one; an unreadable level still opens,
    // without them.
    if (state->levelReadable)
        PieceCardLayer::ShowNew(*scene);
    engine::director().replaceScene(scene);
}
