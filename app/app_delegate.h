// The application delegate: sets up the view and the game state, then shows the title.
#pragma once

#include <memory>

#include "engine/application.h"

class AppDelegate : public engine::Application {
  public:
    void initContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    // The frame loop stops in the background and starts again in the foreground; nothing
    // is saved then.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The native entry: logs the start and makes the delegate. Called once per process.
std::unique_ptr<AppDelegate> NativeEntry();

// Starts level `number` (1 to 24) as the level select does, right after launch, so that the
// play field is the running screen when the first frame starts; false for other numbers.
bool StartLevel(int number);

// Forgets the game's singletons so that a new engine in the same process starts afresh.
void ResetGameSingletons();
