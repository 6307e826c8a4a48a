/*
 * Draws text by cutting one quad per character out of a strip picture. The content size follows
 * from the text length and glyph size, so it is set again with each new text. A label without a
 * strip keeps its size but draws nothing.
 */
#include "engine/number_label.h"

#include "engine/engine.h"
#include "engine/renderer.h"

namespace engine {

Ref<NumberLabel> NumberLabel::create(const std::string& text, const std::string& stripFile,
                                     int glyphWidth, int glyphHeight, char firstChar) {
    Ref<NumberLabel> l(new NumberLabel());
    l->setAnchorPoint({0.5f, 0.5f});
    Engine* e = l->engine();
    l->strip_ = e ? e->textures.get(stripFile) : nullptr;
    // At least 1, since draw() divides by the width.
    l->glyphWidth_ = glyphWidth > 0 ? glyphWidth : 1;
    l->glyphHeight_ = glyphHeight > 0 ? glyphHeight : 1;
    l->firstChar_ = firstChar;
    // Comes after the glyph size, which setText multiplies by.
    l->setText(text);
    return l;
}

void NumberLabel::setText(const std::string& text) {
    text_ = text;
    setContentSize({static_cast<float>(glyphWidth_) * static_cast<float>(text_.size()),
                    static_cast<float>(glyphHeight_)});
}

void NumberLabel::draw(Renderer& renderer, const Affine& world) const {
    if (!strip_)
        return;
    const int glyphs = strip_->width() / glyphWidth_;
    for (size_t i = 0; i < text_.size(); ++i) {
        // Counted in bytes, unsigned so that values above 127 stay positive. With '0' first, '7'
        // gives glyph 7, cut from 7 widths in.
        const int g = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(firstChar_);
        if (g < 0 || g >= glyphs)
            continue;
        Quad q;
        q.texture = strip_.get();
        q.source = {static_cast<float>(g * glyphWidth_), 0, static_cast<float>(glyphWidth_),
                    static_cast<float>(glyphHeight_)};
        q.local = {static_cast<float>(i) * static_cast<float>(glyphWidth_), 0,
                   static_cast<float>(glyphWidth_), static_cast<float>(glyphHeight_)};
        q.world = world;
        q.color = color();
        q.opacity = opacity();
        renderer.drawQuad(q);
    }
}

}  // namespace engine
