// What a walker meets: ground under it, pieces ahead, doors, and where it lands.
#include "actors/base_hit_player_npc.h"
#include "engine/log.h"
#include "field/game_layer.h"
#include "props/teleporter.h"
#include "state/sound.h"

namespace {

enum WalkerState { kWalkRight = 1, kWalkLeft = 2, kFalling = 3 };
constexpr float kProbeDepth = 60;   // ground probes lie this far below the walker's centre
constexpr float kProbeSpread = 60;  // the second probe lies this far behind it
constexpr float kClearance = 2;     // gap left beside whatever the walker is placed next to

}  // namespace

// A falling walker is settled first and returns. A walking one is checked for ground, then pieces,
// then doors, all using the state and x it had on entry, even if an earlier check changed them.
void GameLayer::PlayerOneUpdate(BaseHitPlayerNPC* walker) {
    const int st = walker->state;
    if (st != kWalkRight && st != kWalkLeft && st != kFalling)
        return;
    const float x = walker->positionX();
    const float halfWidth = static_cast<float>(half(walker->width));

    // The door a walker in door `d` comes out of: 0 and 1 lead to each other, others nowhere.
    auto partnerDoor = [this](int d) -> ChuanSongSprite* {
        if (d != 0 && d != 1)
            return nullptr;
        const size_t target = d == 0 ? 1 : 0;
        // With a single door, door 0 looks for index 1 and gets null. The flag keeps this from
        // being logged on each touch.
        if (target >= chuanSongVec.size()) {
            if (!reportedLonelyDoor) {
                engine::log("door %d has no partner door; walkers pass it", d);
                reportedLonelyDoor = true;
            }
            return nullptr;
        }
        return chuanSongVec[target].get();
    };
    // `side` is 1 for the door's right and -1 for its left. With half widths 40 and 30 the centres
    // end up 72 apart.
    auto besideDoor = [&](ChuanSongSprite* t, float side) {
        walker->setPosition(
            t->positionX() + side * (static_cast<float>(half(t->width)) + halfWidth + kClearance),
            t->positionY());
    };

    if (st == kFalling) {
        if (LandOnObstacle(walker)) {
            // A walkState of 0 means there is no walk to resume, so the walker comes to rest.
            if (walker->walkState == 0) {
                walker->isActive = false;
                walker->state = 0;
            } else {
                walker->SetQieHuanZhuangTai(walker->walkState);
            }
        }
        const int i = IsHitOtherPlayer(walker);
        if (i != -1) {
            BaseHitPlayerNPC& b = *playerVec[static_cast<size_t>(i)];
            PlayEffectIfSoundOn("pengzhuang.mp3");
            walker->setPositionX(b.positionX() - static_cast<float>(half(b.width)) - halfWidth -
                                 kClearance);
            // This overrides whatever state the landing above has just set.
            walker->state = kFalling;
        }
        const int d = IsHitChuanSong(walker);
        if (d != -1) {
            if (ChuanSongSprite* t = partnerDoor(d))
                besideDoor(t, -1);
        }
        return;
    }

    const float ahead = st == kWalkRight ? 1.0f : -1.0f;
    const float y = walker->positionY();
    // Walking right at (300, 200) probes (300, 140) and (240, 140); walking left, the second is
    // (360, 140).
    if (!ISHitPengZhuangQuYu({x, y - kProbeDepth}, {x - ahead * kProbeSpread, y - kProbeDepth})) {
        walker->BeiFang();
    }

    const int i = IsHitOtherPlayer(walker);
    if (i != -1) {
        engine::Ref<BaseHitPlayerNPC> b = playerVec[static_cast<size_t>(i)];
        const float bx = b->positionX();
        const float nx = bx - ahead * (static_cast<float>(half(b->width)) + halfWidth + kClearance);
        // The sign test keeps only pieces in front. Walking right at 100, a piece at 150 gives 50
        // and counts, while one at 80 gives -20 and is ignored.
        if (ahead * (bx - x) > 0) {
            PlayEffectIfSoundOn("pengzhuang.mp3");
            walker->setPositionX(nx);
            walker->SetPengHit(0, 0);
            b->SetPengHit(nx, 0);
        }
    }

    const int d = IsHitChuanSong(walker);
    if (d != -1) {
        PlayEffectIfSoundOn("chuansong.mp3");
        // The walker comes out on the side it is heading for, so its next steps lead away from the
        // door.
        if (ChuanSongSprite* t = partnerDoor(d))
            besideDoor(t, ahead);
    }
}
