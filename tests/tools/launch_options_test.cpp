// The command line kirno and kirno-sim share, and each program's own options on top of it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/pictures.h"
#include "tools/launch_options/launch_options.h"

namespace {

using launch::PlannedInput;

// The whole file, or "" when it cannot be read.
std::string readFile(const std::string& path) {
    std::string text;
    // A file that cannot be opened skips the block and leaves the text empty, so a caller cannot
    // tell a missing file from an empty one.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n = 0;
        // The buffer has no terminating zero, so exactly the n bytes just read are appended. The
        // last, shorter block is kept too, and the loop ends when a read yields nothing.
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

// Parses with one flag and one option with a value of the test's own.
struct Parsed {
    // Stays false until launch::parse reports its result.
    bool ok = false;
    launch::LaunchOptions options;
    std::string error;
    bool flag = false;
    std::string picture;
};

// The two handlers write into the local p through a reference. That holds because launch::parse
// calls them while p is still alive; a handler kept and called after this function returned would
// write to a dead object.
Parsed parse(const std::vector<std::string>& args) {
    Parsed p;
    const std::vector<launch::ProgramOption> own = {
        {{"--flag", "-f"},
         false,
         [&p](const std::string&) -> std::string {
             p.flag = true;
             return {};
         }},
        {{"--picture"},
         true,
         [&p](const std::string& v) -> std::string {
             // A handler refuses a value by returning a non-empty reason and accepts it by
             // returning an empty string. The reason ends up in the full message, as in: bad value
             // "" for --picture: expected a file.
             if (v.empty())
                 return "expected a file";
             p.picture = v;
             return {};
         }},
    };
    p.ok = launch::parse(args, own, p.options, p.error);
    return p;
}

TEST(LaunchOptions, ReadsEverySharedOption) {
    // Repeated options are spread out on purpose: --resources must collect both values, while the
    // second --set of gkdata0 comes last, after other options, and must replace the 3 with 1.
    const Parsed p =
        parse({"--resources", "a",           "--resources", "b",           "--set",   "gkdata0=3",
               "--set",       "shengyin=-1", "--store",     "s.txt",       "--level", "24",
               "--frames",    "90",          "--tap",       "5:640.5,360", "--down",  "0:1,2",
               "--up",        "7:3,4",       "--key",       "9:27",        "--set",   "gkdata0=1"});
    ASSERT_TRUE(p.ok) << p.error;
    const launch::LaunchOptions& o = p.options;
    EXPECT_EQ(o.resourceDirs, (std::vector<std::string>{"a", "b"})) << "in the order given";
    EXPECT_EQ(o.presets, (std::map<std::string, int>{{"gkdata0", 1}, {"shengyin", -1}}))
        << "a key set twice keeps its last value";
    EXPECT_EQ(o.storeFile, "s.txt");
    EXPECT_EQ(o.level, 24);
    EXPECT_EQ(o.frames, 90);
    // The inputs keep the order of the command line and are not sorted by frame: 5, 0, 7, 9. The
    // size is asserted because the lines below index up to 3 and would read past the end of a
    // shorter list.
    ASSERT_EQ(o.inputs.size(), 4u);
    EXPECT_EQ(o.inputs[0].kind, PlannedInput::Kind::Tap);
    EXPECT_EQ(o.inputs[0].frame, 5);
    EXPECT_FLOAT_EQ(o.inputs[0].x, 640.5f);
    EXPECT_FLOAT_EQ(o.inputs[0].y, 360);
    EXPECT_EQ(o.inputs[1].kind, PlannedInput::Kind::Down);
    EXPECT_EQ(o.inputs[1].frame, 0);
    EXPECT_EQ(o.inputs[2].kind, PlannedInput::Kind::Up);
    EXPECT_FLOAT_EQ(o.inputs[2].x, 3);
    EXPECT_FLOAT_EQ(o.inputs[2].y, 4);
    EXPECT_EQ(o.inputs[3].kind, PlannedInput::Kind::Key);
    EXPECT_EQ(o.inputs[3].frame, 9);
    EXPECT_EQ(o.inputs[3].key, 27);
    EXPECT_FALSE(p.flag);

    const Parsed none = parse({});
    ASSERT_TRUE(none.ok);
    // Without --frames the field must test false, so a program can tell "not given" from a number
    // and put in its own default.
    EXPECT_FALSE(none.options.frames) << "each program has its own default";
    // 0 marks that no level was asked for. It cannot be mistaken for a choice, since --level 0 is
    // refused (see levelZero below).
    EXPECT_EQ(none.options.level, 0);
    EXPECT_TRUE(none.options.inputs.empty());
}

TEST(LaunchOptions, TakesTheProgramsOwnOptionsBesideTheShared) {
    const Parsed p = parse({"--level", "3", "-f", "--picture", "out.png", "--frames", "2"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.picture, "out.png");
    EXPECT_EQ(p.options.level, 3);
    EXPECT_EQ(p.options.frames, 2);
    EXPECT_TRUE(parse({"--flag"}).flag);
}

// One refused command line. The message is a piece that must occur in the error, so a case may
// give the whole text or only the part that matters to it.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of the struct's bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchBadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(LaunchBadOptions, AreRefusedWithAClearMessage) {
    const Parsed p = parse(GetParam().args);
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.error.find(GetParam().message), std::string::npos) << p.error;
}

// Values sit just past the limits where there is one: levels 0 and 25 around the range 1 to 24,
// and a key of 65 characters. The lambda turns each name into part of the test's name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchBadOptions,
    ::testing::Values(
        BadCase{"unknownOption", {"--fullscreen"}, "unknown option --fullscreen"},
        BadCase{"unknownShortOption", {"-x"}, "unknown option -x"},
        BadCase{"strayArgument", {"level1"}, "unexpected argument \"level1\""},
        BadCase{"missingValue", {"--level"}, "option --level needs a value"},
        BadCase{"ownOptionMissingValue", {"--picture"}, "option --picture needs a value"},
        BadCase{"ownOptionBadValue",
                {"--picture", ""},
                "bad value \"\" for --picture: expected a file"},
        BadCase{"levelZero",
                {"--level", "0"},
                "bad value \"0\" for --level: expected a level number from 1 to 24"},
        BadCase{"levelTooHigh", {"--level", "25"}, "from 1 to 24"},
        BadCase{"levelNotANumber", {"--level", "2x"}, "from 1 to 24"},
        BadCase{"negativeFrames", {"--frames", "-1"}, "expected a frame count"},
        BadCase{"framesNotANumber", {"--frames", "ten"}, "expected a frame count"},
        BadCase{"setWithoutValue", {"--set", "gkdata0"}, "expected KEY=INT"},
        BadCase{"setWithoutKey", {"--set", "=3"}, "expected KEY=INT"},
        BadCase{"setNotAnInteger", {"--set", "a=1.5"}, "expected KEY=INT"},
        BadCase{"setAKeyTheStoreRefuses",
                {"--set", "a b=1"},
                "bad value \"a b=1\" for --set: expected KEY=INT"},
        BadCase{"setAKeyTooLong", {"--set", std::string(65, 'k') + "=1"}, "expected KEY=INT"},
        BadCase{"emptyFolder", {"--resources", ""}, "expected a folder"},
        BadCase{"emptyStore", {"--store", ""}, "expected a file"},
        BadCase{"tapWithoutY", {"--tap", "5:1"}, "expected FRAME:X,Y"},
        BadCase{"tapBeforeTheStart", {"--tap", "-1:1,2"}, "expected FRAME:X,Y"},
        BadCase{"tapFrameNotANumber", {"--tap", "x:1,2"}, "expected FRAME:X,Y"},
        BadCase{"tapNotFinite", {"--down", "1:nan,2"}, "expected FRAME:X,Y"},
        BadCase{"keyNotACode", {"--key", "3:esc"}, "expected FRAME:CODE"}),
    [](const auto& param) { return std::string(param.param.name); });

// Both programs, as a user starts them: the same shared options, each one's own, and the
// other's refused, with the exit statuses scripts rely on.
struct ProgramCase {
    const char* name;
    const char* program;
    // Pasted unquoted into a shell command, so the shell splits it into words. A value with a
    // space needs its own quotes, as in --set 'a b=1'.
    std::string args;
    int status;
    const char* stderrHas;  // "" when it does not matter
    int stdoutLines;        // -1 when it does not matter
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

class LaunchPrograms : public ::testing::TestWithParam<ProgramCase> {
  protected:
    // GoogleTest builds a new fixture for each case, so the output files of one case are never
    // read by another.
    testing_support::TempDir dir;
};

TEST_P(LaunchPrograms, AcceptAndRefuseAsTheySay) {
    const ProgramCase& c = GetParam();
    const std::string out = dir.file("out.txt"), err = dir.file("err.txt");
    // The display variables are removed and SDL is given its dummy audio driver, so the outcome
    // does not depend on the machine's screen or sound. The two output streams go to separate
    // files to be checked apart.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" +
                            std::string(c.program) + "' " + c.args + " >'" + out + "' 2>'" + err +
                            "'";
    // std::system returns a wait status, not the exit code. WIFEXITED must hold before WEXITSTATUS
    // means anything; a shell ended by a signal fails here.
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string errors = readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), c.status) << errors;
    EXPECT_NE(errors.find(c.stderrHas), std::string::npos) << errors;
    // Lines are counted by their newlines: three frames with --trace must give 3, and without it
    // 1. A negative count skips the check.
    if (c.stdoutLines >= 0) {
        const std::string text = readFile(out);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.stdoutLines) << text;
    }
}

// Both macros come from the build and must expand to string literals holding the programs' paths.
constexpr const char* kSim = KIRNO_SIM_PROGRAM;
constexpr const char* kDesktop = KIRNO_PROGRAM;

// Refused options end with status 2, help and normal runs with 0. The desktop program is only
// asked for help or given options it refuses, so no case here needs it to play a frame.
INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchPrograms,
    ::testing::Values(ProgramCase{"simRuns", kSim, "--frames 3 --tap 1:640,144 --set gkdata1=0", 0,
                                  "", 1},
                      ProgramCase{"simTraces", kSim, "--frames 3 --trace", 0, "", 3},
                      ProgramCase{"simRunsOneFrameByDefault", kSim, "--level 1", 0, "", 1},
                      ProgramCase{"simRefusesScreenshot", kSim, "--screenshot x.png", 2,
                                  "kirno-sim: unknown option --screenshot", -1},
                      ProgramCase{"simHelps", kSim, "--help", 0, "", -1},
                      ProgramCase{"simRefusesABadLevel", kSim, "--level 25", 2,
                                  "kirno-sim: bad value \"25\" for --level", -1},
                      ProgramCase{"simRefusesAKeyTheStoreRefuses", kSim, "--set 'a b=1'", 2,
                                  "kirno-sim: bad value \"a b=1\" for --set", -1},
                      ProgramCase{"desktopHelps", kDesktop, "--help", 0, "", -1},
                      ProgramCase{"desktopHelpsShort", kDesktop, "-h", 0, "", -1},
                      ProgramCase{"desktopRefusesTrace", kDesktop, "--trace", 2,
                                  "kirno: unknown option --trace", -1},
                      ProgramCase{"desktopRefusesABadTap", kDesktop, "--tap 1:2", 2,
                                  "kirno: bad value \"1:2\" for --tap", -1}),
    [](const auto& param) { return std::string(param.param.name); });

// A --store that is not a save file is refused before the start and left as it was.
TEST(LaunchStore, TheSimRefusesAFileThatIsNotASaveFile) {
    testing_support::TempDir dir;
    const std::string notes = dir.write("notes.txt", "my notes\n");
    const std::string cmd = "'" + std::string(kSim) + "' --store '" + notes + "' 2>'" +
                            dir.file("err.txt") + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string errors = readFile(dir.file("err.txt"));
    // The message must name the file as it was given; the reason after the colon is left open.
    EXPECT_NE(errors.find("kirno-sim: bad value \"" + notes + "\" for --store: "),
              std::string::npos)
        << errors;
    // This also catches a deleted file, since readFile would then return an empty text. The next
    // check makes sure that no copy with .bad added to its name was left beside it.
    EXPECT_EQ(readFile(notes), "my notes\n");
    EXPECT_FALSE(std::filesystem::exists(notes + ".bad"));
}

}  // namespace
