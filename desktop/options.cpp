#include "desktop/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace desktop {
namespace {

constexpr int kLevelCount = 24;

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

}  // namespace

std::string usage() {
    return "usage: kirno [options]\n"
           "  --resources DIR     look for pictures, sounds and levels in DIR first (repeatable)\n"
           "  --set KEY=INT       put a saved value into the store before the start (repeatable)\n"
           "  --store FILE        keep the saved values in FILE instead of the user's save file\n"
           "  --level N           start level N (1 to 24) right away\n"
           "  --frames N          stop after N frames (60 a second)\n"
           "  --tap F:X,Y         touch and release design point X,Y just before frame F\n"
           "                      (0 is the first frame); also --down, --up F:X,Y\n"
           "  --key F:CODE        press and release a key just before frame F\n"
           "  --screenshot FILE   no window: run the frames (1 unless --frames says), then\n"
           "                      write the picture to FILE (PNG); saves stay in memory\n"
           "                      unless --store is given\n"
           "  --help              show this text\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    static const char* const kWithValue[] = {"--resources", "--set",       "--store", "--level",
                                             "--frames",    "--tap",       "--down",  "--up",
                                             "--key",       "--screenshot"};
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (std::find(std::begin(kWithValue), std::end(kWithValue), a) == std::end(kWithValue)) {
            error =
                a.rfind("-", 0) == 0 ? "unknown option " + a : "unexpected argument \"" + a + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        auto bad = [&](const char* what) {
            error = "bad value \"" + v + "\" for " + a + ": " + what;
            return std::nullopt;
        };
        if (a == "--resources") {
            if (v.empty())
                return bad("expected a folder");
            o.resourceDirs.push_back(v);
        } else if (a == "--set") {
            const size_t eq = v.find('=');
            int value = 0;
            if (eq == std::string::npos || eq == 0 || !parseNumber(v.substr(eq + 1), value)) {
                return bad("expected KEY=INT");
            }
            o.presets[v.substr(0, eq)] = value;
        } else if (a == "--store") {
            if (v.empty())
                return bad("expected a file");
            o.storeFile = v;
        } else if (a == "--level") {
            if (!parseNumber(v, o.level) || o.level < 1 || o.level > kLevelCount) {
                return bad("expected a level number from 1 to 24");
            }
        } else if (a == "--frames") {
            long frames = 0;
            if (!parseNumber(v, frames) || frames < 0)
                return bad("expected a frame count");
            o.frames = frames;
        } else if (a == "--screenshot") {
            if (v.empty())
                return bad("expected a file");
            o.screenshot = v;
        } else {
            PlannedInput in;
            in.kind = a == "--tap"    ? PlannedInput::Kind::Tap
                      : a == "--down" ? PlannedInput::Kind::Down
                      : a == "--up"   ? PlannedInput::Kind::Up
                                      : PlannedInput::Kind::Key;
            if (!parseInput(v, in)) {
                return bad(in.kind == PlannedInput::Kind::Key ? "expected FRAME:CODE"
                                                              : "expected FRAME:X,Y");
            }
            o.inputs.push_back(in);
        }
    }
    return o;
}

}  // namespace desktop
