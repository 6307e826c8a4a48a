// The desktop program's command line: the shared launch options plus the window's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/launch_options/launch_options.h"

namespace desktop {

using launch::PlannedInput;

struct Options : launch::LaunchOptions {
    // Opens the editor (on whatever the --edit options say).
    bool edit() const { return editLevel > 0 || !editFile.empty() || editEmpty; }
    std::string screenshot;  // draw without a window and write this PNG at the end
    int demo = 0;            // play this level's recorded plan (0: none)
    bool letterbox = false;  // bars around the unstretched design area instead of stretching
    // Open the level editor on this level number, on a level file, or on an empty field
    int editLevel = 0;
    std::string editFile;
    bool editEmpty = false;
    // Play the level of this share link (its code, or a page address holding #play=CODE)
    std::string playLink;
    bool help = false;
};

// Parses the arguments after the program name. On failure returns nothing and sets `error`
// to a one-line message for the user.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The file of recorded plans that --demo reads, looked up among the resources.
constexpr const char* kPlansFile = "plans.txt";

// The usage text, ending in a newline.
std::string usage();

}  // namespace desktop
