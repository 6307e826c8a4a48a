#include "tools/solve/level_run.h"

#include "app/app_delegate.h"
#include "engine/engine.h"
#include "field/game_layer.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"
#include "state/scene_manager.h"
#include "ui/game_win_layer.h"

namespace solve {
namespace {

// The sound setting's key and its value for off: nothing is played or recorded.
constexpr const char* kSoundKey = "shengyin";
constexpr int kSoundOff = 1;

sim::Options SessionOptions(int number, const std::vector<std::string>& resourceDirs) {
    sim::Options o;
    o.resourceDirs = resourceDirs;
    o.presets[kSoundKey] = kSoundOff;
    o.level = number;
    return o;
}

// Keeps the game the thread works for while a run's game is made: a new engine would
// otherwise become the thread's.
std::unique_ptr<sim::Session> NewSession(int number, const std::vector<std::string>& dirs) {
    const engine::Engine::Scope keep(engine::Engine::current());
    return std::make_unique<sim::Session>(SessionOptions(number, dirs));
}

}  // namespace

LevelRun::LevelRun(int number, const std::vector<std::string>& resourceDirs)
    : number_(number), session_(NewSession(number, resourceDirs)) {
    field_ = dynamic_cast<GameLayer*>(session_->App().router()->currScene);
}

// The run's engine, going, leaves the thread's binding as it was (or none, if that was its own).
LevelRun::~LevelRun() = default;

engine::Engine& LevelRun::gameEngine() const {
    return session_->Backend().engine();
}

void LevelRun::Restart() {
    session_->App().RestartLevel(number_);
    field_ = dynamic_cast<GameLayer*>(session_->App().router()->currScene);
    frame_ = 0;
    // Log lines would pile up over thousands of plays.
    session_->Backend().takeLog();
}

void LevelRun::Tap(float x, float y) {
    session_->Backend().tap(x, y);
}

void LevelRun::Step() {
    session_->Backend().engine().director.stepFrame();
    ++frame_;
}

Outcome LevelRun::outcome() const {
    const DanLi* state = session_->App().state();
    if (!state->isPause) {
        return Outcome::Running;
    }
    if (state->gameResult != 0) {
        return Outcome::Lost;
    }
    // Paused without a result: a win, unless the pause button was pressed.
    return dynamic_cast<GameWinLayer*>(session_->App().dialogs()->currLayer) ? Outcome::Won
                                                                             : Outcome::Running;
}

int LevelRun::stars() const {
    return session_->App().state()->starCount;
}

int LevelRun::totalTime() const {
    return session_->App().state()->totalTime;
}

int LastFrameWithStars(LevelRun& run, int stars) {
    run.Restart();
    while (run.outcome() == Outcome::Running) {
        run.Step();
        if (run.stars() < stars) {
            return run.frame() - 2;
        }
    }
    return -1;
}

}  // namespace solve
