// A whole frame drawn at once leaves out what opaque pictures hide and the clear they cover:
// its pixels must be those of every quad drawn in turn over a cleared output.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/posix/posix_files.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/worker_pool.h"
#include "engine/texture.h"
#include "support/pictures.h"

namespace {

// The literals in the pictures and cases below (the hole at 28 to 36, the half at 32, the
// diamonds' limits) are worked out for this side, so changing it moves every shape off the places
// the cases aim at.
constexpr int kSide = 64;     // every test picture
constexpr int kOutput = 200;  // the output, one design point a pixel

// A picture whose pixel (x, y) (from the top left) has the colour `at` gives.
void writePicture(const std::string& path, const std::function<std::uint32_t(int x, int y)>& at) {
    std::vector<std::uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const std::uint32_t c = at(x, y);  // 0xRRGGBBAA
            // Red comes first and alpha last, as the PNG writer expects: 0x20c040ff becomes the
            // bytes 20, c0, 40, ff.
            for (int k = 0; k < 4; ++k)
                rgba[(y * kSide + x) * 4 + k] = static_cast<std::uint8_t>(c >> (24 - 8 * k));
        }
    }
    ASSERT_TRUE(stbi_write_png(path.c_str(), kSide, kSide, 4, rgba.data(), kSide * 4));
}

// Doubling the coordinates puts the centre between pixels 31 and 32 without fractions. The result
// is always even: 2 for the four middle pixels, 126 in a corner.
int distance(int x, int y) {  // from the picture's centre, in a diamond's measure
    return std::abs(2 * x + 1 - kSide) + std::abs(2 * y + 1 - kSide);
}

struct Placement {
    const char* picture;  // empty: a solid quad
    float x, y, w, h;     // in output pixels from the bottom left
    std::uint8_t opacity = 255;
    bool mirrored = false;
};

struct CoverCase {
    const char* name;
    std::vector<Placement> quads;  // drawn in this order
};

// GoogleTest finds this by its name and argument, and prints the case's name when a test fails.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameCover : public ::testing::TestWithParam<std::tuple<CoverCase, Uint32>> {
  protected:
    // GoogleTest builds a new fixture for each test, so each one writes its own set of pictures.
    FrameCover() {
        writePicture(dir.file("solid.png"), [](int, int) { return 0x20c040ffu; });
        // A panel with see-through corners and a soft top edge.
        writePicture(dir.file("panel.png"), [](int x, int y) {
            // The corners are chosen first, so the half-transparent top two rows run only from x =
            // 8 to 55.
            const bool corner = (x < 8 || x >= kSide - 8) && (y < 8 || y >= kSide - 8);
            return corner ? 0u : y < 2 ? 0xe0e0e080u : 0x806040ffu;
        });
        writePicture(dir.file("holed.png"), [](int x, int y) {
            return x >= 28 && x < 36 && y >= 28 && y < 36 ? 0u : 0x4040c0ffu;
        });
        // Opaque but for its left quarter, which lets everything through.
        writePicture(dir.file("lopsided.png"),
                     [](int x, int) { return x < 16 ? 0u : 0xc0c020ffu; });
        // A diamond with a soft rim, and a bigger opaque one that covers it all.
        writePicture(dir.file("star.png"), [](int x, int y) {
            // Distances are even, so the solid part ends at 38 and the soft rim is 40 to 46.
            // bigstar.png reaches 48 and covers all of it; dot.png reaches 42, so its outer pixels
            // lie under the rim and must show through.
            const int d = distance(x, y);
            return d < 40 ? 0x303030ffu : d < 48 ? 0x30303064u : 0u;
        });
        writePicture(dir.file("bigstar.png"),
                     [](int x, int y) { return distance(x, y) < 50 ? 0xffd020ffu : 0u; });
        writePicture(dir.file("dot.png"),
                     [](int x, int y) { return distance(x, y) < 44 ? 0x2080ffffu : 0u; });
        // Three strengths in one picture: a faded and an opaque quarter on the left, a faint right
        // half. Hiding it wrongly, or blending it over the wrong background, changes pixels.
        writePicture(dir.file("under.png"), [](int x, int y) {
            return x < 32 ? (y < 32 ? 0xff0000c8u : 0x0000ffffu) : 0xffffff40u;
        });
        files.setSource(engine::posixFiles());
        files.addSearchPath(dir.path());
    }

    // The output's pixels after drawing the case, as one frame or quad by quad, over an
    // output that still holds the last frame's pixels.
    std::vector<std::uint32_t> draw(bool asFrame) {
        const Uint32 format = std::get<1>(GetParam());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kOutput, kOutput, 32, format);
        SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        std::vector<std::uint32_t> pixels;
        if (!sdl) {
            // An ASSERT cannot be used in a function that returns a value. This records the
            // failure, and the empty result keeps the caller from comparing pixels.
            ADD_FAILURE() << SDL_GetError();
            return pixels;
        }
        // Magenta stands for the old frame. If a frame skips the clear where nothing opaque covers
        // it, magenta remains or blends in where the other pass has black.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
        engine::TextureCache pictures(files);
        engine::WorkerPool decoders(0);
        {
            // The inner block ends this renderer while the SDL renderer it is attached to still
            // exists.
            engine::SdlRenderer renderer(files, decoders);
            renderer.attach(sdl, format);
            // Holds a reference to each picture until the drawing is done, since the quads point
            // at them.
            std::vector<engine::Ref<engine::Texture>> kept;
            std::vector<engine::Quad> quads;
            for (const Placement& p : std::get<0>(GetParam()).quads) {
                engine::Quad q;
                if (*p.picture) {
                    kept.push_back(pictures.get(p.picture));
                    q.texture = kept.back().get();
                    q.source = {0, 0, kSide, kSide};
                }
                q.local = {0, 0, p.w, p.h};
                // The mirrored matrix sends local x to p.x + p.w - x, so the quad keeps its box.
                // With x = 50 and w = 64, 0 goes to 114 and 64 to 50, and the clear quarter of
                // lopsided.png lands at 98 to 114.
                q.world = p.mirrored ? engine::Affine{-1, 0, 0, 1, p.x + p.w, p.y}
                                     : engine::Affine{1, 0, 0, 1, p.x, p.y};
                q.color = {255, 255, 255};
                q.opacity = p.opacity;
                quads.push_back(q);
            }
            renderer.beginFrame({kOutput, kOutput});
            if (asFrame) {
                renderer.drawFrame(quads);
            } else {
                // The reference pass clears to black itself; the frame pass leaves the clear to
                // drawFrame, whose choice is under test.
                SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
                SDL_RenderClear(sdl);
                for (const engine::Quad& q : quads)
                    renderer.drawQuad(q);
            }
            // SDL may queue draw commands, so they must be carried out before the surface's memory
            // is read.
            SDL_RenderFlush(sdl);
        }
        for (int y = 0; y < kOutput; ++y) {
            // The pitch is in bytes and may exceed the visible width, so rows are found through it
            // and copied one at a time.
            const auto* row =
                static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
            pixels.insert(pixels.end(), row, row + kOutput);
        }
        // The software renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        return pixels;
    }

    testing_support::TempDir dir;
    engine::FileUtils files;
};

TEST_P(FrameCover, AFrameLooksAsEveryQuadDrawnInTurn) {
    const std::vector<std::uint32_t> frame = draw(true);
    const std::vector<std::uint32_t> each = draw(false);
    ASSERT_EQ(frame.size(), each.size());
    int differing = 0, first = -1;
    for (size_t i = 0; i < frame.size(); ++i) {
        // Counts every difference but keeps only the first index. Index 1005 is reported as 5,5,
        // measured from the top left.
        if (frame[i] != each[i] && differing++ == 0)
            first = static_cast<int>(i);
    }
    EXPECT_EQ(differing, 0) << "first at " << first % kOutput << "," << first / kOutput;
}

// Positions are chosen against the pictures' shapes. The hole of holed.png placed at 50 starts at
// 78, just where the small quad under it lies. The panel's soft rows are 112 and 113, which the
// quad from 100 to 114 reaches. In the one-row case the bigger star still covers the smaller: a
// row changes the distance by at most 2, and 46 + 2 is below 50.
const CoverCase kCases[] = {
    {"nothingCoversTheClear", {{"under.png", 10, 10, 64, 64}}},
    {"anOpaquePictureHidesWhatIsUnder",
     {{"under.png", 20, 20, 64, 64}, {"solid.png", 20, 20, 64, 64}}},
    {"theWholeOutputCovered",
     {{"under.png", 0, 0, 64, 64},
      {"solid.png", 0, 0, kOutput, kOutput},
      {"star.png", 5, 5, 64, 64}}},
    {"aFadedPictureHidesNothing",
     {{"under.png", 20, 20, 64, 64}, {"solid.png", 20, 20, 64, 64, 200}}},
    {"theInsideOfAPanel", {{"under.png", 60, 60, 40, 40}, {"panel.png", 50, 50, 64, 64}}},
    {"aPanelsCornerAndSoftEdge",
     {{"under.png", 50, 50, 20, 20},
      {"under.png", 80, 100, 20, 14},
      {"panel.png", 50, 50, 64, 64}}},
    {"aHoleInTheMiddle", {{"under.png", 78, 78, 8, 8}, {"holed.png", 50, 50, 64, 64}}},
    {"aMirroredPictureHidesWithItsMirroredPart",
     {{"under.png", 50, 50, 16, 64},
      {"under.png", 100, 50, 14, 64},
      {"lopsided.png", 50, 50, 64, 64, 255, true}}},
    {"aStretchedPictureKeepsItsEdges",
     {{"under.png", 20, 20, 100, 100},
      {"under.png", 30, 30, 60, 60},
      {"panel.png", 20, 20, 100, 100}}},
    {"aShapeOverASmallerOne", {{"star.png", 30, 30, 64, 64}, {"bigstar.png", 30, 30, 64, 64}}},
    {"aShapeOverABiggerOne", {{"bigstar.png", 30, 30, 64, 64}, {"star.png", 30, 30, 64, 64}}},
    {"aShapeWithASoftRim", {{"dot.png", 30, 30, 64, 64}, {"star.png", 30, 30, 64, 64}}},
    {"aShapeOneRowAway", {{"star.png", 30, 30, 64, 64}, {"bigstar.png", 30, 31, 64, 64}}},
    {"aSolidQuadHides", {{"under.png", 20, 20, 64, 64}, {"", 10, 10, 100, 100}}},
};

// Runs every case on a format with alpha and one without. Both have 32 bits a pixel, which draw()
// relies on when it reads the surface.
INSTANTIATE_TEST_SUITE_P(
    Sdl, FrameCover,
    ::testing::Combine(::testing::ValuesIn(kCases),
                       ::testing::Values(static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32),
                                         static_cast<Uint32>(SDL_PIXELFORMAT_RGB888))),
    [](const auto& param) {
        // Test names must be unique and hold only letters, digits and underscores. Any format
        // other than RGB888 gets the second suffix, so a third one needs its own.
        return std::string(std::get<0>(param.param).name) +
               (std::get<1>(param.param) == SDL_PIXELFORMAT_RGB888 ? "_rgb888" : "_rgba32");
    });

}  // namespace
