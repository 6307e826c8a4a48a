// The frame step, the countdown with its stars, the touch handler and the outcome check.
#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "field/game_layer.h"
#include "props/explosion.h"
#include "props/guide_hand.h"
#include "props/projectile.h"
#include "props/teleporter.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"
#include "state/sound.h"

namespace {

constexpr int kWinDialog = 2;
constexpr int kLoseDialog = 3;
enum Result { kTimeOut = 1, kPieceLost = 2 };

// Stars still earned at a whole bar percentage.
int StarsFor(int percent) {
    if (percent >= 74)
        return 3;
    if (percent >= 41)
        return 2;
    if (percent >= 8)
        return 1;
    return 0;
}

}  // namespace

void GameLayer::update(float) {
    // The pause stops the pieces' own actions as well as the frame step, from the frame it
    // comes in, so that play goes on after it exactly where it stood. After the end nothing is
    // judged any more, and the pieces' actions and effects run on behind the result dialog.
    const bool paused = gameState->isPause;
    if (paused && !ended && !frozen)
        FreezePieces(true);
    else if (!paused && frozen)
        FreezePieces(false);
    if (paused)
        return;
    TimeDJS();
    PlayerUpdate();
    ZDVecUpdate();
    TeXiaoUpData();
}

void GameLayer::TimeDJS() {
    DanLi* state = gameState;
    --state->leftTime;
    const float percent =
        static_cast<float>(state->leftTime) / static_cast<float>(state->totalTime) * 100.0f;
    timeBar->setPercentage(percent);
    if (state->leftTime <= 0) {
        state->gameResult = kTimeOut;
        EndLevel(kLoseDialog, "shule");
    }
    state->starCount = StarsFor(static_cast<int>(percent));
    for (int i = state->starCount; i < static_cast<int>(starVec.size()); ++i) {
        starVec[static_cast<size_t>(i)]->setVisible(false);
    }
}

void GameLayer::PlayerUpdate() {
    for (size_t i = 0; i < playerVec.size(); ++i) {
        engine::Ref<BaseHitPlayerNPC> actor = playerVec[i];
        if (actor->isDead)
            continue;
        actor->MoveUpdate();
        const bool busy = actor->isActive && actor->state != BaseHitPlayerNPC::kStateRest;
        if (!busy && !actor->wantsFieldUpdate)
            continue;
        actor->FieldUpdate(*this);
    }
}

void GameLayer::InitTouchInfo() {
    auto listener = engine::TouchListener::create();
    listener->onBegan = [this](const engine::Touch& touch) {
        for (size_t i = 0; i < touchVec.size(); ++i) {
            engine::Ref<BaseHitPlayerNPC> actor = touchVec[i];
            if (!actor->boundingBox().containsPoint(touch.location))
                continue;
            actor->SetTouch();
            if (gameState->currGK == 0 && yinDao)
                yinDao->setVisible(false);
        }
        return true;
    };
    engine::events().addTouchListener(listener, this);
}

void GameLayer::IsLoseOrWin(float) {
    if (IsLose(0) == 1) {
        gameState->gameResult = kPieceLost;
        EndLevel(kLoseDialog, "shule");
    } else if (IsWin(BaseHitPlayerNPC::kCampEnemy) == 0) {
        EndLevel(kWinDialog, "yingle");
    }
}

void GameLayer::FreezePieces(bool freeze) {
    frozen = freeze;
    for (const auto& actor : playerVec)
        actor->setActionsPaused(freeze);
    for (const auto& zd : zdVec)
        zd->setActionsPaused(freeze);
    for (const auto& effect : teXiaoVec)
        effect->setActionsPaused(freeze);
    for (const auto& door : chuanSongVec)
        door->setActionsPaused(freeze);
    if (yinDao)
        yinDao->setActionsPaused(freeze);
}

void GameLayer::EndLevel(int dialogKind, const char* logLine) {
    // Also when the outcome is found while the pause dialog is open.
    ended = true;
    if (frozen)
        FreezePieces(false);
    StopMusicIfSoundOn();
    gameState->isPause = true;
    engine::log("%s", logLine);
    gameState->CountOutcome(dialogKind == kLoseDialog);
    unschedule("IsLoseOrWin");
    addChild(LayerManager::GetInsten()->AddOneLayer(dialogKind), kDialogZOrder);
}

int GameLayer::IsWin(int camp) {
    for (const auto& actor : playerVec) {
        if (actor->camp == camp && !actor->isDead)
            return 1;
    }
    return 0;
}

int GameLayer::IsLose(int) {
    for (const auto& actor : playerVec) {
        if (actor->isDead && FindPieceKind(actor->kind)->lostWhenOut)
            return 1;
    }
    return 0;
}
