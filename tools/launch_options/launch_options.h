// The command line kirno and kirno-sim share: where the game's files are, what is saved, where
// it starts, how long it runs and the input it gets. Each program adds options of its own.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/launch_options/command_line.h"

namespace launch {

// The highest level number --level accepts.
constexpr int kLevelCount = 24;

// Input given on the command line, delivered just before frame `frame` runs (0 is the first).
struct PlannedInput {
    enum class Kind { Tap, Down, Up, Key };
    Kind kind = Kind::Tap;
    long frame = 0;
    float x = 0, y = 0;  // design points, origin bottom left
    int key = 0;         // engine key code
};

struct LaunchOptions {
    std::vector<std::string> resourceDirs;  // searched in this order before the built-in ones
    std::map<std::string, int> presets;     // put into the store before the launch, in key order
    std::string storeFile;                  // the save file instead of the program's default
    int level = 0;                          // 0: start on the title screen
    std::optional<long> frames;             // unset: the program's own default
    std::vector<PlannedInput> inputs;       // in the order given
    // Taken for the system's preferred languages, most preferred first; empty: the system's.
    std::vector<std::string> locales;
};

// An option only one program has; its apply returns "" for a good value, otherwise what was
// expected instead ("expected a file").
using ProgramOption = cli::Option;

// Reads a level number as --level takes it, a whole number from 1 to kLevelCount, into `level`;
// false (and `level` untouched) for anything else.
bool parseLevelNumber(const std::string& text, int& level);

// What an option that takes a level number says of any other value.
inline constexpr const char* kLevelNumberExpected = "expected a level number from 1 to 24";
static_assert(kLevelCount == 24, "kLevelNumberExpected names the highest level");

// Parses the arguments after the program name: the shared options into `out`, the program's
// own through their `apply`. Anything else is refused. On failure returns false and sets
// `error` to a one-line message for the user; `out` is then partly filled.
bool parse(const std::vector<std::string>& args, const std::vector<ProgramOption>& own,
           LaunchOptions& out, std::string& error);

// The shared options' lines of a usage text, each ending in a newline.
std::string usageLines();

}  // namespace launch
