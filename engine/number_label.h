// Text drawn from a strip of equal glyphs in one picture (the digits of the level buttons).
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class NumberLabel : public Node {
  public:
    // Glyph i of the strip shows character firstChar + i; glyphs run left to right.
    // The label is centred on its position (anchor 0.5, 0.5).
    static Ref<NumberLabel> create(const std::string& text, const std::string& stripFile,
                                   int glyphWidth, int glyphHeight, char firstChar);
    // Characters outside the strip leave a blank glyph's width.
    void setText(const std::string& text);
    const std::string& text() const { return text_; }

    void draw(Renderer& renderer, const Affine& world) const override;

  private:
    std::string text_;
    Ref<Texture> strip_;
    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    char firstChar_ = '0';
};

}  // namespace engine
