// The desktop program's command line: the headless driver's options plus --screenshot.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Input given on the command line, delivered just before frame `frame` runs (0 is the first).
struct PlannedInput {
    enum class Kind { Tap, Down, Up, Key };
    Kind kind = Kind::Tap;
    long frame = 0;
    float x = 0, y = 0;  // design points
    int key = 0;
};

struct Options {
    std::vector<std::string> resourceDirs;  // searched before the built-in resources
    std::map<std::string, int> presets;     // put into the store before launch
    std::string storeFile;                  // the save file instead of the user's one
    int level = 0;                          // 0: start on the title screen
    std::optional<long> frames;             // run this many frames, then stop
    std::vector<PlannedInput> inputs;
    std::string screenshot;  // draw without a window and write this PNG at the end
    bool help = false;
};

// Parses the arguments after the program name. On failure returns nothing and sets `error`
// to a one-line message for the user.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The usage text, ending in a newline.
std::string usage();

}  // namespace desktop
