// A bare SDL2 program that draws one frame from its description, as a game written straight
// on SDL would: one texture per picture, a plain copy for each picture (the flip and turn of
// the copy call where the picture is mirrored or turned), one fill for a dimmer. It knows
// nothing of the game's engine; it is what the engine's frame is measured against.
//
//   kirno_bare_frame --resources DIR --frame FILE --frames N [--picture OUT.png]
//   kirno_bare_frame --resources DIR --frame FILE --start
//       opens the window and renderer as `kirno` does, draws and presents the frame once and
//       says so on stderr as `kirno` does ("first frame on the screen"), then ends: what a
//       start to the first frame costs on this machine with nothing of the game in it
//
// FILE has a line per picture, in drawing order, in pixels of a 1280 by 720 window (y down):
//   picture NAME srcX srcY srcW srcH x y w h angle flipH flipV r g b a
//   fill x y w h r g b a
// Prints the renderer's name and the wall milliseconds a frame.
#include <SDL.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Item {
    bool fill = false;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect target{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
};

SDL_Texture* load(SDL_Renderer* r, const std::string& path, bool smooth) {
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!pixels)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
        SDL_UpdateTexture(t, nullptr, pixels, w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    stbi_image_free(pixels);
    return t;
}

bool readFrame(SDL_Renderer* r, const std::string& dir, const std::string& file,
               std::vector<Item>& items) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const bool smooth = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    std::map<std::string, SDL_Texture*> textures;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        Item it;
        int cr = 255, cg = 255, cb = 255, ca = 255;
        if (kind == "fill") {
            it.fill = true;
            s >> it.target.x >> it.target.y >> it.target.w >> it.target.h >> cr >> cg >> cb >> ca;
        } else if (kind == "picture") {
            std::string name;
            int flipH = 0, flipV = 0;
            float sx, sy, sw, sh;
            s >> name >> sx >> sy >> sw >> sh >> it.target.x >> it.target.y >> it.target.w >>
                it.target.h >> it.angle >> flipH >> flipV >> cr >> cg >> cb >> ca;
            it.source = {static_cast<int>(sx + 0.5f), static_cast<int>(sy + 0.5f),
                         static_cast<int>(sw + 0.5f), static_cast<int>(sh + 0.5f)};
            it.flip = static_cast<SDL_RendererFlip>((flipH ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (flipV ? SDL_FLIP_VERTICAL : 0));
            auto found = textures.find(name);
            if (found == textures.end())
                found = textures.emplace(name, load(r, dir + "/" + name, smooth)).first;
            it.texture = found->second;
            if (!it.texture) {
                std::fprintf(stderr, "kirno_bare_frame: cannot load %s\n", name.c_str());
                return false;
            }
        } else {
            continue;
        }
        if (!s) {
            std::fprintf(stderr, "kirno_bare_frame: bad line: %s\n", line.c_str());
            return false;
        }
        if (it.angle == 0) {
            // On whole pixels: an unturned picture is then a straight copy, never a stretch
            // by a pixel's fraction.
            const float x0 = std::round(it.target.x), y0 = std::round(it.target.y);
            it.target = {x0, y0, std::round(it.target.x + it.target.w) - x0,
                         std::round(it.target.y + it.target.h) - y0};
        }
        it.color = {static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb),
                    static_cast<Uint8>(ca)};
        items.push_back(it);
    }
    return !items.empty();
}

void drawItems(SDL_Renderer* r, const std::vector<Item>& items) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Item& it : items) {
        if (it.fill) {
            SDL_SetRenderDrawColor(r, it.color.r, it.color.g, it.color.b, it.color.a);
            SDL_RenderFillRectF(r, &it.target);
            continue;
        }
        SDL_SetTextureColorMod(it.texture, it.color.r, it.color.g, it.color.b);
        SDL_SetTextureAlphaMod(it.texture, it.color.a);
        if (it.flip == SDL_FLIP_NONE && it.angle == 0) {
            SDL_RenderCopyF(r, it.texture, &it.source, &it.target);
        } else {
            SDL_RenderCopyExF(r, it.texture, &it.source, &it.target, it.angle, nullptr, it.flip);
        }
    }
}

void drawFrame(SDL_Renderer* r, const std::vector<Item>& items) {
    drawItems(r, items);
    SDL_RenderPresent(r);
}

}  // namespace

// Under callgrind only what runs inside this function is counted.
extern "C" __attribute__((noinline)) void kirno_bench_frames(SDL_Renderer* r,
                                                             const std::vector<Item>* items,
                                                             int frames) {
    for (int i = 0; i < frames; ++i)
        drawFrame(r, *items);
}

// The window and renderer as the game's SDL backend makes them at start.
SDL_Renderer* openAsTheGame(SDL_Window*& window) {
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return nullptr;
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: kirno_bare_frame --resources DIR --frame FILE --frames N "
                 "[--picture OUT.png] | --start\n"
                 "  draws the frame FILE describes (kirno_desktop_bench --describe) with pictures\n"
                 "  from DIR for N frames, with nothing of the game; --picture writes the last\n"
                 "  one to OUT.png; --start opens the window and renderer as the game does and\n"
                 "  draws one frame\n"
                 "  --help  show this text\n");
}

int main(int argc, char** argv) {
    std::string dir, file, picture;
    int frames = 0;
    bool start = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            usage(stdout);
            return 0;
        }
        if (a == "--start") {
            start = true;
            continue;
        }
        if (i + 1 == argc)
            break;
        ++i;
        if (a == "--resources") {
            dir = argv[i];
        } else if (a == "--frame") {
            file = argv[i];
        } else if (a == "--frames") {
            frames = std::atoi(argv[i]);
        } else if (a == "--picture") {
            picture = argv[i];
        }
    }
    if (dir.empty() || file.empty() || (frames < 1 && !start)) {
        usage(stderr);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kirno_bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* r = nullptr;
    if (start) {
        r = openAsTheGame(window);
    } else {
        window =
            SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
        r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    }
    std::vector<Item> items;
    if (!r || !readFrame(r, dir, file, items)) {
        std::fprintf(stderr, "kirno_bare_frame: %s\n", r ? "no frame" : SDL_GetError());
        return 1;
    }
    if (start) {
        drawFrame(r, items);
        std::fprintf(stderr, "first frame on the screen\n");
        SDL_Quit();
        return 0;
    }
    for (int i = 0; i < 10; ++i)  // warm, outside what callgrind counts
        drawFrame(r, items);
    const auto t0 = std::chrono::steady_clock::now();
    kirno_bench_frames(r, &items, frames);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    std::printf("%s %.4f\n", info.name, ms / frames);
    int status = 0;
    if (!picture.empty()) {
        // Drawn once more and read back before the present, as the engine's picture is.
        std::vector<std::uint8_t> rgba(1280 * 720 * 4);
        drawItems(r, items);
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 1280 * 4) != 0 ||
            !stbi_write_png(picture.c_str(), 1280, 720, 4, rgba.data(), 1280 * 4)) {
            std::fprintf(stderr, "kirno_bare_frame: cannot write %s\n", picture.c_str());
            status = 1;
        }
        SDL_RenderPresent(r);
    }
    SDL_Quit();
    return status;
}
