// Checks level files: that they parse as the game reads them, name known pieces and tiles,
// and build a level that fits the screen, with every piece standing on a platform, doors in
// the pair 0 and 1, and nothing overlapping at the start.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sim {
class Session;
}

namespace lint {

// The top of the screen is the time bar's and the pause button's: pieces and tiles stay below.
constexpr float kHudBottom = 600;
// A piece entry with this member set to "1" is meant to start in the air.
constexpr const char* kAirborneKey = "airborne";

struct Problem {
    std::string file;  // as found through the resource folders
    int entry = -1;    // position in the file's array, counted from 0; -1 for the whole file
    std::string message;
};

// "resources/guanka5.json: entry 3: ..." or "resources/guanka5.json: ...".
std::string Describe(const Problem& problem);

struct Options {
    std::vector<int> levels;                // level numbers; all 24 when empty
    std::vector<std::string> resourceDirs;  // searched before the built-in resources
    bool help = false;                      // --help: show the usage text, check nothing
};

// Parses the command line (without the program name). Without --resources the level files of
// the source tree the tool was built from come first. On failure returns nothing and sets
// `error` to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

// Checks the levels, building each one on a headless play field of a game of its own, so
// checks may run on several threads at once; the calling thread works for the same game
// afterwards as before.
std::vector<Problem> CheckLevels(const Options& options);

// A headless game kept for checking levels one after another (a level editor's checks): it
// launches once, so each check only reads and builds its level. One thread uses it at a time,
// not always the same one; the calling thread works for the same game afterwards as before.
class Linter {
  public:
    // Level files are looked for in `resourceDirs`, then among the built-in resources.
    explicit Linter(const std::vector<std::string>& resourceDirs = {});
    ~Linter();
    Linter(const Linter&) = delete;
    Linter& operator=(const Linter&) = delete;

    // The levels as CheckLevels checks them (all 24 when `levels` is empty).
    std::vector<Problem> Check(const std::vector<int>& levels);
    // Level `number` from the text of its two files, held in memory and found before any
    // file of the same name; the problems name them "<in memory>/guankaN.json" and so on.
    std::vector<Problem> CheckText(int number, const std::string& pieces, const std::string& tiles);

  private:
    class Held;
    std::unique_ptr<Held> held_;  // first: the game reads through it until the game is gone
    std::unique_ptr<sim::Session> session_;
};

// Runs the tool: prints every problem, or a line saying there are none; returns 1 when there
// is any problem, 0 otherwise.
int Run(const Options& options, std::ostream& out);

}  // namespace lint
