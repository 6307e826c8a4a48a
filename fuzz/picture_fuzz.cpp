// Fuzzes the picture loader: the engine reads the picture's size as a sprite needs it, then
// the SDL renderer decodes it into a texture and draws it, into a software renderer.
#include <SDL.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/posix/posix_files.h"
#include "engine/renderer.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/texture.h"

namespace {

constexpr int kOutput = 64;  // the output picture's side in pixels

std::string g_dir;
SDL_Surface* g_surface = nullptr;
SDL_Renderer* g_renderer = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/kirno-picture-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_dir = pattern;
    g_surface = SDL_CreateRGBSurfaceWithFormat(0, kOutput, kOutput, 32, SDL_PIXELFORMAT_RGBA32);
    g_renderer = g_surface ? SDL_CreateSoftwareRenderer(g_surface) : nullptr;
    if (!g_renderer) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        std::abort();
    }
    std::atexit([] {
        SDL_DestroyRenderer(g_renderer);
        SDL_FreeSurface(g_surface);
        std::filesystem::remove_all(g_dir);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(g_dir + "/p.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::FileUtils files;
    files.setSource(engine::posixFiles());
    files.addSearchPath(g_dir);
    engine::TextureCache pictures(files);
    const engine::Ref<engine::Texture> picture = pictures.get("p.png");
    if (!picture) {
        return 0;
    }
    const float w = static_cast<float>(picture->width());
    const float h = static_cast<float>(picture->height());
    engine::WorkerPool decoders(0);  // each picture decodes when it is drawn
    engine::SdlRenderer renderer(g_renderer, files, decoders);
    renderer.beginFrame({kOutput, kOutput});
    engine::Quad quad;
    quad.texture = picture.get();
    quad.source = {0, 0, w, h};
    quad.local = {0, 0, kOutput, kOutput};
    renderer.drawQuad(quad);
    return 0;
}
