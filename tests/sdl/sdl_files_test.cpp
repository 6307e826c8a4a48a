#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/posix/posix_files.h"
#include "engine/sdl/sdl_files.h"
#include "sdl_fixture.h"
#include "state/level_loader.h"

using namespace engine;
using namespace sdl_testing;

namespace {

// Files served from memory through SDL streams, the way an Android package serves its assets:
// by relative names, with nothing on the file system.
class MemoryFiles : public SdlFileSource {
  public:
    std::map<std::string, std::string> files;
    mutable std::vector<std::string> opened;

  protected:
    SDL_RWops* open(const std::string& path) const override {
        opened.push_back(path);
        auto it = files.find(path);
        if (it == files.end())
            return nullptr;
        return SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    }
};

std::string builtIn(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(std::string(KIRNO_BUILD_RESOURCES) + "/" + name, bytes)) << name;
    return bytes;
}

class SdlStreams : public SdlTest {
  protected:
    SdlStreams() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeQuadrantPng(dir.file("quad.png"), 200, 100, kRed, kGreen, kBlue, kWhite);
        readWholeFile(dir.file("quad.png"), memory.files["quad.png"]);
        std::remove(dir.file("quad.png").c_str());
        memory.files["guanka1.json"] = builtIn("guanka1.json");
        memory.files["game.mp3"] = builtIn("game.mp3");
        memory.files["anniu.mp3"] = builtIn("anniu.mp3");
        // The package's root of relative names, as on Android.
        resourceDirs = {""};
        files = &memory;
        audio = true;
    }
    ~SdlStreams() override { unsetenv("SDL_AUDIODRIVER"); }

    MemoryFiles memory;
};

TEST_F(SdlStreams, PicturesLevelsAndSoundsAreReadFromTheBackendsStreams) {
    start();
    backend->step();  // the sound device opens once the first frame is on the screen

    addSprite("quad.png", 640, 360);
    EXPECT_PRED2(near, at(590, 385), kRed);
    EXPECT_PRED2(near, at(690, 335), kWhite);

    constexpr std::array<const char*, 2> keys{"type", "posx"};
    int records = 0;
    LoadLevelFile("guanka1.json", keys, [&](std::span<const int>) { ++records; });
    EXPECT_GT(records, 0);

    SdlAudio& sound = backend->audio();
    ASSERT_TRUE(sound.hasDevice());
    EXPECT_GT(sound.playEffect("anniu.mp3", false, 1, 0, 1), 0u);
    sound.playBackgroundMusic("game.mp3", false);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());

    for (const char* name : {"quad.png", "guanka1.json", "anniu.mp3", "game.mp3"}) {
        EXPECT_NE(std::find(memory.opened.begin(), memory.opened.end(), name), memory.opened.end())
            << name << " was not read through the stream";
    }
    EXPECT_EQ(engine::files().fullPathFor("missing.png"), "");
}

// A name that the file system knows is read only when it is a regular file: a FIFO would
// block the start for ever, and a folder is not a picture.
TEST_F(SdlTest, OnlyRegularFilesOnDiskCountAsResources) {
    ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("folder.png").c_str(), 0700), 0);
    writeSolidPng(dir.file("white.png"), 10, 10, kWhite);
    start();
    EXPECT_EQ(engine::files().fullPathFor("pipe.png"), "");
    EXPECT_EQ(engine::files().fullPathFor("folder.png"), "");
    EXPECT_EQ(engine::files().fullPathFor("white.png"), dir.file("white.png"));
}

}  // namespace
