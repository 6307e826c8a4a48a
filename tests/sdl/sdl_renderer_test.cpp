#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "engine/view.h"
#include "sdl_fixture.h"

using namespace engine;
using namespace sdl_testing;

namespace {

class SdlDrawing : public SdlTest {
  protected:
    SdlDrawing() {
        // 200 by 100: red, green over blue, white.
        writeQuadrantPng(dir.file("quad.png"), 200, 100, kRed, kGreen, kBlue, kWhite);
        writeSolidPng(dir.file("white.png"), 1280, 720, kWhite);
    }

    // Colours at the centres of the quadrants of a 200 by 100 sprite centred on (cx, cy).
    void expectQuadrants(float cx, float cy, Rgba topLeft, Rgba topRight, Rgba bottomLeft,
                         Rgba bottomRight) {
        EXPECT_PRED2(near, at(cx - 50, cy + 25), topLeft) << "top left";
        EXPECT_PRED2(near, at(cx + 50, cy + 25), topRight) << "top right";
        EXPECT_PRED2(near, at(cx - 50, cy - 25), bottomLeft) << "bottom left";
        EXPECT_PRED2(near, at(cx + 50, cy - 25), bottomRight) << "bottom right";
    }
};

struct StretchCase {
    const char* name;
    Size window;
};

void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlStretch : public SdlDrawing, public ::testing::WithParamInterface<StretchCase> {};

// The design area fills the whole output whatever its shape: positions scale with separate
// horizontal and vertical factors, nothing is cropped or bordered.
TEST_P(SdlStretch, DesignPointsLandWhereTheStretchPutsThem) {
    start(GetParam().window);
    const Size frame = director().view()->frameSize();
    EXPECT_EQ(frame, GetParam().window);
    addSprite("quad.png", 640, 360);
    auto corner = Sprite::create("quad.png");
    corner->setAnchorPoint({0, 0});
    corner->setPosition(0, 0);
    app.scene->addChild(corner);
    auto topRight = addSprite("quad.png", 1180, 670);
    backend->step();

    expectQuadrants(640, 360, kRed, kGreen, kBlue, kWhite);
    expectQuadrants(100, 50, kRed, kGreen, kBlue, kWhite);
    expectQuadrants(1180, 670, kRed, kGreen, kBlue, kWhite);
    EXPECT_PRED2(near, at(640, 600), kBlack) << "nothing drawn there";
    // The extreme corners of the output belong to the sprites at the design corners.
    EXPECT_PRED2(near, at(0.5f, 0.5f), kBlue);
    EXPECT_PRED2(near, at(1279.5f, 719.5f), kGreen);
}

INSTANTIATE_TEST_SUITE_P(Sdl, SdlStretch,
                         ::testing::Values(StretchCase{"design", {1280, 720}},
                                           StretchCase{"wideAndShort", {1000, 300}},
                                           StretchCase{"portrait", {480, 800}},
                                           StretchCase{"big", {1920, 1200}}),
                         [](const auto& param) { return std::string(param.param.name); });

struct LookCase {
    const char* name;
    float scaleX, scaleY, rotation;
    Size window;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlLooks : public SdlDrawing, public ::testing::WithParamInterface<LookCase> {};

// Wherever scale, mirroring, rotation and the stretch take the picture, each point of the
// sprite shows the picture's colour at that point.
TEST_P(SdlLooks, EveryPointOfTheSpriteShowsItsPartOfThePicture) {
    const LookCase& c = GetParam();
    start(c.window);
    auto s = addSprite("quad.png", 640, 360);
    s->setScale(1.5f);
    s->setScaleX(1.5f * c.scaleX);
    s->setScaleY(1.5f * c.scaleY);
    s->setRotation(c.rotation);
    backend->step();
    const Affine toDesign = s->nodeToWorldTransform();
    struct Probe {
        Vec2 local;
        Rgba expected;
    };
    const Probe probes[] = {{{50, 75}, kRed},    {{150, 75}, kGreen}, {{50, 25}, kBlue},
                            {{150, 25}, kWhite}, {{15, 90}, kRed},    {{185, 10}, kWhite},
                            {{-20, 50}, kBlack}, {{100, 120}, kBlack}};
    for (const Probe& p : probes) {
        const Vec2 d = toDesign.apply(p.local);
        EXPECT_PRED2(near, at(d.x, d.y), p.expected)
            << "picture point " << p.local.x << "," << p.local.y << " at design " << d.x << ","
            << d.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, SdlLooks,
    ::testing::Values(LookCase{"plain", 1, 1, 0, {1280, 720}},
                      LookCase{"mirrored", -1, 1, 0, {1280, 720}},
                      LookCase{"upsideDown", 1, -1, 0, {1000, 500}},
                      LookCase{"bothMirrored", -1, -1, 0, {1000, 500}},
                      LookCase{"halfTurn", 1, 1, 180, {1000, 500}},
                      LookCase{"quarterTurn", 1, 1, 90, {1000, 500}},
                      LookCase{"quarterTurnMirrored", -1, 1, 90, {1000, 500}},
                      LookCase{"turned", 1, 1, 30, {1280, 720}},
                      // Turned and then stretched unevenly: no longer a rectangle.
                      LookCase{"turnedAndSheared", 1, 1, 30, {1000, 400}},
                      LookCase{"mirroredTurnedAndSheared", -1, 1, -50, {600, 700}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SdlDrawing, TintOpacityAndADimmer) {
    start({1000, 500});
    addSprite("white.png", 640, 360);
    auto tinted = addSprite("quad.png", 300, 360);
    tinted->setColor({255, 0, 0});
    auto faded = addSprite("quad.png", 900, 360);
    faded->setOpacity(0);
    // Mirrored and turned sprites are drawn another way; the tint and opacity go along.
    auto mirrored = addSprite("quad.png", 640, 150);
    mirrored->setScaleX(-1);
    mirrored->setColor({255, 0, 0});
    auto turned = addSprite("quad.png", 640, 600);
    turned->setRotation(180);
    turned->setScaleX(-1);  // upside down, as seen
    turned->setOpacity(128);
    backend->step();
    EXPECT_PRED2(near, at(590, 125), kRed) << "white, mirrored, under a red tint";
    EXPECT_PRED2(near, at(690, 125), kBlack) << "blue, mirrored, under a red tint";
    EXPECT_PRED2(near, at(590, 625), (Rgba{128, 128, 255})) << "blue, half faded over white";
    EXPECT_PRED2(near, at(690, 575), (Rgba{128, 255, 128})) << "green, half faded over white";
    EXPECT_PRED2(near, at(350, 335), kRed) << "white under a red tint";
    EXPECT_PRED2(near, at(350, 385), kBlack) << "green under a red tint";
    EXPECT_PRED2(near, at(950, 335), kWhite) << "an invisible sprite leaves the white";

    // A dialog's dimmer: a blank sprite as a solid black rectangle at half opacity.
    auto dimmer = Sprite::create();
    dimmer->setTextureRect({0, 0, 1280, 720});
    dimmer->setAnchorPoint({0, 0});
    dimmer->setColor({0, 0, 0});
    dimmer->setOpacity(128);
    app.scene->addChild(dimmer, 8);
    faded->setOpacity(255);
    backend->step();
    EXPECT_PRED2(near, at(100, 100), (Rgba{127, 127, 127}));
    EXPECT_PRED2(near, at(950, 335), (Rgba{127, 127, 127}));
    EXPECT_PRED2(near, at(950, 385), (Rgba{0, 127, 0})) << "the green quadrant, dimmed";
}

TEST_F(SdlDrawing, SubRectsSolidQuadsAndPartialBars) {
    start({1000, 500});
    auto part = Sprite::create("quad.png");
    part->setTextureRect({100, 50, 100, 50});  // the white quadrant only
    part->setPosition(200, 200);
    app.scene->addChild(part);
    auto block = Sprite::create();
    block->setTextureRect({0, 0, 100, 100});
    block->setColor({0, 0, 255});
    block->setPosition(640, 360);
    block->setRotation(45);
    app.scene->addChild(block);
    backend->step();
    EXPECT_PRED2(near, at(200, 200), kWhite);
    EXPECT_PRED2(near, at(160, 180), kWhite);
    EXPECT_PRED2(near, at(260, 200), kBlack) << "the sprite is only 100 wide";
    EXPECT_PRED2(near, at(640, 360), kBlue);
    EXPECT_PRED2(near, at(640, 360 + 65), kBlue) << "a diamond reaches 70 up";
    EXPECT_PRED2(near, at(640 + 45, 360 + 45), kBlack) << "and not into its old corner";

    // A time bar at a quarter, shrinking towards its left end: only the left quarter of the
    // picture shows, where it was.
    auto bar = ProgressBar::create(Sprite::create("quad.png"));
    bar->setMidpoint({0, 0.5f});
    bar->setChangeRate({1, 0});
    bar->setPercentage(25);
    bar->setPosition(1000, 500);
    app.scene->addChild(bar);
    backend->step();
    EXPECT_PRED2(near, at(925, 525), kRed);
    EXPECT_PRED2(near, at(925, 475), kBlue);
    EXPECT_PRED2(near, at(975, 525), kBlack) << "the rest of the bar is gone";
}

// A picture is decoded when the first sprite showing it is made, never while frames are drawn:
// a screen's pictures are ready before its first frame, and play has no decoding hitches.
TEST_F(SdlDrawing, EachPictureIsDecodedOnceWhenItsFirstSpriteIsMadeAndMissingOnesAreSkipped) {
    start();
    addSprite("quad.png", 300, 300);
    EXPECT_EQ(backend->renderer()->decodes(), 1) << "decoded before any frame is drawn";
    addSprite("quad.png", 900, 300);
    addSprite("white.png", 640, 600)->setScale(0.1f);
    EXPECT_EQ(backend->renderer()->decodes(), 2);
    backend->stepFrames(5);
    EXPECT_PRED2(near, at(250, 325), kRed);
    EXPECT_PRED2(near, at(850, 325), kRed);
    EXPECT_EQ(backend->renderer()->decodes(), 2) << "drawing decodes nothing";
    addSprite("missing.png", 640, 360);  // logged by the engine, drawn as nothing
    dir.write("broken.png", "not a picture at all");
    addSprite("broken.png", 640, 360);
    backend->stepFrames(2);
    EXPECT_PRED2(near, at(640, 360), kBlack);
    EXPECT_EQ(backend->renderer()->decodes(), 2);
}

// When the device loses its textures (Android after the app was away) every picture is
// decoded again: a picture changed on disk meanwhile shows its new colours.
TEST_F(SdlDrawing, PicturesAreDecodedAgainAfterTheDeviceLosesThem) {
    start();
    addSprite("quad.png", 640, 360);
    backend->step();
    expectQuadrants(640, 360, kRed, kGreen, kBlue, kWhite);
    writeQuadrantPng(dir.file("quad.png"), 200, 100, kWhite, kBlue, kGreen, kRed);
    backend->step();
    {
        SCOPED_TRACE("decoded once, kept");
        expectQuadrants(640, 360, kRed, kGreen, kBlue, kWhite);
    }

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    backend->step();
    expectQuadrants(640, 360, kWhite, kBlue, kGreen, kRed);
    EXPECT_EQ(backend->renderer()->decodes(), 2) << "once at the start, once after the reset";
}

// A folder given relative to the working folder works like the same folder given in full.
TEST_F(SdlDrawing, PicturesInARelativeFolderAreDrawn) {
    engine::SdlOptions options;
    options.resourceDirs.push_back(std::filesystem::relative(dir.path()).string());
    ASSERT_NE(options.resourceDirs[0].front(), '/');
    options.windowless = true;
    options.audio = false;
    backend = std::make_unique<engine::SdlBackend>(options);
    ASSERT_TRUE(backend->ok()) << backend->error();
    ASSERT_TRUE(backend->launch(app)) << backend->error();
    addSprite("quad.png", 640, 360);
    backend->step();
    expectQuadrants(640, 360, kRed, kGreen, kBlue, kWhite);
    EXPECT_EQ(backend->renderer()->decodes(), 1);
}

// A picture larger than the game could ever show is refused from its header, before its
// pixels are decoded, also when it replaces a good picture on disk while the game runs.
TEST_F(SdlDrawing, PicturesLargerThanTheGameCanUseAreRefusedBeforeDecoding) {
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&lines](std::string_view l) { lines.emplace_back(l); });
    auto logged = [&lines](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&text](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
    };
    writeSolidPng(dir.file("wide.png"), 4097, 4, kRed);
    writeSolidPng(dir.file("tall.png"), 4, 4097, kRed);
    writeSolidPng(dir.file("widest.png"), 4096, 4, kRed);
    start();
    addSprite("wide.png", 640, 360);
    addSprite("tall.png", 640, 360);
    addSprite("quad.png", 640, 360);
    backend->step();
    expectQuadrants(640, 360, kRed, kGreen, kBlue, kWhite);
    EXPECT_EQ(backend->renderer()->decodes(), 1) << "only quad.png";
    EXPECT_EQ(logged("picture \"wide.png\" is 4097 by 4 pixels"), 1);
    EXPECT_EQ(logged("picture \"tall.png\" is 4 by 4097 pixels"), 1);
    addSprite("widest.png", 640, 100);
    backend->step();
    EXPECT_EQ(backend->renderer()->decodes(), 2) << "4096 on a side is allowed";

    writeQuadrantPng(dir.file("quad.png"), 4097, 100, kWhite, kBlue, kGreen, kRed);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    backend->step();
    EXPECT_EQ(logged("picture \"quad.png\" is 4097 by 100 pixels"), 1);
    EXPECT_PRED2(near, at(590, 385), kBlack) << "the grown picture is not drawn";
    setLogSink(std::move(previous));
}

}  // namespace
