// The file of recorded plans (tests/levels/plans.txt): per line a level number and the --tap
// options that win it, as kirno-sim and kirno take them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/launch_options/launch_options.h"

namespace launch {

// Reads "--tap 0:200,270 --tap 95:640,470" into `taps`. False, with `error` set, when the
// text holds anything but --tap options.
bool parseTaps(const std::string& text, std::vector<PlannedInput>& taps, std::string& error);

// Reads a whole file: empty lines and lines starting with '#' are skipped. False, with
// `error` naming the line, on a bad line.
bool readRecordedPlans(const std::string& text, std::map<int, std::vector<PlannedInput>>& plans,
                       std::string& error);

}  // namespace launch
