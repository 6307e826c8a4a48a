// A headless engine over a folder of level files, with a game state made fresh for each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/headless/headless.h"
#include "state/dan_li.h"
#include "support/pictures.h"

namespace testing_support {

class StateTest : public ::testing::Test {
  protected:
    StateTest() { StartEngine(); }

    // Replaces the engine, and with it the game state, as between runs in one process.
    void StartEngine() {
        backend.reset();
        engine::HeadlessOptions options;
        // Only the test's own files: the game's real levels must not answer for missing ones.
        options.resourceDirs.push_back(levels.path());
        backend = std::make_unique<engine::HeadlessBackend>(options);
    }

    DanLi& state() { return *DanLi::GetDanLi(); }

    // How many log lines are exactly `line`.
    long logCount(const std::string& line) const {
        const auto& lines = backend->logLines();
        return std::count(lines.begin(), lines.end(), line);
    }

    TempDir levels;
    std::unique_ptr<engine::HeadlessBackend> backend;
};

}  // namespace testing_support
