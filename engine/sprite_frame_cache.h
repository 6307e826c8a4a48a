// Named regions of pictures, registered once and looked up by name for frame animations.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

// A region of a picture, in pixels from the picture's top-left corner.
class SpriteFrame : public RefCounted {
  public:
    SpriteFrame(std::string file, Rect rect) : file_(std::move(file)), rect_(rect) {}
    const std::string& file() const { return file_; }
    const Rect& rect() const { return rect_; }
    // The picture, read the first time any frame of it is shown; null when missing.
    Texture* texture(TextureCache& cache);

  private:
    std::string file_;
    Rect rect_;
    Ref<Texture> texture_;
    bool resolved_ = false;
};

class SpriteFrameCache {
  public:
    // Registers (or replaces) a frame. Only the name and region are recorded.
    void add(const std::string& name, const std::string& file, Rect rect);
    // The frame of that name, or null when none is registered.
    Ref<SpriteFrame> get(const std::string& name) const;
    size_t size() const { return frames_.size(); }
    // Changes whenever a frame is added or replaced or the cache is cleared, so that what
    // was looked up from the cache can be kept until then.
    unsigned version() const { return version_; }
    // Reads the picture of every registered frame now, so that none is read (and decoded)
    // when an animation first shows it.
    void preload(TextureCache& cache);
    void clear() {
        frames_.clear();
        ++version_;
    }

  private:
    std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
    unsigned version_ = 0;
};

}  // namespace engine
