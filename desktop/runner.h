// Runs the game on the desktop: a window at 60 frames per second, or one picture without a
// window when a screenshot is asked for.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "desktop/options.h"

namespace engine {
class Application;
}

namespace desktop {

// Starts level `number` (1 to 24) right after the launch, for --demo as a demo that plays the
// level's recorded plan by itself; false when it cannot.
using LevelStarter = std::function<bool(int number)>;

// Opens the level editor right after the launch; false, with the reason in `why`, when it
// cannot.
using EditorOpener = std::function<bool(std::string& why)>;

// Gives the game the recorded plans found among the resources, by level number.
using PlansGiver = std::function<void(const std::map<int, std::vector<PlannedInput>>& plans)>;

// The folders searched after any --resources folder: "resources" beside the program, the
// installed share folder, or else the build's resource folder.
std::vector<std::string> builtInResourceDirs();

// Runs the application with the options and returns the process's exit status: 0 when it
// ran, 1 when it could not start or a picture run was stopped by a signal before its picture
// (the reason on stderr). SIGTERM and SIGINT end every mode at the next frame.
// With `openEditor` the editor is the first screen. With `givePlans` the game is given the
// recorded plans, when the resources hold a readable plans file, right after the launch.
int run(const Options& options, engine::Application& app, const LevelStarter& startLevel,
        const EditorOpener& openEditor = {}, const PlansGiver& givePlans = {});

}  // namespace desktop
