// A headless engine over the game's built-in pictures with the game state's frames registered,
// a running scene, and the per-frame move every piece gets on the play field.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/base_hit_player_npc.h"
#include "engine/headless/headless.h"
#include "engine/sprite.h"
#include "state/dan_li.h"
#include "state/game_player_vo.h"

namespace testing_support {

// A headless backend reading the pictures the build generated.
inline engine::HeadlessOptions BuiltInPictures() {
    engine::HeadlessOptions options;
    options.resourceDirs.push_back(KIRNO_BUILD_RESOURCES);
    return options;
}

class HeadlessGame : public ::testing::Test {
  protected:
    HeadlessGame() {
        DanLi::GetDanLi();
        scene = engine::Scene::create();
        engine::director().runWithScene(scene);
        // As the play field's frame step: every piece not dead moves itself once a frame.
        scene->schedule("move", [this](float) {
            for (auto& piece : pieces) {
                if (!piece->isDead)
                    piece->MoveUpdate();
            }
        });
    }

    // Places a piece as the play field does: position, level entry, drawing order 1, moved
    // every frame from now on.
    template <class T>
    engine::Ref<T> place(engine::Ref<T> piece, float x, float y, int fangxiang = 1) {
        piece->setPosition(x, y);
        auto entry = GamePlayerVo::create();
        entry->fangxiang = fangxiang;
        piece->SetPlayerData(entry.get(), static_cast<int>(pieces.size()));
        scene->addChild(piece, 1);
        pieces.push_back(piece);
        return piece;
    }

    void frames(int n) { backend.stepFrames(n); }
    // The number of the frame that the next step runs; a call made now, such as a touch,
    // lands in that frame's input phase.
    long frameNow() const { return engine::director().frameCount(); }
    // Steps until the next frame to run is `frame`.
    void stepTo(long frame) {
        while (frameNow() < frame)
            frames(1);
    }

    // The number n of the frame `pattern` (with "%d" for n) that the sprite shows, or -1.
    static int shownNumber(const engine::Sprite& sprite, const std::string& pattern, int first,
                           int last) {
        const size_t slot = pattern.find("%d");
        for (int n = first; n <= last; ++n) {
            const std::string name =
                pattern.substr(0, slot) + std::to_string(n) + pattern.substr(slot + 2);
            auto frame = engine::spriteFrames().get(name);
            if (frame && sprite.spriteFrame() == frame.get())
                return n;
        }
        return -1;
    }

    int effectsPlayed() {
        int n = 0;
        for (const auto& call : backend.audio().calls()) {
            if (call.kind == engine::AudioCall::Kind::PlayEffect)
                ++n;
        }
        return n;
    }

    int effectsPlayed(const std::string& file) {
        int n = 0;
        for (const auto& call : backend.audio().calls()) {
            if (call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file)
                ++n;
        }
        return n;
    }

    bool logged(const std::string& text) const { return logCount(text) > 0; }
    int logCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : backend.logLines()) {
            if (line.find(text) != std::string::npos)
                ++n;
        }
        return n;
    }

    engine::HeadlessBackend backend{BuiltInPictures()};
    engine::Ref<engine::Scene> scene;
    std::vector<engine::Ref<BaseHitPlayerNPC>> pieces;
};

}  // namespace testing_support
