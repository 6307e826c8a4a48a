// The play field: one level on screen, its frame loop and its outcome, and the service the
// pieces call for what they meet, landing, projectiles and strikes.
#pragma once

#include <vector>

#include "actors/geometry.h"
#include "actors/play_field.h"
#include "engine/menu.h"
#include "engine/progress_bar.h"
#include "state/base_scene.h"

class BaoZha;
class BaseHitPlayerNPC;
class BaseZD;
class ChuanSongSprite;
class DanLi;
class GamePlayerVo;
class HitRect;
class YinDaoSprite;

class GameLayer : public BaseScene, public PlayField {
  public:
    // The level must have been prepared with DanLi::GetCurrGKData; null when its files could not
    // be read.
    static engine::Ref<GameLayer> create();
    ~GameLayer() override;
    bool init() override;

    // --- set-up and HUD (game_layer_setup.cpp) ---
    void InitUI();
    void InitGameData();
    void AddCaoPingSS();
    void AddCaoPing(int type, int posx, int posy);
    void AddHitObj(int type, int posx, int posy);
    void AddPlayerOrNPCS();
    void AddPlayerOrNPC(GamePlayerVo* entry);
    void AddChuanSongMen(float x, float y, int value);
    void BtnCallBack(engine::ImageButton* sender);

    // --- frame loop, countdown, touches and outcome (game_layer_loop.cpp) ---
    // The frame step; the engine's frame duration is not used, the game counts frames.
    void update(float dt) override;
    void TimeDJS();
    // Every piece not dead moves itself, then, while active and not at rest, runs its
    // FieldUpdate.
    void PlayerUpdate();
    void InitTouchInfo();
    void IsLoseOrWin(float dt);
    int IsWin(int camp);
    int IsLose(int unused);

    // --- contact queries (collisions.cpp) ---
    bool ISHitPengZhuangQuYu(engine::Vec2 p1, engine::Vec2 p2);
    int IsHitOtherPlayer(BaseHitPlayerNPC* actor);
    int PlayrHitObjRect(BaseHitPlayerNPC* actor);
    int IsHitChuanSong(BaseHitPlayerNPC* actor);
    // Puts a falling actor on the obstacle it overlaps when that obstacle's centre lies more
    // than 60 points below the actor's (shallow: merely below). True when it landed.
    bool LandOnObstacle(BaseHitPlayerNPC* actor, bool shallow = false);

    // The bomb's blast: StrikeAround it by its reach (explosions.cpp).
    void ZanShiBaoPanDing(BaseHitPlayerNPC* bomb);

    // --- what the pieces ask of the field (collisions.cpp, projectiles.cpp, explosions.cpp) ---
    std::span<const engine::Ref<BaseHitPlayerNPC>> Pieces() const override;
    bool GroundAt(engine::Vec2 p1, engine::Vec2 p2) override;
    BaseHitPlayerNPC* PieceMet(BaseHitPlayerNPC& piece) override;
    bool MeetsObstacle(BaseHitPlayerNPC& piece) override;
    DoorMet DoorAt(BaseHitPlayerNPC& piece) override;
    bool Land(BaseHitPlayerNPC& piece, bool shallow) override;
    void Fire(int zdType, float x, float y, int facing, BaseHitPlayerNPC& owner) override;
    void StrikeAround(BaseHitPlayerNPC& source, int reach) override;
    void ShowExplosion(float x, float y) override;

    // --- projectiles (projectiles.cpp) and effects (explosions.cpp) ---
    // Type 0 a tongue, 1 a bullet; any other type makes nothing.
    void AddZD(int type, float x, float y, int facing, int ownerIndex);
    void ZDVecUpdate();
    void AddTeXiao(float x, float y);
    void TeXiaoUpData();

    std::vector<engine::Ref<HitRect>> hitRectVec;
    std::vector<engine::Ref<BaseHitPlayerNPC>> playerVec;
    std::vector<engine::Ref<BaseHitPlayerNPC>> touchVec;
    int playerCount = 0;
    float tempX = 0, tempY = 0, tempX2 = 0, tempY2 = 0;
    engine::ProgressBar* timeBar = nullptr;  // child of the play field
    std::vector<engine::Ref<engine::Sprite>> starVec;
    std::vector<engine::Ref<BaseZD>> zdVec;
    std::vector<engine::Ref<BaoZha>> teXiaoVec;
    std::vector<engine::Ref<ChuanSongSprite>> chuanSongVec;
    int chuanSongCount = 0;
    YinDaoSprite* yinDao = nullptr;  // child of the play field, or null

  private:
    void EndLevel(int dialogKind, const char* logLine);

    // The state of the game the field plays in, found once when the field is made: the
    // state outlives every screen of its game.
    DanLi* gameState = nullptr;
    // Stops or restarts the actions of every piece, door, effect and the hand on the field.
    void FreezePieces(bool frozen);

    bool reportedLonelyDoor = false;  // a door without a partner is logged once per level
    bool ended = false;               // won or lost: the result dialog is open
    bool frozen = false;              // the pieces' actions stand still for the pause dialog
};
