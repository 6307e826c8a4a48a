// The whole game from launch through the real engine, with level files of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "actors/base_hit_player_npc.h"
#include "engine/headless/headless.h"
#include "field/game_layer.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "support/level_builder.h"
#include "support/pictures.h"
#include "tools/sim/sim.h"

namespace testing_support {

class GameTest : public ::testing::Test {
  protected:
    // Starts the game; the test's level folder is searched before the built-in resources.
    void Launch(sim::Options options = {}) {
        options.resourceDirs.insert(options.resourceDirs.begin(), levels.path());
        game.reset();
        game = std::make_unique<sim::Session>(options);
    }

    // Writes the piece and map files of level `number` (JSON arrays).
    void WriteLevel(int number, const std::string& pieces, const std::string& tiles) {
        levels.write("guanka" + std::to_string(number) + ".json", pieces);
        levels.write("map" + std::to_string(number) + ".json", tiles);
    }

    // Writes the level and starts the game right in it, as the level select would.
    void Play(const LevelBuilder& level, int number = 1, sim::Options options = {}) {
        level.WriteTo(levels, number);
        options.level = number;
        Launch(options);
    }
    // The running play field; the test stops when there is none.
    GameLayer& Field() {
        auto* field = dynamic_cast<GameLayer*>(SceneManager::GetInteren()->currScene);
        if (!field) {
            ADD_FAILURE() << "the play field is not the running screen";
            std::abort();
        }
        return *field;
    }
    BaseHitPlayerNPC& Actor(int index) { return *Field().playerVec.at(static_cast<size_t>(index)); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            game->Step();
    }
    // Runs frames until `done()` holds, at most `limit`; returns the frames run.
    template <class F>
    int RunUntil(F done, int limit = 1000) {
        int n = 0;
        for (; !done() && n < limit; ++n)
            game->Step();
        return n;
    }
    // A touch that begins and ends at a design point, delivered in the next frame.
    void Tap(float x, float y) {
        game->Backend().tap(x, y);
        game->Step();
    }
    DanLi& State() { return *DanLi::GetDanLi(); }
    std::string Screen() { return sim::CurrentScreen(); }
    std::string Dialog() { return sim::CurrentDialog(); }
    bool Logged(const std::string& line) {
        for (const auto& l : game->Backend().logLines()) {
            if (l == line)
                return true;
        }
        return false;
    }
    // Sound effects played so far, in order.
    std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& c : game->Backend().audio().calls()) {
            if (c.kind == engine::AudioCall::Kind::PlayEffect)
                out.push_back(c.file);
        }
        return out;
    }
    int TimesPlayed(const std::string& file) {
        const auto effects = Effects();
        return static_cast<int>(std::count(effects.begin(), effects.end(), file));
    }
    bool Played(const std::string& file) { return TimesPlayed(file) > 0; }
    void ForgetSounds() { game->Backend().audio().clearCalls(); }

    TempDir levels;
    std::unique_ptr<sim::Session> game;
};

}  // namespace testing_support
