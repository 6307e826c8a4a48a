/*
 * Turns the shared command line into a LaunchOptions. parse builds a table of options whose apply
 * functions write straight into the caller's struct, appends the program's own options, and lets
 * cli::parse walk the arguments. Each apply checks its value before storing it and returns what it
 * expected when the value is bad; kWording then makes the whole message of that. Values stored
 * before a refusal stay in the struct.
 */
#include "tools/launch_options/launch_options.h"

#include <cmath>
#include <cstdlib>

#include "engine/key_value_store.h"

namespace launch {
namespace {

bool parseFloat(const std::string& s, float& out) {
    // Needed because strtof reads nothing from empty text, which leaves end at the start and also
    // at the end: the test below would take it as 0.
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole text must be used up, so "12px" is refused. isfinite turns away "inf", "nan" and
    // numbers too large for a float, such as "1e99".
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// "F:X,Y" for touches, "F:CODE" for keys.
bool parseInput(const std::string& value, PlannedInput& in) {
    // "95:640,470" splits at index 2 into frame 95 and the rest "640,470", which splits at its
    // comma into x 640 and y 470.
    const size_t colon = value.find(':');
    if (colon == std::string::npos || !cli::parseNumber(value.substr(0, colon), in.frame) ||
        in.frame < 0) {
        return false;
    }
    const std::string rest = value.substr(colon + 1);
    // A key's rest is one whole number, so "10:5,6" is refused for a key.
    if (in.kind == PlannedInput::Kind::Key)
        return cli::parseNumber(rest, in.key);
    const size_t comma = rest.find(',');
    return comma != std::string::npos && parseFloat(rest.substr(0, comma), in.x) &&
           parseFloat(rest.substr(comma + 1), in.y);
}

cli::Option inputOption(const char* name, PlannedInput::Kind kind, LaunchOptions& o) {
    // Holds `o` by reference, so the options must not be used after the LaunchOptions is gone. The
    // input is built in a local and appended only when all of it was read.
    return {{name}, true, [kind, &o](const std::string& v) -> std::string {
                PlannedInput in;
                in.kind = kind;
                if (!parseInput(v, in))
                    return kind == PlannedInput::Kind::Key ? "expected FRAME:CODE"
                                                           : "expected FRAME:X,Y";
                o.inputs.push_back(in);
                return {};
            }};
}

// The shared options, each filling its part of `o`.
std::vector<cli::Option> sharedOptions(LaunchOptions& o) {
    return {
        {{"--resources"},
         true,
         [&o](const std::string& v) -> std::string {
             if (v.empty())
                 return "expected a folder";
             o.resourceDirs.push_back(v);
             return {};
         }},
        {{"--set"},
         true,
         [&o](const std::string& v) -> std::string {
             // Splits at the first '=', so "a=b=3" gives the key "a" and the value "b=3", which is
             // refused as no integer.
             const size_t eq = v.find('=');
             int value = 0;
             if (eq == std::string::npos || !engine::isValidStoreKey(v.substr(0, eq)) ||
                 !cli::parseNumber(v.substr(eq + 1), value))
                 return "expected KEY=INT, with a KEY of 1 to 64 letters, digits, '_', '-' or '.'";
             // A key set twice keeps the later value.
             o.presets[v.substr(0, eq)] = value;
             return {};
         }},
        {{"--locale"},
         true,
         [&o](const std::string& v) -> std::string {
             if (v.empty() || v.size() > 35)
                 return "expected a language such as en or zh-CN";
             o.locales.push_back(v);
             return {};
         }},
        {{"--store"},
         true,
         [&o](const std::string& v) -> std::string {
             if (v.empty())
                 return "expected a file";
             o.storeFile = v;
             return {};
         }},
        {{"--level"},
         true,
         [&o](const std::string& v) -> std::string {
             if (!parseLevelNumber(v, o.level))
                 return kLevelNumberExpected;
             return {};
         }},
        {{"--frames"},
         true,
         [&o](const std::string& v) -> std::string {
             // Read into a local so that a refused value leaves o.frames unset. 0 is accepted and
             // differs from unset.
             long frames = 0;
             if (!cli::parseNumber(v, frames) || frames < 0)
                 return "expected a frame count";
             o.frames = frames;
             return {};
         }},
        inputOption("--tap", PlannedInput::Kind::Tap, o),
        inputOption("--down", PlannedInput::Kind::Down, o),
        inputOption("--up", PlannedInput::Kind::Up, o),
        inputOption("--key", PlannedInput::Kind::Key, o),
    };
}

const cli::Wording kWording = {
    [](const std::string& a) {
        // rfind with position 0 tests only the start of the text: "-x" is an unknown option, "x"
        // an unexpected argument.
        return a.rfind("-", 0) == 0 ? "unknown option " + a : "unexpected argument \"" + a + "\"";
    },
    [](const std::string& a) { return "option " + a + " needs a value"; },
    [](const std::string& a, const std::string& v, const std::string& problem) {
        return "bad value \"" + v + "\" for " + a + ": " + problem;
    },
};

}  // namespace

bool parseLevelNumber(const std::string& text, int& level) {
    int n = 0;
    if (!cli::parseNumber(text, n) || n < 1 || n > kLevelCount)
        return false;
    level = n;
    return true;
}

bool parse(const std::vector<std::string>& args, const std::vector<ProgramOption>& own,
           LaunchOptions& out, std::string& error) {
    // The shared options come first and the first match wins, so a program's own option cannot
    // replace a shared one of the same name.
    std::vector<cli::Option> options = sharedOptions(out);
    options.insert(options.end(), own.begin(), own.end());
    // With no operand reader, an argument that names no option is refused as unknown.
    return cli::parse(args, options, nullptr, kWording, error);
}

std::string usageLines() {
    return "  --resources DIR     look for pictures, sounds and levels in DIR first (repeatable)\n"
           "  --set KEY=INT       put a saved value into the store before the start (repeatable)\n"
           "  --store FILE        keep the saved values in FILE instead of the user's save file\n"
           "  --locale LANG       take LANG (en, zh-CN, ...) for the system's preferred language\n"
           "                      (repeatable, most preferred first)\n"
           "  --level N           start level N (1 to 24) right away\n"
           "  --frames N          stop after N frames (60 a second)\n"
           "  --tap F:X,Y         touch and release design point X,Y just before frame F\n"
           "                      (0 is the first frame); also --down, --up F:X,Y\n"
           "  --key F:CODE        press and release a key just before frame F\n";
}

}  // namespace launch
