// A headless engine over a folder of test pictures, with a running scene to add nodes to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless/headless.h"
#include "engine/sprite.h"
#include "support/pictures.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        writePng(pictures.file("a.png"), 100, 50);
        writePng(pictures.file("b.png"), 40, 40);
        writePng(pictures.file("strip.png"), 200, 30);
        engine::HeadlessOptions options;
        options.resourceDirs = {pictures.path(), KIRNO_BUILD_RESOURCES};
        backend = std::make_unique<engine::HeadlessBackend>(options);
        scene = engine::Scene::create();
        engine::director().runWithScene(scene);
    }

    // Whether the log holds a line containing `text`.
    bool logged(const std::string& text) const {
        for (const auto& line : backend->logLines()) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    TempDir pictures;
    std::unique_ptr<engine::HeadlessBackend> backend;
    engine::Ref<engine::Scene> scene;
};

}  // namespace testing_support
