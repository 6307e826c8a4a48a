#include "engine/sdl/sdl_renderer.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {
namespace {

// Below this a transform's shear terms count as zero, so sprites at rest take the copy path.
constexpr float kAxisEpsilon = 1e-5f;

SDL_Rect pixelRect(const Rect& r) {
    return {static_cast<int>(std::lround(r.origin.x)), static_cast<int>(std::lround(r.origin.y)),
            static_cast<int>(std::lround(r.size.width)),
            static_cast<int>(std::lround(r.size.height))};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FileUtils& files, WorkerPool& decoders)
    : SdlRenderer(files, decoders) {
    attach(renderer);
}

SdlRenderer::SdlRenderer(const FileUtils& files, WorkerPool& decoders)
    : files_(files), decoders_(decoders) {}

void SdlRenderer::attach(SDL_Renderer* renderer) {
    renderer_ = renderer;
    // Smooth stretching costs nothing on a graphics card; in software it would go through a
    // scratch picture on every copy.
    SDL_RendererInfo info{};
    const bool software =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    scaleMode_ = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

SdlRenderer::~SdlRenderer() {
    forgetTextures();
}

void SdlRenderer::forgetTextures() {
    for (auto& [key, entry] : textures_) {
        if (entry.decoding.valid())
            stbi_image_free(entry.decoding.get().rgba);  // waits for the decoding to end
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
    textures_.clear();
    pending_ = 0;
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0)
        return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::beginFrame(Size design) {
    const Size out = outputSize();
    beginFrame(design, {0, 0, out.width, out.height});
}

void SdlRenderer::beginFrame(Size design, const Rect& area) {
    scaleX_ = design.width > 0 ? area.size.width / design.width : 1.0f;
    scaleY_ = design.height > 0 ? area.size.height / design.height : 1.0f;
    left_ = area.minX();
    bottom_ = area.maxY();
    // Every picture decoded since the last frame becomes a texture now, drawn in it or not,
    // so that none is made in the middle of play.
    if (pending_ > 0) {
        for (auto& [key, entry] : textures_) {
            if (entry.decoding.valid())
                makeTexture(entry);
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // The clear takes the whole output, whatever the clip says.
    SDL_RenderClear(renderer_);
    const Size out = outputSize();
    if (area.minX() > 0 || area.minY() > 0 || area.maxX() < out.width || area.maxY() < out.height) {
        const SDL_Rect clip = pixelRect(area);
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::decode(const Texture& picture, std::string bytes) {
    if (textures_.count(&picture) != 0)
        return;
    ++decodes_;
    Entry entry{Ref<const Texture>(&picture), nullptr, {}};
    ++pending_;
    entry.decoding = decoders_.run([data = std::move(bytes)] {
        Pixels p;
        int channels = 0;
        if (!data.empty() && data.size() <= 0x7fffffff) {
            p.rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()),
                                           static_cast<int>(data.size()), &p.width, &p.height,
                                           &channels, 4);
        }
        return p;
    });
    textures_.emplace(&picture, std::move(entry));
}

SDL_Texture* SdlRenderer::textureFor(const Texture& picture) {
    auto it = textures_.find(&picture);
    if (it == textures_.end()) {
        // Only after the textures were forgotten (or for a picture read before this renderer
        // existed): the file is read again. It may have changed since its size was read, so
        // its header is checked again before decoding.
        std::string bytes;
        int w = 0, h = 0, channels = 0;
        const bool readable =
            files_.readPath(picture.path(), bytes) && !bytes.empty() && bytes.size() <= 0x7fffffff;
        if (readable &&
            stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                  static_cast<int>(bytes.size()), &w, &h, &channels) &&
            !pictureSizeAllowed(picture.name(), w, h)) {
            textures_.emplace(&picture, Entry{Ref<const Texture>(&picture), nullptr, {}});
            return nullptr;
        }
        decode(picture, std::move(bytes));
        it = textures_.find(&picture);
    }
    if (it->second.decoding.valid())
        makeTexture(it->second);
    return it->second.texture;
}

void SdlRenderer::makeTexture(Entry& entry) {
    const Pixels p = entry.decoding.get();
    --pending_;
    const Texture& picture = *entry.picture;
    if (!p.rgba) {
        log("cannot decode picture \"%s\"", picture.name().c_str());
        return;
    }
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      p.width, p.height);
    if (!entry.texture || SDL_UpdateTexture(entry.texture, nullptr, p.rgba, p.width * 4) != 0) {
        log("cannot make a texture of \"%s\": %s", picture.name().c_str(), SDL_GetError());
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    } else {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, scaleMode_);
    }
    stbi_image_free(p.rgba);
}

void SdlRenderer::drawQuad(const Quad& quad) {
    if (quad.opacity == 0 || quad.local.size.width <= 0 || quad.local.size.height <= 0)
        return;
    SDL_Texture* texture = nullptr;
    Rect source = quad.source;
    if (quad.texture) {
        texture = textureFor(*quad.texture);
        if (!texture)
            return;
        if (source.size.width <= 0 || source.size.height <= 0) {
            source = {0, 0, static_cast<float>(quad.texture->width()),
                      static_cast<float>(quad.texture->height())};
        }
    }
    // Node space to output pixels (y down).
    const Affine toPixels{scaleX_, 0, 0, -scaleY_, left_, bottom_};
    const Affine t = toPixels * quad.world;
    const Rect& l = quad.local;
    const Color3 c = quad.color;

    if (std::fabs(t.b) < kAxisEpsilon && std::fabs(t.c) < kAxisEpsilon) {
        // Upright, possibly mirrored on either axis (a half turn is both): a plain copy (or
        // fill) with its edges on whole pixels, so that neighbouring tiles meet without gaps
        // or overlaps. Output rows grow downward, so an unmirrored quad has t.d < 0.
        const Vec2 p0 = t.apply({l.minX(), l.minY()});
        const Vec2 p1 = t.apply({l.maxX(), l.maxY()});
        const float x0 = std::round(std::min(p0.x, p1.x)), y0 = std::round(std::min(p0.y, p1.y));
        const SDL_FRect dst{x0, y0, std::round(std::max(p0.x, p1.x)) - x0,
                            std::round(std::max(p0.y, p1.y)) - y0};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, quad.opacity);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        const SDL_Rect src = pixelRect(source);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, quad.opacity);
        const int flip = (t.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.d > 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        } else {
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }

    // Turned or sheared (a turn stretched unevenly by the window): two triangles
    // with the colour and opacity carried by the vertices. Each goes in a call of its own:
    // SDL's software renderer turns a pair that forms a rectangle back into a copy, which
    // allocates on every call and gets turned non-square pictures wrong.
    const SDL_Color color{c.r, c.g, c.b, quad.opacity};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (quad.texture) {
        const float w = static_cast<float>(quad.texture->width());
        const float h = static_cast<float>(quad.texture->height());
        u0 = source.minX() / w;
        u1 = source.maxX() / w;
        v0 = source.minY() / h;  // the picture's top row
        v1 = source.maxY() / h;
    }
    const Vec2 corners[4] = {t.apply({l.minX(), l.minY()}), t.apply({l.maxX(), l.minY()}),
                             t.apply({l.maxX(), l.maxY()}), t.apply({l.minX(), l.maxY()})};
    const SDL_Vertex bottomLeft{{corners[0].x, corners[0].y}, color, {u0, v1}};
    const SDL_Vertex topRight{{corners[2].x, corners[2].y}, color, {u1, v0}};
    const SDL_Vertex vertices[6] = {bottomLeft, {{corners[1].x, corners[1].y}, color, {u1, v1}},
                                    topRight,   bottomLeft,
                                    topRight,   {{corners[3].x, corners[3].y}, color, {u0, v0}}};
    SDL_RenderGeometry(renderer_, texture, vertices, 3, nullptr, 0);
    SDL_RenderGeometry(renderer_, texture, vertices + 3, 3, nullptr, 0);
}

}  // namespace engine
