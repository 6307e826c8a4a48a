/*
 * Checks how files and pictures are found, read and refused, and what the audio backend records.
 * Pictures go into the fixture's `pictures` directory, and the tests ask for them by name through
 * the shared texture cache, `spriteFrames` or a sprite. A picture that cannot be used gives a null
 * texture and a log line, not a failure, so tests look at both.
 */
#include <gtest/gtest.h>

#include "engine/posix/posix_files.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

using ResourcesTest = testing_support::EngineTest;

// Both directories have a level.json, so the text read tells which was searched first. One path is
// added with a slash at its end and one without, and both must work. A missing file reads as
// empty, a name that climbs out with ".." finds nothing, and a full path comes back unchanged.
TEST_F(ResourcesTest, EarlierSearchPathsWin) {
    testing_support::TempDir first, second;
    first.write("level.json", "first");
    second.write("level.json", "second");
    second.write("only-second.json", "2");
    FileUtils f;
    f.setSource(engine::posixFiles());
    f.addSearchPath(first.path());
    f.addSearchPath(second.path() + "/");
    EXPECT_EQ(f.readText("level.json"), "first");
    EXPECT_EQ(f.readText("only-second.json"), "2");
    EXPECT_EQ(f.readText("missing.json"), "");
    EXPECT_EQ(f.fullPathFor("../level.json"), "");
    EXPECT_EQ(f.fullPathFor(""), "");
    EXPECT_EQ(f.fullPathFor(first.file("level.json")), first.file("level.json"));
}

// The picture does not exist, so the log line marks the moment of the first attempt to read it.
// The sprite still has its size, 10 by 10, from the frame's rectangle.
TEST_F(ResourcesTest, FramesReadTheirPictureOnlyWhenFirstShown) {
    spriteFrames().add("ghost", "not-there.png", {0, 0, 10, 10});
    EXPECT_FALSE(logged("not-there.png"));
    auto s = Sprite::createWithFrameName("ghost");
    EXPECT_TRUE(logged("not-there.png"));
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->contentSize(), (Size{10, 10}));
}

TEST_F(ResourcesTest, NotAPictureIsLoggedAndSurvived) {
    pictures.write("junk.png", "this is not a picture");
    auto s = Sprite::create("junk.png");
    ASSERT_TRUE(s);
    EXPECT_TRUE(logged("unreadable picture \"junk.png\""));
    EXPECT_EQ(textures().get("junk.png"), nullptr);
}

// Sizes come from the header alone, and anything over 4096 on a side is refused there.
TEST_F(ResourcesTest, PicturesLargerThanTheGameCanUseAreRefused) {
    // One pixel too many on either side is enough for refusal, so width and height are tried
    // apart; exactly 4096 passes.
    testing_support::writePng(pictures.file("wide.png"), 4097, 2);
    testing_support::writePng(pictures.file("tall.png"), 2, 4097);
    testing_support::writePng(pictures.file("edge.png"), 4096, 2);
    EXPECT_EQ(textures().get("wide.png"), nullptr);
    EXPECT_TRUE(
        logged("picture \"wide.png\" is 4097 by 2 pixels, more than the 4096 on a side "
               "a picture may have; it is not drawn"));
    EXPECT_EQ(textures().get("tall.png"), nullptr);
    EXPECT_TRUE(logged("picture \"tall.png\" is 2 by 4097 pixels"));
    ASSERT_NE(textures().get("edge.png"), nullptr);
    EXPECT_EQ(textures().get("edge.png")->width(), 4096);
}

// Every picture may be as large as allowed, but together they stay within the bound: four at
// the largest side fill it, and what comes after is refused from its header, until the cache
// is emptied.
TEST_F(ResourcesTest, PicturesTogetherTakeNoMoreThanTheirBound) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        testing_support::writePngHeader(pictures.file(name), kMaxPictureSide, kMaxPictureSide);
    testing_support::writePng(pictures.file("small.png"), 2, 2);
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        EXPECT_NE(textures().get(name), nullptr) << name;
    EXPECT_EQ(textures().get("e.png"), nullptr);
    EXPECT_TRUE(
        logged("picture \"e.png\" (4096 by 4096 pixels) would take the decoded pictures past "
               "256 MiB; it is not drawn"));
    // Four pictures of 4096 by 4096 at 4 bytes a pixel are 64 MiB each and fill the 256 MiB
    // exactly. Not even 2 by 2 pixels fit after that.
    EXPECT_EQ(textures().get("small.png"), nullptr);
    textures().clear();
    EXPECT_NE(textures().get("e.png"), nullptr);
    EXPECT_NE(textures().get("small.png"), nullptr);
}

// Compares pointers: both sprites must refer to one texture, not to equal copies.
TEST_F(ResourcesTest, PicturesAreSharedBetweenSprites) {
    auto a = Sprite::create("a.png");
    auto b = Sprite::create("a.png");
    EXPECT_EQ(a->texture(), b->texture());
}

// Stopping is recorded as a call too, hence three. The checks read the backend's record, not the
// `audio()` front.
TEST_F(ResourcesTest, RecordsAudioCallsInOrder) {
    audio().playBackgroundMusic("m.mp3", true);
    audio().playEffect("e.mp3");
    audio().stopBackgroundMusic();
    const auto& calls = backend->audio().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PlayMusic);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ(calls[1].file, "e.mp3");
    EXPECT_FALSE(calls[1].loop);
    EXPECT_FALSE(backend->audio().isBackgroundMusicPlaying());
    EXPECT_EQ(backend->audio().musicFile(), "m.mp3") << "stopping without release keeps it";
}

}  // namespace
