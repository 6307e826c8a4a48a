#include "props/tongue.h"

#include "actors/base_hit_player_npc.h"
#include "actors/geometry.h"
#include "actors/play_field.h"
#include "engine/engine.h"

namespace {
constexpr float kSpeed = 8;
constexpr int kCatchBandHeight = 80;
constexpr int kTipOffset = 10;
// The tongue ends where its end reaches the screen's edge, and is in once this short again.
constexpr float kScreenLeft = 0;
constexpr float kScreenRight = 1280;
constexpr int kRetractedLength = 80;
// The body is stretched from the width of its picture to the tongue's length.
constexpr float kBodyPictureWidth = 87;
constexpr float kBodyStartScale = 0.1f;
constexpr engine::Vec2 kBodyPosition{0, -42};
constexpr engine::Vec2 kTipPosition{0, -40};
constexpr engine::Vec2 kLeftMiddle{0, 0.5f};
constexpr const char* kBodyPicture = "she.png";
constexpr const char* kTipPicture = "tou.png";
}  // namespace

void ZD1::PreloadPictures() {
    engine::textures().get(kBodyPicture);
    engine::textures().get(kTipPicture);
}

engine::Ref<ZD1> ZD1::create() {
    return engine::makeInitialized<ZD1>();
}

bool ZD1::init() {
    engine::Sprite::init();
    zdType = kTypeTongue;
    canHit = true;
    isFinished = false;
    width = 0;
    height = kCatchBandHeight;
    phase = kPhaseExtending;
    grabbedIndex = -1;
    tipOffset = kTipOffset;

    engine::Ref<engine::Sprite> body = engine::Sprite::create(kBodyPicture);
    engine::Ref<engine::Sprite> tip = engine::Sprite::create(kTipPicture);
    if (!body || !tip)
        return false;
    body->setPosition(kBodyPosition);
    body->setAnchorPoint(kLeftMiddle);
    body->setScaleX(kBodyStartScale);
    tip->setPosition(kTipPosition);
    tip->setAnchorPoint(kLeftMiddle);
    bodySprite = body.get();
    tipSprite = tip.get();
    addChild(body);
    addChild(tip);
    return true;
}

void ZD1::SetData(int facingValue, int owner) {
    BaseZD::SetData(facingValue, owner);
    speed = facing == 1 ? kSpeed : -kSpeed;
    tipSprite->setScaleX(facing == 1 ? 1 : -1);
    startX = static_cast<int>(positionX());
}

void ZD1::MoveUpdate() {
    if (phase == kPhaseExtending) {
        const float origin = static_cast<float>(startX);
        const float end = static_cast<float>(width) + speed + origin;
        width = static_cast<int>(end - origin);
        showLength(width);
        if (end >= kScreenRight || end <= kScreenLeft)
            phase = kPhaseRetracting;
    } else if (phase == kPhaseRetracting) {
        width = static_cast<int>(static_cast<float>(width) - speed);
        showLength(width);
        const bool back = facing == 1 ? width <= kRetractedLength : width >= -kRetractedLength;
        if (back)
            isFinished = true;
    }
}

void ZD1::DuanPos(float x) {
    width = static_cast<int>(x - static_cast<float>(startX));
    showLength(width);
    if (phase == kPhaseExtending)
        phase = kPhaseRetracting;
}

void ZD1::FieldUpdate(PlayField& field) {
    if (!canHit)
        return;
    const float zx = positionX();
    const float zy = positionY();
    const int band = height;
    // Every piece is tested, each against the tongue as cut so far, so the one whose centre
    // line the end reached first wins; only that one is caught, once the walk is over.
    engine::Ref<BaseHitPlayerNPC> caught;
    for (const engine::Ref<BaseHitPlayerNPC>& a : field.Pieces()) {
        if (a->isDead || !a->grabbable || a->index == ownerIndex)
            continue;
        // Rebuilt for every piece: a reached piece shortens the tongue for those after it.
        const int len = width;
        const float bottom = zy - static_cast<float>(half(band));
        const engine::Rect reach =
            len > 0 ? engine::Rect{zx, bottom, static_cast<float>(len), static_cast<float>(band)}
                    : engine::Rect{zx + static_cast<float>(len), bottom, static_cast<float>(-len),
                                   static_cast<float>(band)};
        // The lower half of the piece, from its centre line on the tongue's side outward.
        const float ax = a->positionX();
        const float catchLeft = len > 0 ? ax : ax - static_cast<float>(2 * half(a->width));
        const engine::Rect body{catchLeft, a->positionY() - static_cast<float>(half(a->height)),
                                static_cast<float>(a->width), static_cast<float>(half(a->height))};
        if (!reach.intersects(body))
            continue;
        DuanPos(ax);
        caught = a;
    }
    if (!caught)
        return;
    grabbedIndex = caught->index;
    caught->BeiZhua(zx, zy);
    canHit = false;
}

void ZD1::Spent(PlayField& field) {
    const auto pieces = field.Pieces();
    pieces[static_cast<size_t>(ownerIndex)]->TongueBack();
    if (grabbedIndex != -1)
        pieces[static_cast<size_t>(grabbedIndex)]->BeiFang();
}

void ZD1::showLength(int length) {
    // A negative scale draws the body to the left of the origin.
    bodySprite->setScaleX(static_cast<float>(length) / kBodyPictureWidth);
    const int tipX = facing == 1 ? length - tipOffset : length + tipOffset;
    tipSprite->setPositionX(static_cast<float>(tipX));
}
