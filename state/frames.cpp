#include "state/frames.h"

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

using Frames = std::vector<engine::Ref<engine::SpriteFrame>>;

// The frame lists made so far in one engine, while its frame cache stays as it was: every
// piece asks for its lists each time a play field is built, and a list is a name lookup per
// frame.
struct MadeLists {
    struct List {
        std::string prefix;
        int first, last;
        Frames frames;
    };
    unsigned version = 0;
    std::vector<List> lists;
};

constexpr char kMadeListsKey = 0;

MadeLists& MadeListsOf(engine::Engine& e) {
    auto* made = static_cast<MadeLists*>(e.attached(&kMadeListsKey));
    if (!made) {
        auto fresh = std::make_shared<MadeLists>();
        made = fresh.get();
        e.attach(&kMadeListsKey, std::move(fresh));
    }
    if (made->version != e.frames.version()) {
        made->version = e.frames.version();
        made->lists.clear();
    }
    return *made;
}

}  // namespace

Frames FrameList(const pictures::Animation& animation) {
    MadeLists& made = MadeListsOf(*engine::Engine::current());
    for (const MadeLists::List& l : made.lists) {
        if (l.first == animation.first && l.last == animation.last && l.prefix == animation.prefix)
            return l.frames;
    }
    Frames list;
    bool whole = true;
    for (int n = animation.first; n <= animation.last; ++n) {
        const std::string name = animation.frameFile(n);
        if (auto frame = engine::spriteFrames().get(name)) {
            list.push_back(std::move(frame));
        } else {
            engine::log("missing sprite frame \"%s\"", name.c_str());
            whole = false;
        }
    }
    // A list with a frame missing is made again each time, so that each time is logged.
    if (whole)
        made.lists.push_back({animation.prefix, animation.first, animation.last, list});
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
