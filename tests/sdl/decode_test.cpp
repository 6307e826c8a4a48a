// Recorded plans played through the SDL backend: the pictures of play are all
// decoded while the play field is built, none while the level is played.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/posix/posix_files.h"
#include "engine/sdl/sdl_backend.h"
#include "state/layer_manager.h"
#include "tools/solve/solver.h"

namespace {

std::map<int, solve::Plan> recordedPlans() {
    std::string text, error;
    std::map<int, solve::Plan> plans;
    EXPECT_TRUE(engine::readWholeFile(KIRNO_PLANS_FILE, text));
    EXPECT_TRUE(solve::ReadRecordedPlans(text, plans, error)) << error;
    return plans;
}

// Whether a dialog is open over the running screen.
bool dialogOpen() {
    return LayerManager::GetInsten()->currLayer != nullptr;
}

TEST(Decoding, NoPictureIsDecodedDuringPlay) {
    const std::map<int, solve::Plan> plans = recordedPlans();
    // Between them these plans show every piece, door, the hand, bullets, tongues, blasts and
    // cracked crates.
    for (int level : {1, 3, 5, 6, 7, 9, 10, 17, 24}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(plans.count(level), 1u);
        const solve::Plan& plan = plans.at(level);
        {
            const auto app = NativeEntry();
            engine::SdlOptions options;
            options.resourceDirs = {KIRNO_LEVELS_DIR, KIRNO_BUILD_RESOURCES};
            options.windowless = true;
            options.windowSize = {320, 180};  // small: the pixels are not what is looked at
            options.audio = false;
            engine::SdlBackend backend(options);
            ASSERT_TRUE(backend.ok() && backend.launch(*app)) << backend.error();
            ASSERT_TRUE(StartLevel(level));
            size_t next = 0;
            backend.beforeFrame = [&](long frame) {
                for (; next < plan.size() && plan[next].frame == frame; ++next) {
                    const engine::Vec2 p{plan[next].x, plan[next].y};
                    backend.engine().events.queueTouch(engine::TouchPhase::Began, 0, p);
                    backend.engine().events.queueTouch(engine::TouchPhase::Ended, 0, p);
                }
            };
            // Up to the win, when the result dialog is built: its pictures decode then.
            long inPlay = 0;
            while (backend.engine().director.frameCount() < 3000) {
                const long decodes = backend.renderer()->decodes();
                backend.step();
                if (dialogOpen())
                    break;
                inPlay += backend.renderer()->decodes() - decodes;
            }
            EXPECT_TRUE(dialogOpen());
            EXPECT_EQ(next, plan.size());
            EXPECT_EQ(inPlay, 0);
        }
    }
}

}  // namespace
