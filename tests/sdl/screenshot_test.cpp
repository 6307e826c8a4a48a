// What a player sees, drawn by the real `kirno --screenshot`: each screen and dialog checked
// pixel by pixel against the game's pictures at their design positions.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/posix/posix_files.h"
#include "engine/sdl/sdl_backend.h"
#include "screen_check.h"
#include "support/pictures.h"

using namespace sdl_testing;

namespace {

// Where the game puts the level-select items (the first is level 1) and their stars.
engine::Vec2 levelItem(int level) {
    const int i = level - 1;
    return {230.4f + 160.0f * static_cast<float>(i % 6),
            504.0f - 125.0f * static_cast<float>(i / 6)};
}
constexpr float kItemStarDrop = 35;

// Level 1 has no enemy, so it is won in its first frame. Levels 2 and 24: an enemy and a
// walker resting on a platform, and a tile of its own out of their way; nothing ends them
// but the clock (level 24 has the shortest: 1200 frames).
constexpr const char* kEmpty = "[]";
constexpr const char* kPieces = R"([{"type":"5","posx":"640","posy":"400","fangxiang":"1"},
    {"type":"0","posx":"300","posy":"400","fangxiang":"1"}])";
constexpr const char* kTiles = R"([{"type":"5","posx":"640","posy":"300"},
    {"type":"0","posx":"1000","posy":"150"}])";

struct Check {
    const char* what;
    std::vector<Layer> layers;  // drawn in this order
    bool complete;              // the layers are all that is drawn in the box
    engine::Rect box{};         // empty: the last layer's box
    bool absent = false;        // the layers must not be what is seen there
};

struct ScreenCase {
    const char* name;
    std::string args;
    std::vector<Check> checks;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

Layer bg() {
    return picture("bg.png", 640, 360);
}

// A button picture with its label centred on it.
std::vector<Layer> button(const char* face, const char* label, float x, float y) {
    return {picture(face, x, y), picture(label, x, y)};
}
std::vector<Layer> onBg(const std::vector<Layer>& layers) {
    std::vector<Layer> all;
    all.reserve(layers.size() + 1);
    all.push_back(bg());
    all.insert(all.end(), layers.begin(), layers.end());
    return all;
}

// A corner of the screen where nothing but the background is drawn under a dialog.
constexpr engine::Rect kBareCorner{0, 0, 160, 100};

std::vector<Check> dimmerChecks() {
    return {{"the dimmer darkens the screen under the dialog", {bg(), dimmer()}, true, kBareCorner},
            {"the screen under the dialog is not left as it was", {bg()}, true, kBareCorner, true}};
}

std::vector<ScreenCase> cases() {
    std::vector<ScreenCase> out;
    out.push_back({"title",
                   "--frames 1",
                   {{"exit", onBg(button("btnkuandi.png", "tuichuyouxi.png", 320, 144)), true},
                    {"start", onBg(button("btnkuandi.png", "kaishiyouxi.png", 640, 144)), true},
                    {"sound on", onBg(button("btnkuandi.png", "paihangbang.png", 960, 144)), true},
                    {"the name", {bg(), picture("gamename.png", 640, 432)}, true}}});

    auto star = [](int level, float dx) {
        const engine::Vec2 p = levelItem(level);
        return std::vector<Layer>{picture("xiaoxing.png", p.x + dx, p.y - kItemStarDrop)};
    };
    const engine::Vec2 fifth = levelItem(5);
    out.push_back(
        {"levelSelect",
         "--set gkdata0=3 --set gkdata1=2 --set gkdata2=1 --tap 1:640,144 --frames 3",
         {{"back", {bg(), picture("btnchongwan.png", 1152, 648)}, true},
          {"level 1: the middle one of three stars", star(1, 0), false},
          {"level 2: the left of two stars", star(2, -20), false},
          {"level 2: the right of two stars", star(2, 20), false},
          {"level 3: one star", star(3, 0), false},
          {"level 4: open, no star", star(4, 0), false, {}, true},
          {"level 5: locked", {picture("suo.png", fifth.x, fifth.y - kItemStarDrop)}, false}}});

    out.push_back({"runningLevel",
                   "--level 2 --frames 30",
                   {{"pause button", {bg(), picture("btnpause.png", 1152, 648)}, true},
                    {"first star of the time bar", {picture("liangxing.png", 320, 684)}, false},
                    {"second star", {picture("liangxing.png", 550.4f, 684)}, false},
                    {"third star", {picture("liangxing.png", 780.8f, 684)}, false},
                    {"a tile", {bg(), picture("caoping0.png", 1000, 150)}, true}}});

    std::vector<Check> quit = dimmerChecks();
    quit.push_back({"no", button("btnfou.png", "fou.png", 512, 273.6f), false});
    quit.push_back({"yes", button("btnshi.png", "shi.png", 768, 273.6f), false});
    quit.push_back(
        {"the dialog's panel", {picture("outbg.png", 640, 360)}, false, {400, 410, 480, 90}});
    out.push_back({"quitDialog", "--tap 1:320,144 --frames 3", quit});

    std::vector<Check> pause = dimmerChecks();
    pause.push_back({"to the title", button("btnkuandi.png", "zhucaidan.png", 640, 432), false});
    pause.push_back({"continue", button("btnkuandi.png", "jixuyouxi.png", 640, 324), false});
    pause.push_back({"restart", button("btnkuandi.png", "chongxinkaishi.png", 640, 216), false});
    pause.push_back({"the heading", {picture("ztwz.png", 640, 576)}, false});
    out.push_back({"pauseDialog", "--level 2 --tap 10:1152,648 --frames 12", pause});

    std::vector<Check> win = dimmerChecks();
    win.push_back({"left star", {picture("jiesuanxing.png", 512, 360)}, false});
    win.push_back({"middle star", {picture("jiesuanxing.png", 640, 388.8f)}, false});
    win.push_back({"right star", {picture("jiesuanxing.png", 768, 360)}, false});
    win.push_back({"levels", button("btnfou.png", "btnzhucaidan.png", 473.6f, 100.8f), false});
    win.push_back({"next", button("btnfou.png", "btnxiayiguan.png", 640, 100.8f), false});
    win.push_back({"replay", button("btnfou.png", "btnchongwan.png", 806.4f, 100.8f), false});
    win.push_back({"the heading", {picture("SLWZ.png", 640, 576)}, false});
    out.push_back({"winDialog", "--level 1 --frames 2", win});

    std::vector<Check> lose = dimmerChecks();
    lose.push_back({"the message", {picture("losttime.png", 640, 360)}, false});
    lose.push_back({"levels", button("btnfou.png", "btnzhucaidan.png", 550.4f, 100.8f), false});
    lose.push_back({"replay", button("btnfou.png", "btnchongwan.png", 729.6f, 100.8f), false});
    lose.push_back({"the heading", {picture("SBWZ.png", 640, 576)}, false});
    out.push_back({"loseDialog", "--level 24 --frames 1200", lose});
    return out;
}

class Screenshots : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screenshots, ShowEachPictureWhereTheGamePutsIt) {
    testing_support::TempDir levels;
    levels.write("guanka1.json", kEmpty);
    levels.write("map1.json", kEmpty);
    for (const char* n : {"2", "24"}) {
        levels.write(std::string("guanka") + n + ".json", kPieces);
        levels.write(std::string("map") + n + ".json", kTiles);
    }
    const std::string shot = levels.file("shot.png");
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" KIRNO_PROGRAM
        "' --resources '" +
        levels.path() + "' " + GetParam().args + " --screenshot '" + shot + "' 2>'" +
        levels.file("stderr.txt") + "'";
    const int status = std::system(cmd.c_str());
    std::string errors;
    engine::readWholeFile(levels.file("stderr.txt"), errors);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;

    const Image screen = loadPng(shot);
    ASSERT_EQ(screen.width, 1280);
    ASSERT_EQ(screen.height, 720);
    for (const Check& c : GetParam().checks) {
        if (c.absent) {
            EXPECT_LT(compareScreen(screen, c.layers, c.complete, c.box).fraction(), 0.5) << c.what;
        } else {
            EXPECT_TRUE(looksLike(screen, c.layers, c.complete, 0.98, c.box)) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, Screenshots, ::testing::ValuesIn(cases()),
                         [](const auto& param) { return std::string(param.param.name); });

// The title screen after its first frame, drawn in this process without a window into a
// picture of `size` pixels.
Image titleScreen(engine::Size size) {
    Image image;
    {
        const auto app = NativeEntry();
        engine::SdlOptions options;
        options.resourceDirs = {KIRNO_BUILD_RESOURCES};
        options.windowless = true;
        options.windowSize = size;
        options.audio = false;
        engine::SdlBackend backend(options);
        if (backend.ok() && backend.launch(*app)) {
            backend.step();
            backend.readPixels(image.rgba, image.width, image.height);
        }
    }
    return image;
}

// The mean colour of a rectangle of pixels (x0 and y0 included, x1 and y1 not).
Rgba meanColour(const Image& image, int x0, int y0, int x1, int y1) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba c = image.at(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    if (n == 0)
        return {};
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
            static_cast<std::uint8_t>(b / n)};
}

struct StretchCase {
    const char* name;
    engine::Size window;
};

void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}

class Stretch : public ::testing::TestWithParam<StretchCase> {};

// Whatever the window's shape, the whole design area fills it: every cell of a grid over the
// design-size picture looks the same, on average, as the stretched cell of the window. A crop,
// a border or a shift would change the cells at the edges.
TEST_P(Stretch, TheWholeDesignAreaFillsAWindowOfAnyShape) {
    const Image design = titleScreen({1280, 720});
    const engine::Size size = GetParam().window;
    const Image window = titleScreen(size);
    ASSERT_EQ(design.width, 1280);
    ASSERT_EQ(window.width, static_cast<int>(size.width));
    ASSERT_EQ(window.height, static_cast<int>(size.height));

    constexpr int kColumns = 16, kRows = 9, kTolerance = 8;
    int differing = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            auto edge = [](int i, int cells, int pixels) { return i * pixels / cells; };
            const Rgba d = meanColour(design, edge(column, kColumns, 1280), edge(row, kRows, 720),
                                      edge(column + 1, kColumns, 1280), edge(row + 1, kRows, 720));
            const Rgba w = meanColour(
                window, edge(column, kColumns, window.width), edge(row, kRows, window.height),
                edge(column + 1, kColumns, window.width), edge(row + 1, kRows, window.height));
            auto far = [](int a, int b) { return std::abs(a - b) > kTolerance; };
            if (far(d.r, w.r) || far(d.g, w.g) || far(d.b, w.b)) {
                ++differing;
                ADD_FAILURE() << "cell " << column << "," << row << ": " << w << " instead of "
                              << d;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Desktop, Stretch,
                         ::testing::Values(StretchCase{"narrower", {960, 720}},
                                           StretchCase{"wideAndShort", {1280, 400}},
                                           StretchCase{"portrait", {600, 1000}},
                                           StretchCase{"bigger", {1920, 1080}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
