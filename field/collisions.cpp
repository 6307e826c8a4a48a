// Contact between things on the field: boxes centred on positions, touching edges overlap.
#include "actors/base_hit_player_npc.h"
#include "engine/log.h"
#include "field/game_layer.h"
#include "props/hit_rect.h"
#include "props/teleporter.h"

namespace {
constexpr float kLandingDepth = 60;  // an obstacle must lie this far below to catch a faller
}  // namespace

// Tests the two points separately, not the line between them; one inside a box is enough.
bool GameLayer::ISHitPengZhuangQuYu(engine::Vec2 p1, engine::Vec2 p2) {
    for (const auto& rect : hitRectVec) {
        const engine::Rect box = BoxOf(*rect);
        if (box.containsPoint(p1) || box.containsPoint(p2))
            return true;
    }
    return false;
}

// Gives the index of the first living piece overlapped, skipping the actor by its own index.
// PieceMet uses the result as a place in playerVec, so each piece's index must match its position
// there.
int GameLayer::IsHitOtherPlayer(BaseHitPlayerNPC* actor) {
    const engine::Rect mine = BoxOf(*actor);
    for (const auto& other : playerVec) {
        if (other->isDead || other->index == actor->index)
            continue;
        if (BoxOf(*other).intersects(mine))
            return other->index;
    }
    return -1;
}

// Gives a position in hitRectVec, the lowest when several overlap, so it holds only while that
// vector is unchanged.
int GameLayer::PlayrHitObjRect(BaseHitPlayerNPC* actor) {
    const engine::Rect mine = BoxOf(*actor);
    for (size_t k = 0; k < hitRectVec.size(); ++k) {
        const HitRect& rect = *hitRectVec[k];
        if (BoxOf(rect).intersects(mine))
            return static_cast<int>(k);
    }
    return -1;
}

int GameLayer::IsHitChuanSong(BaseHitPlayerNPC* actor) {
    const engine::Rect mine = BoxOf(*actor);
    for (const auto& door : chuanSongVec) {
        if (BoxOf(*door).intersects(mine))
            return door->number;
    }
    return -1;
}

// Judges only the first obstacle overlapped. A landing changes just the actor's height; callers
// such as NPC4Update reset its state when this returns true.
bool GameLayer::LandOnObstacle(BaseHitPlayerNPC* actor, bool shallow) {
    const int k = PlayrHitObjRect(actor);
    if (k == -1)
        return false;
    const HitRect& rect = *hitRectVec[static_cast<size_t>(k)];
    const float oy = rect.positionY();
    const float ay = actor->positionY();
    // With the actor at 200, an obstacle at 139 catches it and one at 140 does not; when shallow,
    // one at 199 does.
    if (!(shallow ? oy < ay : oy < ay - kLandingDepth))
        return false;
    actor->setPositionY(RestingY(rect, actor->height));
    return true;
}

std::span<const engine::Ref<BaseHitPlayerNPC>> GameLayer::Pieces() const {
    return playerVec;
}

bool GameLayer::GroundAt(engine::Vec2 p1, engine::Vec2 p2) {
    return ISHitPengZhuangQuYu(p1, p2);
}

// Asking has an effect: the piece found is told of the meeting before it is returned, so each call
// that finds one reports a contact.
BaseHitPlayerNPC* GameLayer::PieceMet(BaseHitPlayerNPC& piece) {
    const int i = IsHitOtherPlayer(&piece);
    if (i == -1)
        return nullptr;
    BaseHitPlayerNPC* met = playerVec[static_cast<size_t>(i)].get();
    met->MetBy(piece);
    return met;
}

bool GameLayer::MeetsObstacle(BaseHitPlayerNPC& piece) {
    return PlayrHitObjRect(&piece) != -1;
}

PlayField::DoorMet GameLayer::DoorAt(BaseHitPlayerNPC& piece) {
    const int d = IsHitChuanSong(&piece);
    if (d == -1)
        return {};
    // Doors 0 and 1 lead to each other, others nowhere.
    if (d != 0 && d != 1)
        return {true, nullptr};
    const size_t target = d == 0 ? 1 : 0;
    // The door's number picks a place in chuanSongVec, so doors 0 and 1 must be stored in that
    // order. With door 0 alone, target 1 is not below size 1, and the door is reported as met but
    // leading nowhere.
    if (target >= chuanSongVec.size()) {
        if (!reportedLonelyDoor) {
            engine::log("door %d has no partner door; walkers pass it", d);
            reportedLonelyDoor = true;
        }
        return {true, nullptr};
    }
    return {true, chuanSongVec[target].get()};
}

bool GameLayer::Land(BaseHitPlayerNPC& piece, bool shallow) {
    return LandOnObstacle(&piece, shallow);
}
