#include "app/app_delegate.h"

#include "app/screen_kinds.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"
#include "state/scene_manager.h"

namespace {
constexpr engine::Size kDesignSize{1280, 720};
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr int kLevelCount = 24;
}  // namespace

std::unique_ptr<AppDelegate> NativeEntry() {
    engine::log("KIRNO native entry");
    return std::make_unique<AppDelegate>();
}

void AppDelegate::initContextAttributes() {
    engine::View::setContextAttributes({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::director();
    if (!director.view())
        director.setView(engine::View::create("KIRNO"));
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.view()->setDesignResolution(kDesignSize, engine::ResolutionFit::Stretch);

    DanLi* state = DanLi::GetDanLi();
    state->GetUserData();
    state->GetShengYin();

    // The router and the dialog factory sit below the screens and dialogs they build.
    SceneManager::GetInteren()->makeScreen = MakeScreen;
    LayerManager::GetInsten()->makeDialog = MakeDialog;
    director.runWithScene(SceneManager::GetInteren()->ChangedScene(0));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::director().startAnimation();
}

bool StartLevel(int number) {
    if (number < 1 || number > kLevelCount)
        return false;
    DanLi* state = DanLi::GetDanLi();
    state->currGK = number - 1;
    state->GetCurrGKData();
    engine::director().replaceScene(SceneManager::GetInteren()->ChangedScene(2));
    // Called right after launch, between frames: the play field runs from the first frame.
    engine::director().applyPendingScene();
    return true;
}

void ResetGameSingletons() {
    SceneManager::Reset();
    LayerManager::Reset();
    DanLi::Reset();
}
