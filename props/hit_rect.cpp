#include "props/hit_rect.h"

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"

namespace {
constexpr int kWidths[HitRect::kTypeCount] = {90, 190, 290, 390, 490, 590};

// A level builds all its obstacles in one frame and keeps them until it is torn down, so a
// bad map logs one line per set-up: a new frame or a fresh set of obstacles logs again. Each
// game counts its own obstacles.
struct ObstacleCount {
    int live = 0;
    bool badTypeLogged = false;
    long badTypeFrame = -1;
};

// The key the count is attached to its game's engine under.
constexpr char kAttachKey = 0;

ObstacleCount* Count(engine::Engine* e, bool make) {
    if (!e)
        return nullptr;
    auto* count = static_cast<ObstacleCount*>(e->attached(&kAttachKey));
    if (!count && make) {
        auto made = std::make_shared<ObstacleCount>();
        count = made.get();
        e->attach(&kAttachKey, std::move(made));
    }
    return count;
}

void LogBadType(engine::Engine* e, int type) {
    if (ObstacleCount* count = Count(e, true)) {
        const long frame = e->director.frameCount();
        if (count->badTypeLogged && frame == count->badTypeFrame)
            return;
        count->badTypeLogged = true;
        count->badTypeFrame = frame;
    }
    engine::log("obstacle type %d is not 0 to 5; using type 0", type);
}
}  // namespace

HitRect::HitRect() {
    if (ObstacleCount* count = Count(engine(), true))
        ++count->live;
}

HitRect::~HitRect() {
    ObstacleCount* count = Count(engine(), false);
    if (count && --count->live == 0)
        count->badTypeLogged = false;
}

engine::Ref<HitRect> HitRect::CreateRect(int type) {
    return engine::makeInitialized<HitRect>(type);
}

bool HitRect::init(int type) {
    engine::Sprite::init();
    if (type < 0 || type >= kTypeCount) {
        LogBadType(engine(), type);
        type = 0;
    }
    auto fill = engine::Sprite::create();
    fill->setColor({255, 255, 255});
    width = kWidths[type];
    height = kHeight;
    fill->setTextureRect({0, 0, static_cast<float>(width), static_cast<float>(height)});
    rectType = type;
    // Only the box counts; nothing of the obstacle is seen.
    fill->setOpacity(0);
    fillSprite = fill.get();
    addChild(fill);
    return true;
}
