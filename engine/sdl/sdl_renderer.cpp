#include "engine/sdl/sdl_renderer.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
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

// Pictures up to this many pixels keep their shape, to tell whether one hides another.
constexpr int kShapePixels = 128 * 128;

// The largest rectangle, inset from each side of a picture by the same amount as from the
// opposite one, whose pixels are all opaque: most of a panel with rounded or soft corners.
SDL_Rect solidRect(const unsigned char* rgba, int w, int h) {
    // Counts of see-through pixels above and left of each corner.
    const size_t stride = static_cast<size_t>(w) + 1;
    std::vector<int> sums(stride * (static_cast<size_t>(h) + 1), 0);
    for (int y = 0; y < h; ++y) {
        int row = 0;
        for (int x = 0; x < w; ++x) {
            row += rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4 + 3] != 255;
            sums[(y + 1) * stride + x + 1] = sums[y * stride + x + 1] + row;
        }
    }
    const auto clear = [&](int kx, int ky) {
        const size_t x0 = kx, x1 = w - kx, y0 = ky, y1 = h - ky;
        return sums[y1 * stride + x1] - sums[y0 * stride + x1] - sums[y1 * stride + x0] +
                   sums[y0 * stride + x0] ==
               0;
    };
    SDL_Rect best{};
    for (int kx = 0; 2 * kx < w; ++kx) {
        int low = 0, high = (h - 1) / 2;  // the rectangle keeps a row at least
        if (!clear(kx, high))
            continue;
        while (low < high) {  // the least inset from top and bottom that is all opaque
            const int mid = (low + high) / 2;
            if (clear(kx, mid)) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        const SDL_Rect r{kx, low, w - 2 * kx, h - 2 * low};
        if (r.w * r.h > best.w * best.h)
            best = r;
    }
    return best;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.w <= 0 || inner.h <= 0 ||
           (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
            inner.y + inner.h <= outer.y + outer.h);
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    return SDL_IntersectRect(&a, &b, &r) ? r : SDL_Rect{};
}

// The pixel format with an alpha channel beside the same colour channels as `format`, when
// pictures can be kept so; otherwise nothing.
Uint32 withAlpha(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_BGRA8888:
            return format;
        default:
            return SDL_PIXELFORMAT_UNKNOWN;
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FileUtils& files, WorkerPool& decoders)
    : SdlRenderer(files, decoders) {
    attach(renderer);
}

SdlRenderer::SdlRenderer(const FileUtils& files, WorkerPool& decoders)
    : files_(files), decoders_(decoders) {}

void SdlRenderer::attach(SDL_Renderer* renderer, Uint32 surfaceFormat) {
    renderer_ = renderer;
    // Smooth stretching costs nothing on a graphics card; in software it would go through a
    // scratch picture on every copy.
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    const bool software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    scaleMode_ = software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    // In software a copy between pictures whose channels lie alike is a fast loop, any other
    // goes pixel by pixel through the general one: pictures take the channels of the surface
    // drawn on, and an opaque one the surface's very format, which makes its copy a copy of
    // memory. A graphics driver takes its own first format without converting.
    Uint32 wanted = SDL_PIXELFORMAT_UNKNOWN, surface = SDL_PIXELFORMAT_UNKNOWN;
    if (software) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        surface = window ? SDL_GetWindowPixelFormat(window) : surfaceFormat;
        wanted = withAlpha(surface);
    } else if (known && info.num_texture_formats > 0) {
        wanted = withAlpha(info.texture_formats[0]);
    }
    format_ = SDL_PIXELFORMAT_RGBA32;
    for (Uint32 i = 0; known && i < info.num_texture_formats; ++i) {
        if (wanted != SDL_PIXELFORMAT_UNKNOWN && info.texture_formats[i] == wanted)
            format_ = wanted;
    }
    opaqueFormat_ = format_;
    for (Uint32 i = 0; format_ != SDL_PIXELFORMAT_RGBA32 && i < info.num_texture_formats; ++i) {
        if (surface != SDL_PIXELFORMAT_UNKNOWN && info.texture_formats[i] == surface &&
            SDL_BYTESPERPIXEL(surface) == 4)
            opaqueFormat_ = surface;
    }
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
    hidesShape_.clear();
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
    // The clear comes with the first drawing (or the end of drawFrame), unless drawFrame finds
    // it covered. It takes the whole output, whatever the clip says.
    clearDue_ = true;
    const Size out = outputSize();
    const SDL_Rect whole{0, 0, static_cast<int>(out.width), static_cast<int>(out.height)};
    if (area.minX() > 0 || area.minY() > 0 || area.maxX() < out.width || area.maxY() < out.height) {
        clip_ = intersection(pixelRect(area), whole);
        SDL_RenderSetClipRect(renderer_, &clip_);
    } else {
        clip_ = whole;
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::clearIfDue() {
    if (!clearDue_)
        return;
    clearDue_ = false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::decode(const Texture& picture, std::string bytes) {
    if (textures_.count(&picture) != 0)
        return;
    ++decodes_;
    Entry entry;
    entry.picture = Ref<const Texture>(&picture);
    ++pending_;
    entry.decoding = decoders_.run([data = std::move(bytes)] { return decodePixels(data); });
    textures_.emplace(&picture, std::move(entry));
}

SdlRenderer::Pixels SdlRenderer::decodePixels(const std::string& data) {
    Pixels p;
    int channels = 0;
    if (data.empty() || data.size() > 0x7fffffff)
        return p;
    p.rgba =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()),
                              static_cast<int>(data.size()), &p.width, &p.height, &channels, 4);
    if (!p.rgba)
        return p;
    const size_t n = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
    bool opaque = channels == 1 || channels == 3;
    if (!opaque) {
        opaque = true;
        for (size_t i = 0; i < n && opaque; ++i)
            opaque = p.rgba[i * 4 + 3] == 255;
    }
    p.cover.solid =
        opaque ? SDL_Rect{0, 0, p.width, p.height} : solidRect(p.rgba, p.width, p.height);
    if (n <= kShapePixels) {
        p.cover.mask.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const unsigned char a = p.rgba[i * 4 + 3];
            p.cover.mask[i] = a == 255 ? 2 : a > 0 ? 1 : 0;
        }
    }
    return p;
}

SdlRenderer::Entry* SdlRenderer::entryFor(const Texture& picture) {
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
            Entry refused;
            refused.picture = Ref<const Texture>(&picture);
            textures_.emplace(&picture, std::move(refused));
            return nullptr;
        }
        decode(picture, std::move(bytes));
        it = textures_.find(&picture);
    }
    if (it->second.decoding.valid())
        makeTexture(it->second);
    return &it->second;
}

void SdlRenderer::makeTexture(Entry& entry) {
    const Pixels p = entry.decoding.get();
    --pending_;
    const Texture& picture = *entry.picture;
    if (!p.rgba) {
        log("cannot decode picture \"%s\"", picture.name().c_str());
        return;
    }
    const int pitch = p.width * 4;
    const bool opaque =
        p.cover.solid.w == p.width && p.cover.solid.h == p.height && p.width * p.height > 0;
    Uint32 format = opaque ? opaqueFormat_ : format_;
    const void* pixels = p.rgba;
    if (format != SDL_PIXELFORMAT_RGBA32) {
        converted_.resize(static_cast<size_t>(pitch) * static_cast<size_t>(p.height));
        if (SDL_ConvertPixels(p.width, p.height, SDL_PIXELFORMAT_RGBA32, p.rgba, pitch, format,
                              converted_.data(), pitch) == 0) {
            pixels = converted_.data();
        } else {
            format = SDL_PIXELFORMAT_RGBA32;
        }
    }
    entry.texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
    if (!entry.texture || SDL_UpdateTexture(entry.texture, nullptr, pixels, pitch) != 0) {
        log("cannot make a texture of \"%s\": %s", picture.name().c_str(), SDL_GetError());
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    } else {
        entry.blend = SDL_BLENDMODE_BLEND;
        entry.scale = scaleMode_;
        SDL_SetTextureBlendMode(entry.texture, entry.blend);
        SDL_SetTextureScaleMode(entry.texture, entry.scale);
        entry.cover = p.cover;
        entry.opaque = opaque;
    }
    stbi_image_free(p.rgba);
}

void SdlRenderer::drawQuad(const Quad& quad) {
    clearIfDue();
    if (quad.opacity == 0 || quad.local.size.width <= 0 || quad.local.size.height <= 0)
        return;
    Entry* entry = nullptr;
    SDL_Texture* texture = nullptr;
    Rect source = quad.source;
    if (quad.texture) {
        entry = entryFor(*quad.texture);
        texture = entry ? entry->texture : nullptr;
        if (!texture)
            return;
        if (source.size.width <= 0 || source.size.height <= 0) {
            source = {0, 0, static_cast<float>(quad.texture->width()),
                      static_cast<float>(quad.texture->height())};
        }
        // Blending a pixel that lets nothing through gives the pixel itself.
        const SDL_BlendMode blend =
            entry->opaque && quad.opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (blend != entry->blend) {
            entry->blend = blend;
            SDL_SetTextureBlendMode(texture, blend);
        }
    }
    // Node space to output pixels (y down).
    const Affine toPixels{scaleX_, 0, 0, -scaleY_, left_, bottom_};
    const Affine t = toPixels * quad.world;
    const Rect& l = quad.local;
    const Color3 c = quad.color;
    // A copy of one picture pixel to one output pixel needs no filter; a stretch keeps its own.
    const auto filter = [&](bool oneToOne) {
        const SDL_ScaleMode scale = oneToOne ? SDL_ScaleModeNearest : scaleMode_;
        if (scale != entry->scale) {
            entry->scale = scale;
            SDL_SetTextureScaleMode(texture, scale);
        }
    };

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
        filter(dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h));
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
    if (texture)
        filter(false);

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

SdlRenderer::Placed SdlRenderer::place(const Quad& quad) {
    Placed out;
    if (quad.opacity == 0 || quad.local.size.width <= 0 || quad.local.size.height <= 0)
        return out;  // draws nothing: an empty box
    const Entry* entry = nullptr;
    SDL_Rect src{};
    if (quad.texture) {
        entry = entryFor(*quad.texture);
        if (!entry || !entry->texture)
            return out;
        const Rect& s = quad.source;
        src = s.size.width > 0 && s.size.height > 0
                  ? pixelRect(s)
                  : SDL_Rect{0, 0, quad.texture->width(), quad.texture->height()};
    }
    const Affine toPixels{scaleX_, 0, 0, -scaleY_, left_, bottom_};
    const Affine t = toPixels * quad.world;
    const Rect& l = quad.local;
    const Vec2 corners[4] = {t.apply({l.minX(), l.minY()}), t.apply({l.maxX(), l.minY()}),
                             t.apply({l.maxX(), l.maxY()}), t.apply({l.minX(), l.maxY()})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const bool upright = std::fabs(t.b) < kAxisEpsilon && std::fabs(t.c) < kAxisEpsilon;
    if (!upright) {
        // Triangles may touch any pixel their corners' bounds reach into; they hide nothing.
        const int x0 = static_cast<int>(std::floor(minX)) - 1;
        const int y0 = static_cast<int>(std::floor(minY)) - 1;
        out.box = intersection({x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0,
                                static_cast<int>(std::ceil(maxY)) + 1 - y0},
                               clip_);
        return out;
    }
    // The same whole pixels drawQuad's copy lands on.
    const int x0 = static_cast<int>(std::round(minX)), y0 = static_cast<int>(std::round(minY));
    const SDL_Rect dst{x0, y0, static_cast<int>(std::round(maxX)) - x0,
                       static_cast<int>(std::round(maxY)) - y0};
    out.box = intersection(dst, clip_);
    if (!entry) {
        if (quad.opacity == 255)
            out.solid = out.box;
        return out;
    }
    out.entry = entry;
    out.flip = (t.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.d > 0 ? SDL_FLIP_VERTICAL : 0);
    const bool oneToOne = dst.w == src.w && dst.h == src.h;
    out.plain = oneToOne && src.x == 0 && src.y == 0 && src.w == quad.texture->width() &&
                src.h == quad.texture->height();
    if (quad.opacity != 255 || src.w <= 0 || src.h <= 0)
        return out;
    // The picture's opaque part inside the copied part, in its pixels; a stretch may take a
    // pixel's colour from its neighbour, so it loses a pixel at each edge.
    SDL_Rect solid = intersection(entry->cover.solid, src);
    if (!oneToOne && solid.w > 0 && solid.h > 0)
        solid = {solid.x + 1, solid.y + 1, solid.w - 2, solid.h - 2};
    if (solid.w <= 0 || solid.h <= 0)
        return out;
    // Into output pixels, mirrored as the copy is, rounded inward.
    const float sx = static_cast<float>(dst.w) / static_cast<float>(src.w);
    const float sy = static_cast<float>(dst.h) / static_cast<float>(src.h);
    float a = static_cast<float>(solid.x - src.x),
          b = static_cast<float>(solid.x + solid.w - src.x);
    float c = static_cast<float>(solid.y - src.y),
          d = static_cast<float>(solid.y + solid.h - src.y);
    if (out.flip & SDL_FLIP_HORIZONTAL)
        std::tie(a, b) = std::pair(static_cast<float>(src.w) - b, static_cast<float>(src.w) - a);
    if (out.flip & SDL_FLIP_VERTICAL)
        std::tie(c, d) = std::pair(static_cast<float>(src.h) - d, static_cast<float>(src.h) - c);
    const int sx0 = dst.x + static_cast<int>(std::ceil(a * sx));
    const int sy0 = dst.y + static_cast<int>(std::ceil(c * sy));
    const int sx1 = dst.x + static_cast<int>(std::floor(b * sx));
    const int sy1 = dst.y + static_cast<int>(std::floor(d * sy));
    out.solid = intersection({sx0, sy0, sx1 - sx0, sy1 - sy0}, clip_);
    return out;
}

bool SdlRenderer::hides(const Placed& above, const Placed& below) {
    if (contains(above.solid, below.box))
        return true;
    // Two small pictures copied one to one on the same pixels: the upper one hides the lower
    // where every pixel the lower one shows at all is opaque in the upper.
    if (!above.plain || !below.plain || above.solid.w <= 0 || above.flip != below.flip ||
        !SDL_RectEquals(&above.box, &below.box))
        return false;
    const Cover& top = above.entry->cover;
    const Cover& under = below.entry->cover;
    if (top.mask.empty() || top.mask.size() != under.mask.size())
        return false;
    auto& known = hidesShape_[above.entry];
    const auto found = known.find(below.entry);
    if (found != known.end())
        return found->second;
    bool all = true;
    for (size_t i = 0; i < top.mask.size() && all; ++i)
        all = under.mask[i] == 0 || top.mask[i] == 2;
    known.emplace(below.entry, all);
    return all;
}

void SdlRenderer::drawFrame(const std::vector<Quad>& quads) {
    placed_.clear();
    for (const Quad& q : quads)
        placed_.push_back(place(q));
    hidden_.assign(quads.size(), 0);
    const size_t n = placed_.size();
    const Size out = outputSize();
    const SDL_Rect whole{0, 0, static_cast<int>(out.width), static_cast<int>(out.height)};
    for (size_t j = n; j-- > 0;) {
        const Placed& above = placed_[j];
        if (above.solid.w <= 0 || above.solid.h <= 0)
            continue;
        for (size_t i = 0; i < j; ++i) {
            if (!hidden_[i] && hides(above, placed_[i]))
                hidden_[i] = 1;
        }
        if (contains(above.solid, whole))
            clearDue_ = false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!hidden_[i])
            drawQuad(quads[i]);
    }
    clearIfDue();
}

}  // namespace engine
