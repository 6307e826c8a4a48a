#include "tools/launch_options/launch_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/key_value_store.h"

namespace launch {
namespace {

constexpr const char* kShared[] = {"--resources", "--set",  "--store", "--level", "--frames",
                                   "--tap",       "--down", "--up",    "--key"};

template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

bool parseFloat(const std::string& s, float& out) {
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// "F:X,Y" for touches, "F:CODE" for keys.
bool parseInput(const std::string& value, PlannedInput& in) {
    const size_t colon = value.find(':');
    if (colon == std::string::npos || !parseNumber(value.substr(0, colon), in.frame) ||
        in.frame < 0) {
        return false;
    }
    const std::string rest = value.substr(colon + 1);
    if (in.kind == PlannedInput::Kind::Key)
        return parseNumber(rest, in.key);
    const size_t comma = rest.find(',');
    return comma != std::string::npos && parseFloat(rest.substr(0, comma), in.x) &&
           parseFloat(rest.substr(comma + 1), in.y);
}

// What is wrong with the value of a shared option, or "" when it is good.
std::string applyShared(const std::string& name, const std::string& v, LaunchOptions& o) {
    if (name == "--resources") {
        if (v.empty())
            return "expected a folder";
        o.resourceDirs.push_back(v);
    } else if (name == "--set") {
        const size_t eq = v.find('=');
        int value = 0;
        if (eq == std::string::npos || !engine::isValidStoreKey(v.substr(0, eq)) ||
            !parseNumber(v.substr(eq + 1), value))
            return "expected KEY=INT, with a KEY of 1 to 64 letters, digits, '_', '-' or '.'";
        o.presets[v.substr(0, eq)] = value;
    } else if (name == "--store") {
        if (v.empty())
            return "expected a file";
        o.storeFile = v;
    } else if (name == "--level") {
        if (!parseNumber(v, o.level) || o.level < 1 || o.level > kLevelCount)
            return "expected a level number from 1 to " + std::to_string(kLevelCount);
    } else if (name == "--frames") {
        long frames = 0;
        if (!parseNumber(v, frames) || frames < 0)
            return "expected a frame count";
        o.frames = frames;
    } else {
        PlannedInput in;
        in.kind = name == "--tap"    ? PlannedInput::Kind::Tap
                  : name == "--down" ? PlannedInput::Kind::Down
                  : name == "--up"   ? PlannedInput::Kind::Up
                                     : PlannedInput::Kind::Key;
        if (!parseInput(v, in))
            return in.kind == PlannedInput::Kind::Key ? "expected FRAME:CODE"
                                                      : "expected FRAME:X,Y";
        o.inputs.push_back(in);
    }
    return {};
}

}  // namespace

bool parse(const std::vector<std::string>& args, const std::vector<ProgramOption>& own,
           LaunchOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const ProgramOption* extra = nullptr;
        for (const ProgramOption& p : own) {
            if (std::find(p.names.begin(), p.names.end(), a) != p.names.end())
                extra = &p;
        }
        const bool shared =
            std::find(std::begin(kShared), std::end(kShared), a) != std::end(kShared);
        if (!shared && !extra) {
            error =
                a.rfind("-", 0) == 0 ? "unknown option " + a : "unexpected argument \"" + a + "\"";
            return false;
        }
        std::string value;
        if (shared || extra->takesValue) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            value = args[++i];
        }
        const std::string problem = shared ? applyShared(a, value, out) : extra->apply(value);
        if (!problem.empty()) {
            error = "bad value \"" + value + "\" for " + a + ": " + problem;
            return false;
        }
    }
    return true;
}

std::string usageLines() {
    return "  --resources DIR     look for pictures, sounds and levels in DIR first (repeatable)\n"
           "  --set KEY=INT       put a saved value into the store before the start (repeatable)\n"
           "  --store FILE        keep the saved values in FILE instead of the user's save file\n"
           "  --level N           start level N (1 to 24) right away\n"
           "  --frames N          stop after N frames (60 a second)\n"
           "  --tap F:X,Y         touch and release design point X,Y just before frame F\n"
           "                      (0 is the first frame); also --down, --up F:X,Y\n"
           "  --key F:CODE        press and release a key just before frame F\n";
}

}  // namespace launch
