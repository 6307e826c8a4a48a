/*
 * Draws one entry of the level select and reports presses on it to the screen that owns it. The
 * saved record decides which ring shows and whether stars or a lock are added. A picture button
 * laid over the item takes the touch, and its tag carries the level's index through BtnCallBack to
 * the owner's member function.
 */
#include "ui/gk_item.h"

#include <string>

#include "engine/menu.h"
#include "engine/number_label.h"
#include "ui/choose_gk_layer.h"

namespace {
constexpr int kGlyphWidth = 20;
constexpr int kGlyphHeight = 30;
constexpr float kStarY = -35;
constexpr float kSideStarY = -38;
}  // namespace

engine::Ref<GKItem> GKItem::CreatGKItem(int record, int number, Callback callback,
                                        ChooseGKLayer* target) {
    engine::Ref<GKItem> item(new GKItem());
    return item->init(record, number, callback, target) ? item : nullptr;
}

bool GKItem::init(int record, int number, Callback cb, ChooseGKLayer* tgt) {
    engine::Sprite::init();
    gkRecord = record;
    target = tgt;
    callback = cb;

    // Adds the ring as a child and hands back a plain pointer; the item's child list keeps the
    // sprite alive after the local reference is gone.
    auto ring = [this](const char* file) {
        auto s = engine::Sprite::create(file);
        addChild(s);
        return s.get();
    };
    doneRing = ring("gkquan.png");
    lockedRing = ring("gkquan2.png");
    openRing = ring("gkquan1.png");

    auto label = engine::NumberLabel::create(std::to_string(number), "shuzi.png", kGlyphWidth,
                                             kGlyphHeight, '0');
    label->setPosition(0, 5);
    addChild(label);
    AddSprite("gktiaofu.png", 0, -44);

    // Has to follow the creation of the rings, since SetLevel uses all three pointers without a
    // check.
    SetLevel(gkRecord);

    auto area = engine::ImageButton::create("110touming.png", "110touming.png",
                                            [this](engine::ImageButton* b) { BtnCallBack(b); });
    // The label counts from 1 but the callback takes an index from 0: level 24 reports 23.
    area->setTag(number - 1);
    auto menu = engine::Menu::create({area});
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void GKItem::AddSprite(const char* file, float x, float y, float scale, float rotation) {
    auto s = engine::Sprite::create(file);
    s->setPosition(x, y);
    s->setScale(scale);
    s->setRotation(rotation);
    addChild(s);
}

// Records 1 to 3 are stars won, 0 is open but without stars, and -1 is locked. Stars and the lock
// are added as new children and earlier ones stay, so init calls this once per item.
void GKItem::SetLevel(int record) {
    auto rings = [this](bool done, bool locked, bool open) {
        doneRing->setVisible(done);
        lockedRing->setVisible(locked);
        openRing->setVisible(open);
    };
    switch (record) {
        case 1:
            rings(true, false, false);
            AddSprite("xiaoxing.png", 0, kStarY);
            break;
        case 2:
            rings(true, false, false);
            AddSprite("xiaoxing.png", -20, kStarY);
            AddSprite("xiaoxing.png", 20, kStarY);
            break;
        case 3:
            rings(true, false, false);
            // The side stars sit 3 units lower than the middle one, at 0.8 of its size and tilted
            // in opposite directions.
            AddSprite("xiaoxing.png", 0, kStarY);
            AddSprite("xiaoxing.png", -35, kSideStarY, 0.8f, -10);
            AddSprite("xiaoxing.png", 35, kSideStarY, 0.8f, 10);
            break;
        case -1:
            rings(false, true, false);
            AddSprite("suo.png", 0, kStarY);
            break;
        case 0:
            rings(false, false, true);
            break;
        default:
            break;  // an unknown record leaves all three rings shown
    }
}

void GKItem::BtnCallBack(engine::Node* sender) {
    // The callback is a pointer to a member function, so it needs an object to be called on;
    // without either part the press does nothing.
    if (target && callback)
        (target->*callback)(sender->tag());
}
