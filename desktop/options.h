// The desktop program's command line: the shared launch options plus --screenshot and --help.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/launch_options/launch_options.h"

namespace desktop {

using launch::PlannedInput;

struct Options : launch::LaunchOptions {
    std::string screenshot;  // draw without a window and write this PNG at the end
    bool help = false;
};

// Parses the arguments after the program name. On failure returns nothing and sets `error`
// to a one-line message for the user.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The usage text, ending in a newline.
std::string usage();

}  // namespace desktop
