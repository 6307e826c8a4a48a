/*
 * Turns picture names into frames for sprites: a numbered run for an animation, a whole file, or a
 * region of one. A missing numbered frame is logged and left out, and a missing whole picture
 * leaves the sprite empty.
 */
#include "actors/frames.h"

#include "engine/engine.h"
#include "engine/log.h"

std::vector<engine::Ref<engine::SpriteFrame>> FrameList(const std::string& pattern, int first,
                                                        int last) {
    std::vector<engine::Ref<engine::SpriteFrame>> list;
    // Only the first %d is replaced: "a%d.png" from 1 to 3 asks for a1.png, a2.png and a3.png.
    // With first above last the list is empty.
    const size_t slot = pattern.find("%d");
    for (int n = first; n <= last; ++n) {
        std::string name = pattern;
        if (slot != std::string::npos)
            name.replace(slot, 2, std::to_string(n));
        if (auto frame = engine::spriteFrames().get(name)) {
            list.push_back(std::move(frame));
        } else {
            engine::log("missing sprite frame \"%s\"", name.c_str());
        }
    }
    return list;
}

void ShowWholePicture(engine::Sprite& sprite, const std::string& file) {
    // The qualified name skips virtual dispatch: a piece's own init leads here and would otherwise
    // recurse without end.
    sprite.::engine::Sprite::init();
    engine::Ref<engine::Texture> texture = engine::textures().get(file);
    if (!texture)
        return;
    engine::Ref<engine::SpriteFrame> whole(new engine::SpriteFrame(
        file, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}));
    sprite.setSpriteFrame(whole.get());
}

// Does not initialise the sprite again, so it can change the look of a piece already in play.
void ShowPictureRegion(engine::Sprite& sprite, const std::string& file, engine::Size size) {
    engine::Ref<engine::SpriteFrame> region(
        new engine::SpriteFrame(file, {0, 0, size.width, size.height}));
    sprite.setSpriteFrame(region.get());
}
