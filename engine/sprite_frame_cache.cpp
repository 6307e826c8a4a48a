/*
 * Keeps frames by name and leaves reading their pictures to a texture cache, on first use or all
 * at once through preload.
 */
#include "engine/sprite_frame_cache.h"

namespace engine {

Texture* SpriteFrame::texture(TextureCache& cache) {
    if (!resolved_) {
        texture_ = cache.get(file_);
        // Set for a missing picture too, so a null result is not asked for again.
        resolved_ = true;
    }
    return texture_.get();
}

void SpriteFrameCache::add(const std::string& name, const std::string& file, Rect rect) {
    frames_[name] = Ref<SpriteFrame>(new SpriteFrame(file, rect));
    ++version_;
}

void SpriteFrameCache::preload(TextureCache& cache) {
    for (auto& [name, frame] : frames_)
        frame->texture(cache);
}

Ref<SpriteFrame> SpriteFrameCache::get(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

}  // namespace engine
