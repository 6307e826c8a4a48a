#include "app/app_delegate.h"

#include "app/screen_kinds.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"
#include "state/scene_manager.h"
#include "ui/demo_player.h"

namespace {
constexpr engine::Size kDesignSize{1280, 720};
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr int kLevelCount = 24;

// The play field of the prepared level as the running screen. Called between frames (right
// after launch, or between a run's plays): the play field runs from the next frame on.
void OpenPlayField() {
    engine::director().replaceScene(SceneManager::GetInteren()->ChangedScene(2));
    engine::director().applyPendingScene();
}

}  // namespace

std::unique_ptr<AppDelegate> NativeEntry() {
    engine::log("KIRNO native entry");
    return std::make_unique<AppDelegate>();
}

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

void AppDelegate::initContextAttributes() {
    engine()->director.setContextAttributes({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Engine& e = *engine();
    engine::Director& director = e.director;
    if (!director.view())
        director.setView(engine::View::create("KIRNO"));
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.view()->setDesignResolution(kDesignSize, engine::ResolutionFit::Stretch);

    state_ = DanLi::Of(e);
    state_->GetUserData();
    state_->GetShengYin();
    router_ = SceneManager::Of(e);
    dialogs_ = LayerManager::Of(e);

    // The router and the dialog factory sit below the screens and dialogs they build.
    router_->makeScreen = MakeScreen;
    dialogs_->makeDialog = MakeDialog;
    director.runWithScene(router_->ChangedScene(0));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine()->director.stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine()->director.startAnimation();
}

bool AppDelegate::StartLevel(int number) {
    if (!engine())
        return false;
    const engine::Engine::Scope bound(engine());
    return ::StartLevel(number);
}

bool AppDelegate::RestartLevel(int number) {
    if (!engine())
        return false;
    const engine::Engine::Scope bound(engine());
    // A play may have left the level (the pause menu leads to the level select).
    if (state_->currGK != number - 1)
        return ::StartLevel(number);
    state_->ResetCurrGK();
    OpenPlayField();
    return true;
}

bool StartLevel(int number) {
    if (number < 1 || number > kLevelCount)
        return false;
    DanLi* state = DanLi::GetDanLi();
    state->currGK = number - 1;
    state->GetCurrGKData();
    OpenPlayField();
    return true;
}

bool StartDemo(int number) {
    if (number < 1 || number > kLevelCount)
        return false;
    DanLi* state = DanLi::GetDanLi();
    const auto plan = state->solutions.find(number);
    if (plan == state->solutions.end())
        return false;
    state->currGK = number - 1;
    state->GetCurrGKData();
    auto scene = SceneManager::GetInteren()->ChangedScene(2);
    if (state->levelReadable)
        DemoPlayer::Attach(*scene, plan->second);
    engine::director().replaceScene(scene);
    engine::director().applyPendingScene();
    return true;
}
