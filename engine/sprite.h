// A node that shows a picture, a registered frame, or a solid coloured rectangle.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sprite_frame_cache.h"

namespace engine {

class Sprite : public Node {
  public:
    // A blank sprite: nothing shown until it gets a texture rectangle (then a solid colour).
    static Ref<Sprite> create();
    // A sprite of the whole picture; a missing picture logs once and gives an empty sprite.
    static Ref<Sprite> create(const std::string& file);
    // A sprite of a registered frame; an unknown name logs and gives an empty sprite.
    static Ref<Sprite> createWithFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFrameName(const std::string& name);

    // Shows another frame; its size becomes the content size. Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // The region shown, in pixels from the picture's top-left corner; on a blank sprite, the
    // size of its solid rectangle.
    void setTextureRect(Rect rect);
    Rect textureRect() const { return rect_; }
    Texture* texture() const { return texture_.get(); }
    // The frame set last, if any.
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    // Resource name of the picture shown ("" for none).
    std::string pictureName() const;

    void draw(Renderer& renderer, const Affine& world) const override;

  private:
    Ref<Texture> texture_;
    Ref<SpriteFrame> frame_;
    Rect rect_;
    bool solid_ = false;
};

}  // namespace engine
