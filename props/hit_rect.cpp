#include "props/hit_rect.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace {
constexpr int kWidths[HitRect::kTypeCount] = {90, 190, 290, 390, 490, 590};

// A level builds all its obstacles in one frame and keeps them until it is torn down, so a
// bad map logs one line per set-up: a new frame or a fresh set of obstacles logs again.
int liveRects = 0;
bool badTypeLogged = false;
long badTypeFrame = -1;

void LogBadType(int type) {
    const long frame = engine::director().frameCount();
    if (badTypeLogged && frame == badTypeFrame)
        return;
    badTypeLogged = true;
    badTypeFrame = frame;
    engine::log("obstacle type %d is not 0 to 5; using type 0", type);
}
}  // namespace

HitRect::HitRect() {
    ++liveRects;
}

HitRect::~HitRect() {
    if (--liveRects == 0)
        badTypeLogged = false;
}

engine::Ref<HitRect> HitRect::CreateRect(int type) {
    return engine::makeInitialized<HitRect>(type);
}

bool HitRect::init(int type) {
    engine::Sprite::init();
    if (type < 0 || type >= kTypeCount) {
        LogBadType(type);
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
