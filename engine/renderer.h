// What a drawing backend implements: textured or solid quads in design space.
#pragma once

#include <cstdint>

#include "engine/geometry.h"

namespace engine {

class Texture;

struct Quad {
    const Texture* texture = nullptr;  // null: a solid quad of `color`
    Rect source;                       // picture region in pixels, from its top-left corner
    Rect local;                        // the quad in the node's own space (origin bottom left)
    Affine world;                      // node space to design space
    Color3 color;
    std::uint8_t opacity = 255;
    bool operator==(const Quad&) const = default;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // `quad` is valid only during the call.
    virtual void drawQuad(const Quad& quad) = 0;
};

}  // namespace engine
