// The desktop build's frame cost with SDL's software renderer and no window on screen: a busy
// level drawn through the engine against a bare SDL_Renderer loop that draws the same pictures
// at the same places, in the same run. Also the time from start to the first presented frame
// and the resident memory.
//
//   kirno_desktop_bench [--frames N] [--rounds N]   the comparison (CPU time)
//   kirno_desktop_bench --only engine|draw|bare [--frames N]
//                                                   one loop, for callgrind's instruction count
//   kirno_desktop_bench --startup                   start to the title's first frame only
#include <SDL.h>
#include <stb/stb_image.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/texture.h"
#include "state/dan_li.h"

namespace {

using Clock = std::chrono::steady_clock;

// The level: four rows of platforms across the screen, each with a piece of every kind on
// it (nothing moves until touched, so the picture stays the same), a pair of doors and the
// tutorial hand. It is level 1 of a resource folder of its own.
constexpr int kRowTileY[] = {60, 225, 390, 555};
constexpr int kPieceTypes[] = {0, 1, 2, 3, 5, 6, 7, 8};
constexpr int kPieceRestAbove = 70;  // a 120-point piece resting on a tile

void writeBusyLevel(const std::filesystem::path& dir) {
    std::string pieces, tiles;
    auto add = [](std::string& list, const std::string& item) {
        list += (list.empty() ? "" : ",") + item;
    };
    auto entry = [](int type, int x, int y) {
        return "{\"type\":\"" + std::to_string(type) + "\",\"posx\":\"" + std::to_string(x) +
               "\",\"posy\":\"" + std::to_string(y) + "\",\"fangxiang\":\"1\"}";
    };
    for (int tileY : kRowTileY) {
        add(tiles, entry(5, 345, tileY));
        add(tiles, entry(5, 935, tileY));
        for (size_t i = 0; i < std::size(kPieceTypes); ++i) {
            add(pieces,
                entry(kPieceTypes[i], 120 + 150 * static_cast<int>(i), tileY + kPieceRestAbove));
        }
    }
    add(pieces, entry(99, 60, kRowTileY[1] + kPieceRestAbove));
    add(pieces, entry(99, 1220, kRowTileY[2] + kPieceRestAbove));
    add(pieces, entry(10, 640, 360));
    std::ofstream(dir / "guanka1.json") << "[" << pieces << "]";
    std::ofstream(dir / "map1.json") << "[" << tiles << "]";
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Resident memory now and at its peak, in MB.
void residentMemory(double& now, double& peak) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            now = std::atof(line.c_str() + 6) / 1024;
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::atof(line.c_str() + 6) / 1024;
    }
}

// One SDL call of the bare loop: what a hand-written game would do for the same picture.
struct BareDraw {
    SDL_Texture* texture = nullptr;  // null: a filled rectangle
    SDL_Rect source{};
    SDL_FRect target{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};
    bool plain = true;  // upright and unmirrored: SDL_RenderCopyF
};

// Records what the engine draws in a frame as the bare loop's calls, with textures of its own
// (each picture decoded once, as a hand-written game would).
class BareRecorder : public engine::Renderer {
  public:
    BareRecorder(SDL_Renderer* renderer, const engine::FileUtils& files, engine::Size design)
        : renderer_(renderer), files_(files) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        scaleX_ = static_cast<float>(w) / design.width;
        scaleY_ = static_cast<float>(h) / design.height;
        height_ = static_cast<float>(h);
    }
    ~BareRecorder() override {
        for (auto& [path, texture] : textures_) {
            if (texture)
                SDL_DestroyTexture(texture);
        }
    }
    BareRecorder(const BareRecorder&) = delete;
    BareRecorder& operator=(const BareRecorder&) = delete;

    void drawQuad(const engine::Quad& quad) override {
        if (quad.opacity == 0 || quad.local.size.width <= 0 || quad.local.size.height <= 0)
            return;
        BareDraw d;
        d.color = {quad.color.r, quad.color.g, quad.color.b, quad.opacity};
        engine::Rect source = quad.source;
        if (quad.texture) {
            d.texture = texture(*quad.texture);
            if (!d.texture)
                return;
            if (source.size.width <= 0 || source.size.height <= 0) {
                source = {0, 0, static_cast<float>(quad.texture->width()),
                          static_cast<float>(quad.texture->height())};
            }
            d.source = {static_cast<int>(std::lround(source.origin.x)),
                        static_cast<int>(std::lround(source.origin.y)),
                        static_cast<int>(std::lround(source.size.width)),
                        static_cast<int>(std::lround(source.size.height))};
        }
        const engine::Affine toPixels{scaleX_, 0, 0, -scaleY_, 0, height_};
        const engine::Affine t = toPixels * quad.world;
        const engine::Rect& l = quad.local;
        const engine::Vec2 centre = t.apply({(l.minX() + l.maxX()) / 2, (l.minY() + l.maxY()) / 2});
        const float width = std::hypot(t.a, t.b) * l.size.width;
        const float height = std::hypot(t.c, t.d) * l.size.height;
        d.target = {centre.x - width / 2, centre.y - height / 2, width, height};
        d.angle = std::atan2(t.b, t.a) * 180.0 / std::numbers::pi;
        // Output space has y down, so an unmirrored quad turns the determinant negative.
        d.flip = t.a * t.d - t.b * t.c > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        d.plain = std::fabs(d.angle) < 1e-3 && d.flip == SDL_FLIP_NONE;
        if (d.plain) {
            const float x0 = std::round(d.target.x), y0 = std::round(d.target.y);
            d.target = {x0, y0, std::round(d.target.x + d.target.w) - x0,
                        std::round(d.target.y + d.target.h) - y0};
        }
        draws.push_back(d);
    }

    std::vector<BareDraw> draws;

  private:
    SDL_Texture* texture(const engine::Texture& picture) {
        auto it = textures_.find(picture.path());
        if (it != textures_.end())
            return it->second;
        SDL_Texture* texture = nullptr;
        const std::vector<std::uint8_t> bytes = files_.readBytes(picture.path());
        int w = 0, h = 0, channels = 0;
        if (stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                    &w, &h, &channels, 4)) {
            texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        w, h);
            if (texture) {
                SDL_UpdateTexture(texture, nullptr, pixels, w * 4);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
            }
            stbi_image_free(pixels);
        }
        textures_.emplace(picture.path(), texture);
        return texture;
    }

    SDL_Renderer* renderer_;
    const engine::FileUtils& files_;
    std::map<std::string, SDL_Texture*> textures_;
    float scaleX_ = 1, scaleY_ = 1, height_ = 0;
};

void bareFrame(SDL_Renderer* r, const std::vector<BareDraw>& draws) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const BareDraw& d : draws) {
        if (!d.texture) {
            SDL_SetRenderDrawColor(r, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRectF(r, &d.target);
            continue;
        }
        SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(d.texture, d.color.a);
        if (d.plain) {
            SDL_RenderCopyF(r, d.texture, &d.source, &d.target);
        } else {
            SDL_RenderCopyExF(r, d.texture, &d.source, &d.target, d.angle, nullptr, d.flip);
        }
    }
    SDL_RenderPresent(r);
}

enum class Loop { Engine, Draw, Bare };

struct Bench {
    engine::SdlBackend* backend = nullptr;
    engine::SdlRenderer* drawOnly = nullptr;  // the engine's renderer, without the game frame
    BareRecorder* bare = nullptr;
};

void runLoop(const Bench* b, Loop loop, int frames) {
    SDL_Renderer* sdl = b->drawOnly->sdlRenderer();
    engine::Director& director = b->backend->engine().director;
    for (int i = 0; i < frames; ++i) {
        switch (loop) {
            case Loop::Engine: {
                // The countdown never ends the level, so every frame draws the same scene.
                DanLi* state = DanLi::GetDanLi();
                state->leftTime = state->totalTime;
                b->backend->step();
                break;
            }
            case Loop::Draw:
                b->drawOnly->beginFrame(director.designSize());
                director.draw(*b->drawOnly);
                SDL_RenderPresent(sdl);
                break;
            case Loop::Bare:
                bareFrame(sdl, b->bare->draws);
                break;
        }
    }
}

// The loops being measured; under callgrind only what runs inside this function is counted.
extern "C" __attribute__((noinline)) void kirno_bench_measured(const Bench* b, Loop loop,
                                                               int frames) {
    runLoop(b, loop, frames);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void setDefault(const char* name, const char* value) {
    if (!std::getenv(name))
        setenv(name, value, 0);
}

int usage() {
    std::fprintf(stderr,
                 "usage: kirno_desktop_bench [--frames N] [--rounds N] "
                 "[--only engine|draw|bare] [--startup]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    int frames = 150, rounds = 5;
    std::string only;
    bool startupOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--startup") {
            startupOnly = true;
        } else if (i + 1 < argc && (a == "--frames" || a == "--rounds" || a == "--only")) {
            const std::string v = argv[++i];
            if (a == "--only") {
                only = v;
                if (only != "engine" && only != "draw" && only != "bare")
                    return usage();
            } else {
                (a == "--frames" ? frames : rounds) = std::max(1, std::atoi(v.c_str()));
            }
        } else {
            return usage();
        }
    }
    // No window on screen and SDL's software renderer, unless the caller chose a driver (the
    // start-up figure is also taken under Xvfb).
    setDefault("SDL_VIDEODRIVER", "offscreen");
    setDefault("SDL_FRAMEBUFFER_ACCELERATION", "0");
    setDefault("SDL_AUDIODRIVER", "dummy");
    engine::setLogSink([](std::string_view) {});  // the game's log lines are not figures

    char dirTemplate[] = "/tmp/kirno-bench-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("kirno_desktop_bench: mkdtemp");
        return 1;
    }
    const std::filesystem::path levels = dirTemplate;
    writeBusyLevel(levels);

    int status = 0;
    {
        const auto app = NativeEntry();
        engine::SdlOptions options;
        options.resourceDirs = {levels.string(), KIRNO_BUILD_RESOURCES};
        options.softwareRenderer = true;
        options.audio = false;
        engine::SdlBackend backend(options);
        if (!backend.ok() || !backend.launch(*app)) {
            std::fprintf(stderr, "kirno_desktop_bench: %s\n", backend.error().c_str());
            return 1;
        }
        backend.step();  // the title screen's first frame, presented
        const double startupMs =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (startupOnly) {
            double rss = 0, peak = 0;
            residentMemory(rss, peak);
            std::printf(
                "start to the first presented frame (%s video, software renderer): "
                "%.1f ms; resident memory %.1f MB\n",
                SDL_GetCurrentVideoDriver(), startupMs, rss);
        } else if (!StartLevel(1)) {
            std::fprintf(stderr, "kirno_desktop_bench: cannot start the level\n");
            status = 1;
        } else {
            backend.stepFrames(3);
            SDL_Renderer* sdl = backend.renderer()->sdlRenderer();
            engine::SdlRenderer drawOnly(sdl, backend.engine().files);
            BareRecorder bare(sdl, backend.engine().files, backend.engine().director.designSize());
            backend.engine().director.draw(bare);
            const Bench b{&backend, &drawOnly, &bare};
            // Everything decoded and every cache warm before anything is measured.
            for (Loop loop : {Loop::Engine, Loop::Draw, Loop::Bare})
                runLoop(&b, loop, 3);

            if (!only.empty()) {
                kirno_bench_measured(&b,
                                     only == "engine" ? Loop::Engine
                                     : only == "draw" ? Loop::Draw
                                                      : Loop::Bare,
                                     frames);
            } else {
                std::vector<double> times[3];
                for (int r = 0; r < rounds; ++r) {
                    for (Loop loop : {Loop::Engine, Loop::Draw, Loop::Bare}) {
                        const double t0 = cpuSeconds();
                        kirno_bench_measured(&b, loop, frames);
                        times[static_cast<int>(loop)].push_back((cpuSeconds() - t0) / frames);
                    }
                }
                const double engineMs = median(times[0]) * 1e3, drawMs = median(times[1]) * 1e3,
                             bareMs = median(times[2]) * 1e3;
                double rss = 0, peak = 0;
                residentMemory(rss, peak);
                std::printf(
                    "desktop frame, %s video, software renderer, %dx%d, a level of %zu pieces "
                    "and %zu tiles: %zu pictures a frame\n",
                    SDL_GetCurrentVideoDriver(), 1280, 720,
                    std::size(kRowTileY) * std::size(kPieceTypes) + 3, 2 * std::size(kRowTileY),
                    bare.draws.size());
                std::printf("  engine, whole frame (game update and drawing)  %8.3f ms CPU\n",
                            engineMs);
                std::printf("  engine, drawing only                           %8.3f ms CPU\n",
                            drawMs);
                std::printf("  bare SDL_Renderer loop, same pictures          %8.3f ms CPU\n",
                            bareMs);
                std::printf(
                    "  ratio engine/bare: whole frame %.3f, drawing %.3f (goal: within "
                    "1.1)\n",
                    engineMs / bareMs, drawMs / bareMs);
                std::printf("  start to the first presented frame             %8.1f ms\n",
                            startupMs);
                std::printf("  resident memory %.1f MB, peak %.1f MB (goal: under 64 MB)\n", rss,
                            peak);
                std::printf("  pictures decoded by the engine's renderer: %ld\n",
                            backend.renderer()->decodes());
            }
        }
    }
    ResetGameSingletons();
    std::filesystem::remove_all(levels);
    return status;
}
