// Draws the engine's quads with an SDL renderer, the design area stretched over its output.
#pragma once

#include <SDL_render.h>

#include <future>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/sdl/worker_pool.h"
#include "engine/texture.h"

namespace engine {

class FileUtils;

class SdlRenderer : public Renderer {
  public:
    // `renderer`, `files` and `decoders` (whose threads decode the pictures) must outlive
    // this object.
    SdlRenderer(SDL_Renderer* renderer, const FileUtils& files, WorkerPool& decoders);
    // Only decodes pictures until attach() gives it the SDL renderer to draw with, so that a
    // screen's pictures decode while the window and its renderer are still being made.
    SdlRenderer(const FileUtils& files, WorkerPool& decoders);
    // Draws with `renderer` from now on (once, before the first frame); it must outlive this.
    // `surfaceFormat` is the pixel format of the surface a software renderer without a window
    // draws into; pictures are kept in the format the renderer draws from fastest.
    void attach(SDL_Renderer* renderer, Uint32 surfaceFormat = SDL_PIXELFORMAT_UNKNOWN);
    // Destroys every texture made here (before the SDL renderer goes).
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts a frame: makes the textures of the pictures decoded since the last one, clears
    // the output to black and stretches `design` over the whole output with separate
    // horizontal and vertical factors.
    void beginFrame(Size design);
    // The same with the design area stretched over `area` (output pixels from the top left)
    // instead; nothing is drawn outside it, so what lies around it stays black.
    void beginFrame(Size design, const Rect& area);
    // Upright quads are copied with the texture's colour and alpha modulation, mirrored ones
    // through the copy's flip; turned or sheared ones are drawn as two triangles. Pictures
    // without a see-through pixel, drawn fully opaque, are copied without blending; copies of
    // one picture pixel to one output pixel are not filtered.
    void drawQuad(const Quad& quad) override;
    // A whole frame, drawn after beginFrame(): the same pixels as drawing every quad in turn,
    // but a quad that an opaque one above it hides entirely is not drawn, and the clear is left
    // out when an opaque quad covers the whole output.
    void drawFrame(const std::vector<Quad>& quads);

    // The output's size in pixels (the drawable size of a window).
    Size outputSize() const;
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Starts decoding the picture from its file's bytes on a decoding thread, unless it is
    // known already: a screen's pictures decode side by side while it is built. Its texture
    // is made from the pixels when it is first drawn.
    void decode(const Texture& picture, std::string bytes);
    // Times a picture was decoded (failures included); each is decoded once unless the
    // textures were forgotten.
    long decodes() const { return decodes_; }
    // Drops every texture, for when the graphics device has lost them (SDL's render device
    // reset, as on Android after the app was away); each picture is decoded again when next
    // drawn.
    void forgetTextures();

  private:
    // Where a picture shows nothing but its own pixels, and where it shows anything at all.
    struct Cover {
        SDL_Rect solid{};  // a rectangle of pixels none of which lets anything through
        // For small pictures, a byte per pixel: 2 opaque, 1 see-through, 0 empty; else empty.
        std::vector<unsigned char> mask;
    };
    struct Pixels {
        unsigned char* rgba = nullptr;  // from stb_image, null when the bytes are no picture
        int width = 0, height = 0;
        Cover cover;
    };
    struct Entry {
        Ref<const Texture> picture;      // keeps the key's address from being reused while cached
        SDL_Texture* texture = nullptr;  // null when the picture could not be decoded
        std::future<Pixels> decoding;    // valid until the texture is made
        Cover cover;
        bool opaque = false;  // no pixel lets anything through
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
    };
    // A quad as drawFrame() sees it: the output pixels it may touch, and those it hides.
    struct Placed {
        SDL_Rect box{};    // every output pixel the quad may change lies in here
        SDL_Rect solid{};  // every pixel in here gets the quad's own colour
        const Entry* entry = nullptr;
        bool plain = false;  // an upright copy of a whole picture, one pixel to one
        int flip = 0;        // the copy's SDL_RendererFlip
    };
    static Pixels decodePixels(const std::string& data);
    // The picture's entry with its texture made (none when the picture cannot be drawn); a
    // picture forgotten or read before this renderer existed is decoded here.
    Entry* entryFor(const Texture& picture);
    void makeTexture(Entry& entry);
    Placed place(const Quad& quad);
    bool hides(const Placed& above, const Placed& below);
    void clearIfDue();

    // The format pictures are kept in: the one the renderer draws from fastest.
    Uint32 format_ = SDL_PIXELFORMAT_RGBA32;
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_RGBA32;  // for pictures without see-through pixels
    bool clearDue_ = false;
    // Whether a small picture's shape hides another's entirely, drawn in the same place.
    std::unordered_map<const Entry*, std::unordered_map<const Entry*, bool>> hidesShape_;
    std::vector<Placed> placed_;
    std::vector<char> hidden_;
    std::vector<unsigned char> converted_;  // a picture's pixels in format_, while made
    SDL_Rect clip_{};                       // the output pixels this frame may draw on

    SDL_Renderer* renderer_ = nullptr;
    const FileUtils& files_;
    WorkerPool& decoders_;
    std::unordered_map<const Texture*, Entry> textures_;
    SDL_ScaleMode scaleMode_ = SDL_ScaleModeLinear;
    long decodes_ = 0;
    int pending_ = 0;  // pictures still decoding or decoded without a texture
    // Design space to output pixels: left + x * scaleX, bottom - y * scaleY.
    float scaleX_ = 1, scaleY_ = 1, left_ = 0, bottom_ = 0;
};

}  // namespace engine
