// The whole game from launch through the real engine, with level files of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless/headless.h"
#include "state/dan_li.h"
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

    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Step();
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
            if (l == line) return true;
        }
        return false;
    }
    // Sound effects played so far, in order.
    std::vector<std::string> Effects() {
        std::vector<std::string> out;
        for (const auto& c : game->Backend().audio().calls()) {
            if (c.kind == engine::AudioCall::Kind::PlayEffect) out.push_back(c.file);
        }
        return out;
    }
    void ForgetSounds() { game->Backend().audio().clearCalls(); }

    TempDir levels;
    std::unique_ptr<sim::Session> game;
};

}  // namespace testing_support
