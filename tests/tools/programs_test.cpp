// What every program prints where: its usage on standard output when asked with --help, the
// game's log on standard error, and on standard output only what it is asked to print.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/pictures.h"

namespace {

std::string readFile(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

struct Output {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program as a user would, with no display and no sound device.
Output run(const std::string& program, const std::string& args) {
    testing_support::TempDir dir;
    const std::string out = dir.file("out.txt"), err = dir.file("err.txt");
    const std::string cmd = "cd '" + dir.path() +
                            "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" +
                            program + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    Output o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = readFile(out);
    o.err = readFile(err);
    return o;
}

struct Program {
    const char* name;
    const char* path;
};

void PrintTo(const Program& p, std::ostream* os) {
    *os << p.name;
}

class ProgramHelp : public ::testing::TestWithParam<Program> {};

// --help prints the usage, naming the program and --help among its options, on standard output
// and exits with status 0, doing nothing else.
TEST_P(ProgramHelp, PrintsItsUsageOnStandardOutput) {
    const Program& p = GetParam();
    const Output o = run(p.path, "--help");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.rfind(std::string("usage: ") + p.name, 0), 0u) << o.out;
    EXPECT_NE(o.out.find("--help"), std::string::npos) << o.out;
    EXPECT_EQ(o.err, "");
}

const Program kPrograms[] = {
    {"kirno", KIRNO_PROGRAM},
    {"kirno-sim", KIRNO_SIM_PROGRAM},
    {"kirno-lint", KIRNO_LINT_PROGRAM},
    {"kirno-solve", KIRNO_SOLVE_PROGRAM},
    {"kirno-assetgen", KIRNO_ASSETGEN_PROGRAM},
    {"kirno_bare_frame", KIRNO_BARE_FRAME_PROGRAM},
    {"kirno_desktop_bench", KIRNO_DESKTOP_BENCH_PROGRAM},
    {"kirno_editor_bench", KIRNO_EDITOR_BENCH_PROGRAM},
#ifdef KIRNO_SOAK_PROGRAM
    {"kirno-soak", KIRNO_SOAK_PROGRAM},
#endif
};

INSTANTIATE_TEST_SUITE_P(Programs, ProgramHelp, ::testing::ValuesIn(kPrograms),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             for (char& c : name) {
                                 if (c == '-')
                                     c = '_';
                             }
                             return name;
                         });

// The desktop program's log lines go to standard error and nowhere else: winning level 1 by its
// plan logs the win ("yingle"), and standard output stays empty; a level file the game refuses
// logs "====" there too.
TEST(ProgramOutput, TheDesktopProgramLogsOnStandardErrorOnly) {
    const Output win =
        run(KIRNO_PROGRAM, "--level 1 --frames 400 --tap 0:240,230 --screenshot win.png");
    EXPECT_EQ(win.status, 0) << win.err;
    EXPECT_EQ(win.out, "");
    EXPECT_NE(win.err.find("yingle\n"), std::string::npos) << win.err;

    testing_support::TempDir levels;
    levels.write("guanka5.json", "[{\"type\": \"0\"");
    const Output refused = run(KIRNO_PROGRAM, "--resources '" + levels.path() +
                                                  "' --level 5 --frames 2 --screenshot x.png");
    EXPECT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("====\n"), std::string::npos) << refused.err;
}

// kirno-sim prints its JSON lines and nothing else on standard output: the game's log lines
// travel inside them, in "log".
TEST(ProgramOutput, TheSimPrintsOnlyItsJsonLines) {
    const Output o = run(KIRNO_SIM_PROGRAM, "--level 1 --frames 400 --tap 0:240,230 --trace");
    EXPECT_EQ(o.status, 0) << o.err;
    std::istringstream lines(o.out);
    int count = 0;
    bool won = false;
    for (std::string line; std::getline(lines, line); ++count) {
        ASSERT_TRUE(line.starts_with("{\"frame\": ") && line.ends_with("}")) << line;
        won = won || line.find("\"yingle\"") != std::string::npos;
    }
    EXPECT_EQ(count, 400);
    EXPECT_TRUE(won) << "the win's log line is in the JSON";
}

}  // namespace
