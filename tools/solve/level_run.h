// One level played again and again through the real engine and play field, headless and
// without drawing: the stepping the solver and the benchmark share.
//
// Each run is a whole game of its own (engine, state, play field), so runs can live beside
// other games in one process: on threads of their own (each run used by one thread at a
// time), or on one thread between another game's frames, in slices of a few Step() calls
// (a level editor in the browser). A run never changes which game the calling thread works
// for (see app/app_delegate.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/sim/sim.h"

class GameLayer;

namespace engine {
class Engine;
}

namespace solve {

enum class Outcome { Running, Won, Lost };

class LevelRun {
  public:
    // Launches a game of its own with the sound off and opens level `number` (1 to 24). The
    // folders are searched before the built-in resources.
    LevelRun(int number, const std::vector<std::string>& resourceDirs);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // The level from its first frame again, on a new play field. The level's files are read
    // once, when the run is made: a run plays the level as it was then.
    void Restart();
    // A touch at a design point, delivered at the start of the next frame.
    void Tap(float x, float y);
    // Runs one frame of the engine: input, scene switch, scheduled updates, actions.
    void Step();

    int level() const { return number_; }
    // Frames run since the level (re)started.
    int frame() const { return frame_; }
    Outcome outcome() const;
    // Stars the level is worth at this frame; on a win, the stars it was won with.
    int stars() const;
    // Frames the level allows.
    int totalTime() const;
    // The run's engine. Step() and Restart() bind it themselves; other code that works on
    // the run's game between its frames binds it with an engine::Engine::Scope.
    engine::Engine& gameEngine() const;
    // False when the level's files could not be read: the game then opens no play field.
    bool opened() const { return field_ != nullptr; }
    // The running play field; only when opened().
    GameLayer& field() const { return *field_; }

  private:
    int number_;
    int frame_ = 0;
    std::unique_ptr<sim::Session> session_;
    GameLayer* field_ = nullptr;  // owned by the running scene
};

// The last frame index (counted from 0) in which a win still earns `stars`: the level is run
// untouched until the countdown takes that star away. -1 when the level ends before that.
int LastFrameWithStars(LevelRun& run, int stars);

}  // namespace solve
