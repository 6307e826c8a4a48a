// The application delegate: the composition root of one game. It sets up the view and the
// game state, then shows the title.
//
// The running game. One process may run several games, each launched by its own delegate on
// its own engine (two in a test side by side, one per job of the solver, the level editor's
// and its solver run). The game's front doors, DanLi::GetDanLi(), SceneManager::GetInteren()
// and LayerManager::GetInsten(), and the engine's free accessors (engine::director() and the
// rest) serve the running game of the calling thread: the game whose engine the thread works
// for (engine::Engine::current()). That is the engine stepping a frame on the thread (inside
// Director::stepFrame, so every handler, update and action of the frame), launching on it
// (inside Engine::launch), or bound there by an engine::Engine::Scope; outside those, the
// engine made last on the thread, which must then also go on that thread. A game is used by
// one thread at a time. Code that works for one game between frames of another on the same
// thread binds its engine with a Scope; code that makes a game of its own there keeps the
// thread's game with Scope(engine::Engine::current()), as the solver's LevelRun (which may
// therefore be made on one thread and stepped and destroyed on another) and the level check
// do.
#pragma once

#include <memory>

#include "engine/application.h"
#include "engine/ref.h"

class DanLi;
class LayerManager;
class SceneManager;

class AppDelegate : public engine::Application {
  public:
    AppDelegate();
    ~AppDelegate() override;

    void initContextAttributes() override;
    // Makes the game's state, router and dialog factory for the engine that launched it.
    bool applicationDidFinishLaunching() override;
    // The frame loop stops in the background and starts again in the foreground; nothing
    // is saved then.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The game's objects; null before the launch. They are shared with the engine, so the
    // front doors find them, and live until both the delegate and the engine are gone.
    DanLi* state() const { return state_.get(); }
    SceneManager* router() const { return router_.get(); }
    LayerManager* dialogs() const { return dialogs_.get(); }

    // Starts level `number` (1 to 24) as the level select does, right after launch, so that
    // the play field is the running screen when the first frame starts; false for other
    // numbers or before the launch.
    bool StartLevel(int number);
    // As StartLevel, but when `number` is the level last started its entries are kept as its
    // files gave them then, not read again: the same level played many times over.
    bool RestartLevel(int number);

  private:
    std::shared_ptr<DanLi> state_;
    engine::Ref<SceneManager> router_;
    engine::Ref<LayerManager> dialogs_;
};

// The native entry: logs the start and makes the delegate. Called once per game.
std::unique_ptr<AppDelegate> NativeEntry();

// AppDelegate::StartLevel for the running game of this thread.
bool StartLevel(int number);

// As StartLevel, with the level played by itself from its solution in DanLi::solutions and
// marked as a demo; false when the game was given no solution of level `number`.
bool StartDemo(int number);
