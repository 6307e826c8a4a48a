// Contact between things on the field: boxes centred on positions, touching edges overlap.
#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "field/game_layer.h"
#include "props/hit_rect.h"
#include "props/teleporter.h"

namespace {
constexpr float kLandingDepth = 60;  // an obstacle must lie this far below to catch a faller
constexpr auto kRestOverlap = static_cast<float>(kRestSink);  // a landed actor sinks this far in
}  // namespace

engine::Rect GameLayer::BoxOf(float x, float y, int width, int height) {
    return {x - static_cast<float>(half(width)), y - static_cast<float>(half(height)),
            static_cast<float>(width), static_cast<float>(height)};
}

engine::Rect GameLayer::BoxOf(const BaseHitPlayerNPC& actor) {
    return BoxOf(actor.positionX(), actor.positionY(), actor.width, actor.height);
}

bool GameLayer::ISHitPengZhuangQuYu(engine::Vec2 p1, engine::Vec2 p2) {
    for (const auto& rect : hitRectVec) {
        const engine::Rect box =
            BoxOf(rect->positionX(), rect->positionY(), rect->width, rect->height);
        if (box.containsPoint(p1) || box.containsPoint(p2))
            return true;
    }
    return false;
}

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

int GameLayer::PlayrHitObjRect(BaseHitPlayerNPC* actor) {
    const engine::Rect mine = BoxOf(*actor);
    for (size_t k = 0; k < hitRectVec.size(); ++k) {
        const HitRect& rect = *hitRectVec[k];
        if (BoxOf(rect.positionX(), rect.positionY(), rect.width, rect.height).intersects(mine)) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

int GameLayer::IsHitChuanSong(BaseHitPlayerNPC* actor) {
    const engine::Rect mine = BoxOf(*actor);
    for (const auto& door : chuanSongVec) {
        if (BoxOf(door->positionX(), door->positionY(), door->width, door->height)
                .intersects(mine)) {
            return door->number;
        }
    }
    return -1;
}

bool GameLayer::LandOnObstacle(BaseHitPlayerNPC* actor, bool shallow) {
    const int k = PlayrHitObjRect(actor);
    if (k == -1)
        return false;
    const HitRect& rect = *hitRectVec[static_cast<size_t>(k)];
    const float oy = rect.positionY();
    const float ay = actor->positionY();
    if (!(shallow ? oy < ay : oy < ay - kLandingDepth))
        return false;
    actor->setPositionY(oy + static_cast<float>(half(rect.height)) +
                        static_cast<float>(half(actor->height)) - kRestOverlap);
    return true;
}
