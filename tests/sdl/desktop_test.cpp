/*
 * Checks the desktop program at three depths: parsing its options, calling desktop::run inside the
 * test process with a small application, and starting the built executable through a shell. The
 * in-process tests hook into the application's launch callback to record what happens, then look
 * at the return value, the save file and the written picture. The executable can be judged only
 * from outside, so those tests compare its exit status, its stderr and the files it leaves in a
 * temporary folder. Across them, 0 means success, 1 a run that could not finish and 2 refused
 * options.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stb/stb_image.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/options.h"
#include "desktop/runner.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/file_store.h"
#include "engine/posix/posix_files.h"
#include "engine/scheduler.h"
#include "sdl_fixture.h"

using namespace sdl_testing;

namespace {

std::optional<desktop::Options> parse(std::vector<std::string> args, std::string& error) {
    return desktop::parseOptions(args, error);
}

// The shared options are tested with their library; these are the desktop program's own.
TEST(DesktopOptions, AddScreenshotAndHelpToTheSharedOnes) {
    std::string error;
    // A tap is written frame:x,y, so this one is planned for frame 5 and shows that a fractional
    // coordinate is accepted.
    const auto o = parse(
        {"--level", "24", "--frames", "90", "--tap", "5:640.5,360", "--screenshot", "out.png"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->level, 24);
    EXPECT_EQ(o->frames, 90);
    ASSERT_EQ(o->inputs.size(), 1u);
    EXPECT_EQ(o->inputs[0].kind, desktop::PlannedInput::Kind::Tap);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_FALSE(o->help);
    EXPECT_TRUE(parse({"--help"}, error)->help);
    EXPECT_TRUE(parse({"-h"}, error)->help);

    // The option is present but its value is empty, which is refused and not treated as if no
    // picture had been asked for.
    EXPECT_FALSE(parse({"--screenshot", ""}, error));
    EXPECT_NE(error.find("bad value \"\" for --screenshot: expected a file"), std::string::npos)
        << error;
    EXPECT_FALSE(parse({"--trace"}, error)) << "kirno-sim's option";
    EXPECT_NE(error.find("unknown option --trace"), std::string::npos) << error;
}

// The whole desktop run in picture mode, with an application of our own.
TEST(DesktopRun, PresetsLevelTapsFramesAndThePicture) {
    testing_support::TempDir dir;
    // The sprite is centred on (640, 360) below, so its 200 pixels cover x from 540 to 740; the
    // pixel checks at the end depend on that.
    writeSolidPng(dir.file("white.png"), 200, 200, kWhite);
    DemoApp app;
    std::vector<std::string> seen;
    // Runs inside desktop::run, once there is a scene to add to. What it captures by reference
    // must therefore outlive the run.
    app.afterLaunch = [&seen](DemoApp& a) {
        auto s = engine::Sprite::create("white.png");
        s->setPosition(640, 360);
        a.scene->addChild(s);
        auto l = engine::TouchListener::create();
        l->onBegan = [&seen](const engine::Touch& t) {
            seen.push_back("frame " + std::to_string(engine::director().frameCount()) + " at " +
                           std::to_string(static_cast<int>(t.location.x)) + "," +
                           std::to_string(static_cast<int>(t.location.y)));
            return true;
        };
        engine::events().addTouchListener(l, -1);
        // The "store" entry comes first in the list, with 2 and not the fallback 0, only if --set
        // was applied before the launch callback ran.
        seen.push_back("store " + std::to_string(engine::store().getInt("gkdata3", 0)));
    };
    int levelAsked = 0;
    auto startLevel = [&levelAsked](int n) {
        levelAsked = n;
        return true;
    };

    std::string error;
    const std::string picture = dir.file("shot.png");
    // The resource folder is the temporary one, which is how "white.png" is found. Four frames are
    // numbered 0 to 3, so the tap at 2 falls inside the run and the one at 9 outside it.
    const auto options = parse({"--resources", dir.path(), "--set", "gkdata3=2", "--store",
                                dir.file("save.txt"), "--level", "7", "--frames", "4", "--tap",
                                "2:100,200", "--tap", "9:1,1", "--screenshot", picture},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(desktop::run(*options, app, startLevel), 0);
    app.scene = nullptr;

    EXPECT_EQ(levelAsked, 7);
    // Taps are delivered in the input phase of their frame (the third one, counted from 0),
    // and one planned after the last frame never happens.
    EXPECT_EQ(seen, (std::vector<std::string>{"store 2", "frame 2 at 100,200"}));
    // A second store opened on the same path reads the value back from disk, which proves that it
    // was saved and not just held in memory.
    EXPECT_EQ(engine::FileStore(dir.file("save.txt"), engine::posixFiles()).getInt("gkdata3", 0),
              2);

    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the lookup below can
    // step by 4 bytes a pixel; channels receives the file's own count.
    stbi_uc* pixels = stbi_load(picture.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Rows follow one another from the top, 1280 pixels each: (750, 360) starts at byte (360 *
    // 1280 + 750) * 4 = 1846200.
    auto pixel = [&](int x, int y) {
        const stbi_uc* p = pixels + (static_cast<size_t>(y) * 1280 + static_cast<size_t>(x)) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_PRED2(near, pixel(640, 360), kWhite);
    // x = 750 lies 10 pixels beyond the sprite's right edge at 740, so the background must show
    // there.
    EXPECT_PRED2(near, pixel(640 + 110, 360), kBlack);
    stbi_image_free(pixels);
}

// SIGTERM and SIGINT stop a long picture run at the next frame, without the picture.
TEST(DesktopRun, ASignalStopsALongPictureRun) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        testing_support::TempDir dir;
        DemoApp app;
        long framesRun = 0;
        app.afterLaunch = [&framesRun, signal](DemoApp& a) {
            // The equality test raises the signal once, on the fifth call. std::raise returns only
            // after the handler has run, so the request to stop is already known when this frame
            // ends.
            engine::scheduler().schedule(a.scene.get(), "signal", [&framesRun, signal](float) {
                if (++framesRun == 5)
                    std::raise(signal);
            });
        };
        std::string error;
        const std::string picture = dir.file("shot.png");
        // So many frames that the run can end in reasonable time only through the signal.
        const auto options = parse({"--frames", "100000000", "--screenshot", picture}, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(desktop::run(*options, app, nullptr), 1);
        app.scene = nullptr;
        // The signal comes in frame 5; one more frame is tolerated before the loop notices it.
        EXPECT_LE(framesRun, 6);
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

// The real program, as a user starts it.
class DesktopProgram : public ::testing::Test {
  protected:
    // Runs the program with the arguments; returns its exit status and keeps its stderr.
    int runProgram(const std::string& args, const std::string& envPrefix = "") {
        // The shell splits args, so callers put single quotes round paths and values with spaces.
        // envPrefix comes straight after "env" because -u options must stand before the first
        // NAME=value.
        const std::string cmd = envPrefix + " SDL_AUDIODRIVER=dummy '" KIRNO_PROGRAM "' " + args +
                                " >/dev/null 2>'" + dir.file("stderr.txt") + "'";
        // std::system gives a wait status, not an exit code, hence the decoding below; -1 matches
        // none of the statuses the tests expect.
        const int status = std::system(("env " + cmd).c_str());
        // Cleared first so that text from an earlier run in the same test cannot satisfy a later
        // check.
        errors.clear();
        engine::readWholeFile(dir.file("stderr.txt"), errors);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // GoogleTest builds a new fixture for each test, so files are shared between the runs of one
    // test but not between tests.
    testing_support::TempDir dir;
    std::string errors;
};

TEST_F(DesktopProgram, BadOptionsExitWithStatus2AndSayWhy) {
    EXPECT_EQ(runProgram("--level 30"), 2);
    EXPECT_NE(errors.find("kirno: bad value \"30\" for --level"), std::string::npos) << errors;
    EXPECT_NE(errors.find("usage: kirno"), std::string::npos) << errors;
    EXPECT_EQ(runProgram("--help"), 0);
    EXPECT_EQ(runProgram("--set 'a b=1' --screenshot '" + dir.file("x.png") + "'"), 2)
        << "a key the store refuses";
    EXPECT_NE(errors.find("kirno: bad value \"a b=1\" for --set"), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
}

// --store names a file the player chose: anything that is not a save file is refused with
// status 2 and left as it was, a pipe included (reading it would wait for ever).
TEST_F(DesktopProgram, AStoreThatIsNotASaveFileIsRefusedAndLeftAlone) {
    const std::string notes = dir.write("notes.txt", "my notes\n");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    // Three kinds of wrong path: a text file with other content, a pipe nobody writes to, and a
    // folder.
    for (const std::string& store : {notes, dir.file("pipe"), dir.path()}) {
        SCOPED_TRACE(store);
        EXPECT_EQ(runProgram("--store '" + store + "' --screenshot '" + dir.file("x.png") + "'"),
                  2);
        EXPECT_NE(errors.find("kirno: bad value \"" + store + "\" for --store"), std::string::npos)
            << errors;
    }
    std::string text;
    ASSERT_TRUE(engine::readWholeFile(notes, text));
    EXPECT_EQ(text, "my notes\n");
    EXPECT_FALSE(std::filesystem::exists(notes + ".bad"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
    EXPECT_EQ(runProgram("--store '" + dir.file("new.txt") + "' --screenshot '" +
                         dir.file("x.png") + "'"),
              0)
        << "a file that does not exist yet is a fresh store" << errors;
}

TEST_F(DesktopProgram, DemoPlaysTheRecordedPlanToAThreeStarWin) {
    const std::string save = dir.file("save.txt");
    ASSERT_EQ(runProgram("--demo 5 --frames 800 --store '" + save + "' --screenshot '" +
                             dir.file("demo.png") + "'",
                         "-u DISPLAY -u WAYLAND_DISPLAY"),
              0)
        << errors;
    // The fallback -9 tells a missing key from a stored 0, which matters for the second check,
    // where 0 is the expected value.
    const engine::FileStore after(save, engine::posixFiles());
    EXPECT_EQ(after.getInt("gkdata4", -9), 3) << "level 5 won with three stars";
    EXPECT_EQ(after.getInt("gkdata5", -9), 0) << "level 6 opened";

    // In a window (SDL's dummy one here) a level won as the player's goes to the user's save
    // file, but a demo's win does not.
    const std::string data = dir.file("data");
    // The D-Bus library SDL loads for a window keeps an allocation until the process ends;
    // the picture runs check our own code for leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // XDG_DATA_HOME points into the temporary folder, so the real user's save is not touched. The
    // caller's sanitizer options are kept and the leak setting is appended; an unset variable
    // gives a null pointer, which must not be added to a string.
    const std::string windowed = "SDL_VIDEODRIVER=dummy DISPLAY=:none XDG_DATA_HOME='" + data +
                                 "' ASAN_OPTIONS='" + (asan ? asan : "") + ":detect_leaks=0'";
    // The demo has to go first: once the played level has created the save file, its absence could
    // no longer be checked.
    ASSERT_EQ(runProgram("--demo 1 --frames 160", windowed), 0) << errors;
    EXPECT_FALSE(std::filesystem::exists(data + "/kirno/save.txt"));
    ASSERT_EQ(runProgram("--level 1 --tap 0:240,230 --frames 160", windowed), 0) << errors;
    EXPECT_TRUE(std::filesystem::exists(data + "/kirno/save.txt")) << "the same win, played";
}

TEST_F(DesktopProgram, DemoSaysWhenThereIsNoPlan) {
    EXPECT_EQ(runProgram("--demo 3 --level 3"), 2);
    EXPECT_NE(errors.find("--demo starts its own level"), std::string::npos) << errors;
    EXPECT_EQ(runProgram("--demo 0"), 2);
    // A resource folder's own plans come first.
    testing_support::TempDir own;
    own.write("plans.txt", "# only level 1\n1 --tap 0:240,230\n");
    // The option itself is well formed, so the missing plan ends in status 1, unlike the 2 of the
    // refused options above.
    EXPECT_EQ(runProgram("--demo 2 --resources '" + own.path() + "' --screenshot '" +
                         dir.file("x.png") + "'"),
              1);
    EXPECT_NE(errors.find("has no plan for level 2"), std::string::npos) << errors;
    // Replaces the earlier plan file. Level 2 now has an entry, but one with a key press, and the
    // message must name its line.
    own.write("plans.txt", "2 --key 0:27\n");
    EXPECT_EQ(runProgram("--demo 2 --resources '" + own.path() + "' --screenshot '" +
                         dir.file("x.png") + "'"),
              1);
    EXPECT_NE(errors.find("line 1: a plan holds only --tap options"), std::string::npos) << errors;
}

TEST_F(DesktopProgram, WithoutADisplayItSaysHowToRunIt) {
    // Without --screenshot the program needs a window, and both display variables are removed to
    // make that impossible.
    EXPECT_EQ(runProgram("--frames 1", "-u DISPLAY -u WAYLAND_DISPLAY"), 1);
    EXPECT_NE(errors.find("no display"), std::string::npos) << errors;
    EXPECT_NE(errors.find("xvfb-run"), std::string::npos) << errors;
}

TEST_F(DesktopProgram, DrawsTheGameIntoAPictureWithoutADisplay) {
    const std::string title = dir.file("title.png"), picked = dir.file("picked.png");
    ASSERT_EQ(runProgram("--screenshot '" + title + "'", "-u DISPLAY -u WAYLAND_DISPLAY"), 0)
        << errors;
    // The title screen's start button sits at the middle of the bottom row.
    ASSERT_EQ(runProgram("--tap 1:640,144 --frames 3 --screenshot '" + picked + "'",
                         "-u DISPLAY -u WAYLAND_DISPLAY"),
              0)
        << errors;
    std::string a, b;
    ASSERT_TRUE(engine::readWholeFile(title, a));
    ASSERT_TRUE(engine::readWholeFile(picked, b));
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(title.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // Compares the bytes of the two PNG files, so it shows that the pictures differ but not which
    // screen was opened.
    EXPECT_NE(a, b) << "the tap opened another screen";
}

}  // namespace
