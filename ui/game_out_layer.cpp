/*
 * Asks whether to quit, on top of the scene that is showing. InitUI tags the two buttons and sends
 * both to BtnCallBack, where no removes just this dialog and yes ends the engine's director.
 */
#include "ui/game_out_layer.h"

#include "engine/engine.h"
#include "state/dan_li.h"
#include "ui/labelled_button.h"

namespace {
enum Tag { kNo = 0, kYes = 1 };
constexpr float kButtonY = 273.6f;
}  // namespace

engine::Ref<GameOutLayer> GameOutLayer::create() {
    return engine::makeInitialized<GameOutLayer>();
}

bool GameOutLayer::init() {
    if (!BaseLayer::init())
        return false;
    InitUI();
    InitTouchInfo();
    return true;
}

void GameOutLayer::InitUI() {
    AddDimmer();
    AddPicture("outbg.png", 640, 360);
    AddPicture("tuichuwz.png", 640, 360)->setScale(0.5f);
    auto handler = [this](engine::ImageButton* b) { BtnCallBack(b); };
    // No and yes stand 128 to either side of x = 640. Back answers no, so pressing it here cannot
    // end the game.
    auto no =
        MakeLabelledButton("btnfou.png", "btnfou1.png", "fou.png", 512, kButtonY, kNo, handler);
    no->setShortcuts(engine::shortcut::Back);
    auto yes =
        MakeLabelledButton("btnshi.png", "btnshi1.png", "shi.png", 768, kButtonY, kYes, handler);
    yes->setShortcuts(engine::shortcut::Confirm);
    auto menu = engine::Menu::create({no, yes});
    menu->setPosition(0, 0);
    addChild(menu);
}

void GameOutLayer::BtnCallBack(engine::ImageButton* sender) {
    DanLi::GetDanLi()->BoFangAnJian();
    switch (sender->tag()) {
        case kNo:
            Close();
            break;
        case kYes:
            // No Close here, since the director ends with everything it shows.
            engine::director().end();
            break;
        default:
            break;
    }
}
