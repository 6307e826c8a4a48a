/*
 * Builds sprites from the engine's caches and passes what they show to the renderer as a single
 * quad. The setters keep the texture, its source rectangle, the solid-colour flag and the node's
 * content size in step, and draw only reads that state. With no engine, lookups give null and the
 * sprite shows no picture.
 */
#include "engine/sprite.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

Ref<Sprite> Sprite::create() {
    return makeInitialized<Sprite>();
}

Ref<Sprite> Sprite::create(const std::string& file) {
    Ref<Sprite> s(new Sprite());
    return s->initWithFile(file) ? s : nullptr;
}

Ref<Sprite> Sprite::createWithFrameName(const std::string& name) {
    Ref<Sprite> s(new Sprite());
    return s->initWithFrameName(name) ? s : nullptr;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Sprite::init();
    Engine* e = engine();
    texture_ = e ? e->textures.get(file) : nullptr;
    if (texture_) {
        setTextureRect(
            {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
    }
    // True even when the picture is missing, so create returns an empty sprite that callers can
    // still position and add.
    return true;
}

bool Sprite::initWithFrameName(const std::string& name) {
    Sprite::init();
    setSpriteFrame(name);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    frame_ = frame;
    Engine* e = engine();
    texture_ = e ? frame->texture(e->textures) : nullptr;
    // Cleared so that a frame whose picture is missing draws nothing instead of a coloured box.
    solid_ = false;
    rect_ = frame->rect();
    setContentSize(rect_.size);
}

void Sprite::setSpriteFrame(const std::string& name) {
    Engine* e = engine();
    Ref<SpriteFrame> frame = e ? e->frames.get(name) : nullptr;
    if (!frame) {
        log("missing sprite frame \"%s\"", name.c_str());
        return;
    }
    setSpriteFrame(frame.get());
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    // Reads texture_, so a caller that changes the picture must assign it before calling this.
    solid_ = !texture_;
    setContentSize(rect.size);
}

std::string Sprite::pictureName() const {
    return texture_ ? texture_->name() : std::string();
}

void Sprite::draw(Renderer& renderer, const Affine& world) const {
    if (!texture_ && !solid_)
        return;
    Quad q;
    q.texture = texture_.get();
    q.source = rect_;
    q.local = {0, 0, contentSize().width, contentSize().height};
    q.world = world;
    q.color = color();
    q.opacity = opacity();
    renderer.drawQuad(q);
}

}  // namespace engine
