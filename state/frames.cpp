#include "state/frames.h"

#include "engine/engine.h"
#include "engine/log.h"

std::vector<engine::Ref<engine::SpriteFrame>> FrameList(const pictures::Animation& animation) {
    std::vector<engine::Ref<engine::SpriteFrame>> list;
    for (int n = animation.first; n <= animation.last; ++n) {
        const std::string name = animation.frameFile(n);
        if (auto frame = engine::spriteFrames().get(name)) {
            list.push_back(std::move(frame));
        } else {
            engine::log("missing sprite frame \"%s\"", name.c_str());
        }
    }
    return list;
}

void ShowWholePicture(engine::Sprite& sprite, const std::string& file) {
    sprite.::engine::Sprite::init();
    engine::Ref<engine::Texture> texture = engine::textures().get(file);
    if (!texture)
        return;
    engine::Ref<engine::SpriteFrame> whole(new engine::SpriteFrame(
        file, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}));
    sprite.setSpriteFrame(whole.get());
}

void ShowPictureRegion(engine::Sprite& sprite, const std::string& file, engine::Size size) {
    engine::Ref<engine::SpriteFrame> region(
        new engine::SpriteFrame(file, {0, 0, size.width, size.height}));
    sprite.setSpriteFrame(region.get());
}
