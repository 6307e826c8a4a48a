// Building a level: the HUD, the tiles with their obstacles, the pieces, doors and the hand.
#include <string>

#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "field/game_layer.h"
#include "props/bullet.h"
#include "props/explosion.h"
#include "props/guide_hand.h"
#include "props/hit_rect.h"
#include "props/projectile.h"
#include "props/teleporter.h"
#include "props/tongue.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kActorZ = 1;
constexpr int kHudZ = 2;
constexpr int kTileTypes = 6;
constexpr engine::Vec2 kTimeBarPos{601.6f, 684};
constexpr float kStarY = 684;

}  // namespace

engine::Ref<GameLayer> GameLayer::create() {
    return engine::makeInitialized<GameLayer>();
}

GameLayer::~GameLayer() {
    playerVec.clear();
    touchVec.clear();
    hitRectVec.clear();
}

bool GameLayer::init() {
    // A level whose files could not be read is never played, so it is never won or recorded.
    gameState = DanLi::GetDanLi();
    // Tested before the base scene is set up, so an unreadable level builds nothing.
    if (!gameState->levelReadable || !BaseScene::init())
        return false;
    // InitUI comes before InitGameData because the frame step that the latter starts uses the time
    // bar and stars made here. The touch listener can precede the pieces, since it reads touchVec
    // only when a touch arrives.
    InitUI();
    InitTouchInfo();
    InitGameData();
    return true;
}

void GameLayer::InitUI() {
    playerVec.clear();
    touchVec.clear();
    hitRectVec.clear();
    DanLi* state = DanLi::GetDanLi();
    if (state->shengYin == 0) {
        engine::audio().stopBackgroundMusic(false);
        engine::audio().playBackgroundMusic("game.mp3", false);
    }
    chuanSongCount = 0;

    auto add = [this](engine::Ref<engine::Node> node, engine::Vec2 at, int z) {
        node->setPosition(at);
        addChild(node, z);
    };
    // Every piece's animation frames and the pictures shown only in play (the tongue, bullets,
    // the cracked crate) are read (and decoded) while the field is built, not when a piece
    // first shows them.
    engine::spriteFrames().preload(engine::textures());
    ZD1::PreloadPictures();
    ZD2::PreloadPictures();
    for (const PieceKind& kind : PieceKinds()) {
        // The hook is optional: a kind without one has a null here.
        if (kind.preloadPictures)
            kind.preloadPictures();
    }
    add(engine::Sprite::create("bg.png"), {640, 360}, kBackgroundZ);

    auto pause = engine::ImageButton::create("btnpause.png", "btnpause1.png",
                                             [this](engine::ImageButton* b) { BtnCallBack(b); });
    pause->setPosition(1152, 648);
    // BtnCallBack opens the pause dialog only for tag 0.
    pause->setTag(0);
    // A desktop's Escape, P and the window losing focus pause as this button does.
    pause->setShortcuts(engine::shortcut::Back | engine::shortcut::Pause);
    auto menu = engine::Menu::create({pause});
    add(menu, {0, 0}, kHudZ);

    add(engine::Sprite::create("jindudi.png"), kTimeBarPos, kHudZ);
    auto bar = engine::ProgressBar::create(engine::Sprite::create("jindutiao.png"));
    bar->setMidpoint({0, 0});
    bar->setChangeRate({1, 0});
    bar->setPercentage(100);
    // A borrowed pointer: the field's child list keeps the bar alive, and TimeDJS sets its
    // percentage each unpaused frame.
    timeBar = bar.get();
    add(bar, kTimeBarPos, kHudZ);
    add(engine::Sprite::create("biao.png"), {985.6f, 676.8f}, kBackgroundZ);

    starVec.clear();
    for (int i = 0; i < 3; ++i) {
        // The three stars stand at x 320, 550.4 and 780.8.
        const float x = (0.25f + 0.18f * static_cast<float>(i)) * 1280;
        // The dark star lies under the lit one at the same spot, so it shows once TimeDJS hides
        // the lit one. Only lit stars go into starVec, left to right, and they go out from the
        // right.
        add(engine::Sprite::create("heixing.png"), {x, kStarY}, kActorZ);
        auto lit = engine::Sprite::create("liangxing.png");
        starVec.push_back(lit);
        add(lit, {x, kStarY}, kHudZ);
    }

    // The game state outlives the field, and EndLevel leaves this flag true. Without the reset,
    // update would return early from the first frame of the next level.
    state->isPause = false;
    // EndLevel unschedules this check by the same name, so the two strings must match. It runs
    // apart from update and does not look at the pause flag.
    schedule("IsLoseOrWin", [this](float dt) { IsLoseOrWin(dt); });
}

void GameLayer::InitGameData() {
    // Reset together with playerVec, so that the next piece's number is again its place in the
    // list.
    playerCount = 0;
    playerVec.clear();
    touchVec.clear();
    hitRectVec.clear();
    AddCaoPingSS();
    AddPlayerOrNPCS();
    // Started last, once the tiles and pieces that the frame step works on are in place.
    scheduleUpdate();
}

void GameLayer::AddCaoPingSS() {
    for (const auto& tile : DanLi::GetDanLi()->caoPingVoVec) {
        AddCaoPing(tile->type, tile->posx, tile->posy);
    }
}

void GameLayer::AddCaoPing(int type, int posx, int posy) {
    // The type becomes part of the file name, 3 giving caoping3.png, so it is checked before the
    // name is built.
    if (type < 0 || type >= kTileTypes) {
        engine::log("tile type %d at (%d, %d) is not one of 0 to 5; skipped", type, posx, posy);
        return;
    }
    auto tile = engine::Sprite::create("caoping" + std::to_string(type) + ".png");
    tile->setPosition(static_cast<float>(posx), static_cast<float>(posy));
    addChild(tile, kBackgroundZ);
    AddHitObj(type, posx, posy);
}

void GameLayer::AddHitObj(int type, int posx, int posy) {
    engine::Ref<HitRect> rect = HitRect::CreateRect(type);
    // A type with no obstacle leaves its tile as scenery only.
    if (!rect)
        return;
    // The box is centred lower than its tile, by HitRect::kBelowTile.
    rect->setPosition(static_cast<float>(posx), static_cast<float>(posy - HitRect::kBelowTile));
    addChild(rect, kBackgroundZ);
    hitRectVec.push_back(rect);
}

// One list holds doors, the hand and the pieces, told apart by type. Only pieces take a number
// from playerCount; doors count separately, and a door's fangxiang is passed on as its value.
void GameLayer::AddPlayerOrNPCS() {
    for (const auto& entry : DanLi::GetDanLi()->playerVoVec) {
        if (entry->type == kDoorType) {
            AddChuanSongMen(static_cast<float>(entry->posx), static_cast<float>(entry->posy),
                            entry->fangxiang);
        } else if (entry->type == kTutorialHandType) {
            auto hand = YinDaoSprite::create();
            if (!hand)
                continue;
            hand->setPosition(static_cast<float>(entry->posx), static_cast<float>(entry->posy));
            // Stays null in a level without a hand, so users of the pointer test it first. The
            // child list owns the hand.
            yinDao = hand.get();
            addChild(hand, kActorZ);
        } else {
            AddPlayerOrNPC(entry.get());
        }
    }
}

void GameLayer::AddPlayerOrNPC(GamePlayerVo* entry) {
    // A type with no row places nothing.
    const PieceKind* kind = FindPieceKind(entry->type);
    if (!kind)
        return;
    engine::Ref<BaseHitPlayerNPC> actor = kind->create();
    if (!actor)
        return;
    // A touchable piece is in both touchVec and playerVec, as the same object.
    if (kind->touchable)
        touchVec.push_back(actor);
    actor->setPosition(static_cast<float>(entry->posx), static_cast<float>(entry->posy));
    // The count before it is raised equals the place the piece is about to take in playerVec: 0
    // for the first, 1 for the second. PieceMet looks pieces up by that number, so a piece that
    // fails to be created must return before this point.
    actor->SetPlayerData(entry, playerCount);
    addChild(actor, kActorZ);
    playerVec.push_back(actor);
    ++playerCount;
}

void GameLayer::AddChuanSongMen(float x, float y, int value) {
    engine::Ref<ChuanSongSprite> door = ChuanSongSprite::create();
    if (!door)
        return;
    door->setPosition(x, y);
    // Numbered like the pieces, by place in chuanSongVec. DoorAt pairs numbers 0 and 1, so the
    // order of doors in the level data decides which ones connect.
    door->SetData(chuanSongCount, value);
    addChild(door, kBackgroundZ);
    chuanSongVec.push_back(door);
    ++chuanSongCount;
}

void GameLayer::BtnCallBack(engine::ImageButton* sender) {
    DanLi* state = DanLi::GetDanLi();
    state->BoFangAnJian();
    if (sender->tag() != 0)
        return;
    // Setting the flag is enough to halt play: the next update sees it, freezes the pieces'
    // actions and skips the countdown. The dialog is added on top as kind 1, beside the win and
    // lose kinds that EndLevel opens.
    state->isPause = true;
    addChild(LayerManager::GetInsten()->AddOneLayer(1), kDialogZOrder);
}
