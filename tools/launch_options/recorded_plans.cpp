/*
 * Turns recorded tap plans into planned inputs by way of the ordinary launch option parser, so a
 * plan is written just as it would be on a command line. readRecordedPlans takes the level number
 * off each line and hands the rest to parseTaps, which rejects whatever is not a tap.
 */
#include "tools/launch_options/recorded_plans.h"

#include <algorithm>
#include <sstream>

namespace launch {

bool parseTaps(const std::string& text, std::vector<PlannedInput>& taps, std::string& error) {
    std::istringstream words(text);
    std::vector<std::string> args;
    for (std::string w; words >> w;) {
        args.push_back(w);
    }
    LaunchOptions o;
    if (!parse(args, {}, o, error)) {
        return false;
    }
    const bool onlyTaps = std::all_of(o.inputs.begin(), o.inputs.end(), [](const PlannedInput& in) {
        return in.kind == PlannedInput::Kind::Tap;
    });
    // The parser accepts other launch options too, so their fields must still hold their defaults
    // here.
    if (!onlyTaps || !o.resourceDirs.empty() || o.level != 0 || o.frames || !o.presets.empty() ||
        !o.storeFile.empty()) {
        error = "a plan holds only --tap options";
        return false;
    }
    taps = std::move(o.inputs);
    return true;
}

bool readRecordedPlans(const std::string& text, std::map<int, std::vector<PlannedInput>>& plans,
                       std::string& error) {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        std::istringstream words(line);
        int level = 0;
        std::string rest;
        if (!(words >> level) || level < 1 || level > kLevelCount) {
            error = "line " + std::to_string(number) + ": expected a level number from 1 to 24";
            return false;
        }
        std::getline(words, rest);
        std::vector<PlannedInput> taps;
        if (!parseTaps(rest, taps, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
        // A level listed twice keeps its later plan. On a bad line the plans read before it stay
        // in the map.
        plans[level] = std::move(taps);
    }
    return true;
}

}  // namespace launch
