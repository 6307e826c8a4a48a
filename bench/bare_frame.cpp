// A bare SDL2 program that draws the busiest frames of level 24 as a programmer would write
// it straight on SDL, by hand: the tiles and doors where the level's files put them, the
// pieces, the time bar and the dialogs from a list written out below, one texture per picture
// made the usual way (SDL_CreateTextureFromSurface, in a format the renderer draws from),
// the opaque background copied without blending and without a clear under it, only the lit
// stars where three are lit, one fill for a dialog's dimmer. It knows nothing of the game's
// engine and reads no description of its frame; it is what the engine's frame is measured
// against.
//
//   kirno_bare_frame --resources DIR --levels DIR --scene title|play|win --frames N
//                    [--picture OUT.png]
//   kirno_bare_frame --resources DIR --levels DIR --scene title|play|win --seconds S
//       draws and presents the frame 60 times a second for S seconds, as a game would
//   kirno_bare_frame --resources DIR --levels DIR --scene title --start
//       opens the window and renderer as `kirno` does, draws and presents the title screen
//       once and says so on stderr as `kirno` does ("first frame on the screen"), then ends:
//       what a start to the first frame costs on this machine with nothing of the game in it
//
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
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A picture at its centre, in the game's points (1280 by 720, y up).
struct Shown {
    std::string picture;
    float x, y;
    bool mirrored = false;
    int width = 0;  // only so much of the picture from its left edge, when above zero
};

// The screens, as they look in the frames measured: level 24 by its recorded plan in the
// frame where most pictures are on the field (the walker's tongue shooter has fired both
// bullets, three blasts, the first enemy a few steps on), and its win dialog once its stars
// and buttons are in.
const std::vector<Shown> kTitle = {
    {"gamename.png", 640, 432},    {"btnkuandi.png", 320, 144},   {"tuichuyouxi.png", 320, 144},
    {"btnkuandi.png", 640, 144},   {"kaishiyouxi.png", 640, 144}, {"btnkuandi.png", 960, 144},
    {"paihangbang.png", 960, 144},
};
// The time bar and the pause button; the three stars of the bar are lit in both frames.
std::vector<Shown> bar(int shown) {
    return {{"btnpause.png", 1152, 648},
            {"jindudi.png", 601.6f, 684},
            {"jindutiao.png", 253.6f, 684, false, shown},
            {"liangxing.png", 320, 684},
            {"liangxing.png", 550.4f, 684},
            {"liangxing.png", 780.8f, 684}};
}
const std::vector<Shown> kPlayPieces = {
    {"player5.png", 118, 190},  {"npc1-5.png", 590, 192, true},  {"sheji5.png", 400, 190},
    {"xiangzi2.png", 228, 176}, {"npc1-4.png", 1100, 132, true},
};
const std::vector<Shown> kPlayOnTop = {
    {"bao17.png", 473, 228.8f}, {"bao16.png", 303, 228.8f}, {"zidan.png", 309, 228.8f, true},
    {"zidan.png", 491, 228.8f}, {"bao15.png", 491, 228.8f},
};
const std::vector<Shown> kWinPieces = {{"player5.png", 400, 190, true}, {"sheji5.png", 400, 190}};
const std::vector<Shown> kWinDialog = {
    {"pausebg.png", 640, 324},
    {"SLWZ.png", 640, 576},
    {"jiesuanxing.png", 512, 360},
    {"jiesuanxing.png", 640, 388.8f},
    {"jiesuanxing.png", 768, 360},
    {"btnfou.png", 473.6f, 100.8f},
    {"btnzhucaidan.png", 473.6f, 100.8f},
    {"btnfou.png", 640, 100.8f},
    {"btnxiayiguan.png", 640, 100.8f},
    {"btnfou.png", 806.4f, 100.8f},
    {"btnchongwan.png", 806.4f, 100.8f},
};

// The objects of a level file: [{"type": "4", "posx": "300", "posy": "120"}, ...].
std::vector<std::map<std::string, std::string>> readObjects(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<std::map<std::string, std::string>> objects;
    const std::regex object("\\{[^}]*\\}"), field("\"(\\w+)\"\\s*:\\s*\"([^\"]*)\"");
    for (std::sregex_iterator o(all.begin(), all.end(), object), end; o != end; ++o) {
        const std::string body = o->str();
        std::map<std::string, std::string> fields;
        for (std::sregex_iterator f(body.begin(), body.end(), field); f != end; ++f)
            fields[(*f)[1]] = (*f)[2];
        objects.push_back(fields);
    }
    return objects;
}

struct Item {
    bool fill = false;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{}, target{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

class Pictures {
  public:
    // The textures go with the renderer. They are made in the window's pixel format (with an
    // alpha channel for pictures that have one), which SDL copies from fastest.
    Pictures(SDL_Renderer* r, SDL_Window* window, std::string dir) : r_(r), dir_(std::move(dir)) {
        opaque_ = SDL_GetWindowPixelFormat(window);
        alpha_ = SDL_ISPIXELFORMAT_ALPHA(opaque_) ? opaque_
                                                  : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    }
    SDL_Texture* get(const std::string& name) {
        auto found = textures_.find(name);
        if (found != textures_.end())
            return found->second;
        int w = 0, h = 0, n = 0;
        stbi_uc* pixels = stbi_load((dir_ + "/" + name).c_str(), &w, &h, &n, 0);
        SDL_Texture* t = nullptr;
        if (pixels && (n == 3 || n == 4)) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
                pixels, w, h, n * 8, w * n,
                n == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
            SDL_Surface* c =
                s ? SDL_ConvertSurfaceFormat(s, n == 3 ? opaque_ : alpha_, 0) : nullptr;
            t = c ? SDL_CreateTextureFromSurface(r_, c) : nullptr;
            SDL_FreeSurface(c);
            SDL_FreeSurface(s);
            // A picture with no alpha channel covers what is under it.
            if (t)
                SDL_SetTextureBlendMode(t, n == 3 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        stbi_image_free(pixels);
        if (!t)
            std::fprintf(stderr, "kirno_bare_frame: cannot load %s\n", name.c_str());
        textures_.emplace(name, t);
        return t;
    }

  private:
    SDL_Renderer* r_;
    std::string dir_;
    std::map<std::string, SDL_Texture*> textures_;
    Uint32 opaque_ = SDL_PIXELFORMAT_UNKNOWN, alpha_ = SDL_PIXELFORMAT_UNKNOWN;
};

bool add(Pictures& pictures, const Shown& s, std::vector<Item>& items) {
    Item it;
    it.texture = pictures.get(s.picture);
    if (!it.texture)
        return false;
    int w = 0, h = 0;
    SDL_QueryTexture(it.texture, nullptr, nullptr, &w, &h);
    const int left = static_cast<int>(std::lround(s.x - w / 2.0f));
    const int top = static_cast<int>(std::lround(kHeight - s.y - h / 2.0f));
    if (s.width > 0) {
        w = s.width;
        // Cut from the left edge, which stays where the whole bar's would be.
        it.target = {static_cast<int>(std::lround(s.x)), top, w, h};
    } else {
        it.target = {left, top, w, h};
    }
    it.source = {0, 0, w, h};
    it.flip = s.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    items.push_back(it);
    return true;
}

bool addAll(Pictures& pictures, const std::vector<Shown>& list, std::vector<Item>& items) {
    for (const Shown& s : list) {
        if (!add(pictures, s, items))
            return false;
    }
    return true;
}

// The field of level 24: the background, the clock, the tiles and doors from the level files.
bool addField(Pictures& pictures, const std::string& levels, const char* door,
              std::vector<Item>& items) {
    bool ok = add(pictures, {"bg.png", 640, 360}, items) &&
              add(pictures, {"biao.png", 985.6f, 676.8f}, items);
    for (auto& tile : readObjects(levels + "/map24.json")) {
        ok = ok && add(pictures,
                       {"caoping" + tile["type"] + ".png", std::stof(tile["posx"]),
                        std::stof(tile["posy"])},
                       items);
    }
    for (auto& piece : readObjects(levels + "/guanka24.json")) {
        if (piece["type"] == "99")
            ok = ok &&
                 add(pictures, {door, std::stof(piece["posx"]), std::stof(piece["posy"])}, items);
    }
    return ok;
}

bool makeScene(Pictures& pictures, const std::string& levels, const std::string& scene,
               std::vector<Item>& items) {
    if (scene == "title")
        return add(pictures, {"bg.png", 640, 360}, items) && addAll(pictures, kTitle, items);
    if (scene == "play") {
        return addField(pictures, levels, "chuansong3.png", items) &&
               addAll(pictures, kPlayPieces, items) && addAll(pictures, bar(618), items) &&
               addAll(pictures, kPlayOnTop, items);
    }
    if (scene == "win") {
        if (!addField(pictures, levels, "chuansong1.png", items) ||
            !addAll(pictures, kWinPieces, items) || !addAll(pictures, bar(561), items))
            return false;
        Item dimmer;
        dimmer.fill = true;
        dimmer.target = {0, 0, kWidth, kHeight};
        items.push_back(dimmer);
        return addAll(pictures, kWinDialog, items);
    }
    return false;
}

void drawItems(SDL_Renderer* r, const std::vector<Item>& items) {
    // No clear: the background covers the whole window.
    for (const Item& it : items) {
        if (it.fill) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 200);
            SDL_RenderFillRect(r, &it.target);
        } else if (it.flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(r, it.texture, &it.source, &it.target);
        } else {
            SDL_RenderCopyEx(r, it.texture, &it.source, &it.target, 0.0, nullptr, it.flip);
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
    std::fprintf(
        to,
        "usage: kirno_bare_frame --resources DIR --levels DIR --scene title|play|win\n"
        "                        (--frames N [--picture OUT.png] | --seconds S | --start)\n"
        "  draws level 24's scene as written by hand, with pictures from --resources and\n"
        "  the level files from --levels, for N frames, with nothing of the game;\n"
        "  --picture writes the last one to OUT.png; --seconds shows it 60 times a\n"
        "  second for S seconds; --start opens the window and renderer as the game does\n"
        "  and draws one frame\n"
        "  --help  show this text\n");
}

int main(int argc, char** argv) {
    std::string dir, levels, scene, picture;
    int frames = 0, seconds = 0;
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
        } else if (a == "--levels") {
            levels = argv[i];
        } else if (a == "--scene") {
            scene = argv[i];
        } else if (a == "--frames") {
            frames = std::atoi(argv[i]);
        } else if (a == "--seconds") {
            seconds = std::atoi(argv[i]);
        } else if (a == "--picture") {
            picture = argv[i];
        }
    }
    if (dir.empty() || levels.empty() || scene.empty() || (frames < 1 && seconds < 1 && !start)) {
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
    if (!r) {
        std::fprintf(stderr, "kirno_bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<Item> items;
    Pictures pictures(r, window, dir);
    if (!makeScene(pictures, levels, scene, items)) {
        std::fprintf(stderr, "kirno_bare_frame: cannot make the scene \"%s\"\n", scene.c_str());
        return 1;
    }
    if (start) {
        drawFrame(r, items);
        std::fprintf(stderr, "first frame on the screen\n");
        SDL_Quit();
        return 0;
    }
    if (seconds > 0) {
        // As a game shows it: 60 frames a second, each drawn and presented in its own 60th.
        const Uint64 hz = SDL_GetPerformanceFrequency(), t0 = SDL_GetPerformanceCounter();
        for (Uint64 frame = 1; frame <= static_cast<Uint64>(seconds) * 60; ++frame) {
            drawFrame(r, items);
            const Uint64 due = t0 + frame * hz / 60, now = SDL_GetPerformanceCounter();
            if (due > now)
                SDL_Delay(static_cast<Uint32>((due - now) * 1000 / hz));
        }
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
