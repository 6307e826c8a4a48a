// The editor on the SDL backend, driven by SDL's own events: a drag with the mouse moves a
// piece, Ctrl+Z and Ctrl+Y reach the editor as its undo and redo.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/app_delegate.h"
#include "desktop/runner.h"
#include "editor/editor_layer.h"
#include "engine/engine.h"
#include "engine/posix/posix_files.h"
#include "engine/sdl/sdl_backend.h"
#include "state/scene_manager.h"
#include "support/pictures.h"

namespace {

// Runs the editor on a windowless, silent SDL backend and feeds it through SDL's own event queue,
// so the path from an SDL event to an edit is exercised too. SetUp launches the app, opens level 5
// and runs a frame. The helpers then push events and step the backend, and the test compares
// copies of the level taken between those steps.
class EditorOnSdl : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SdlOptions options;
        options.resourceDirs = desktop::builtInResourceDirs();
        options.windowless = true;
        options.audio = false;
        backend = std::make_unique<engine::SdlBackend>(options);
        ASSERT_TRUE(backend->ok()) << backend->error();
        app = NativeEntry();
        ASSERT_TRUE(backend->launch(*app)) << backend->error();
        std::string why;
        ASSERT_TRUE(
            editor::EditorLayer::OpenAtStart(5, editor::FileHost(shelf, own.file("x.json")), why))
            << why;
        backend->step();
    }
    void TearDown() override {
        // launch was handed a reference to the app, so the backend goes first, while the app still
        // exists.
        backend.reset();
        app.reset();
    }
    editor::EditorLayer& Ed() {
        auto* e = dynamic_cast<editor::EditorLayer*>(SceneManager::GetInteren()->currScene);
        // A fatal gtest assertion needs a void function and this one must return a reference, so a
        // wrong screen ends the whole program.
        if (!e) {
            ADD_FAILURE() << "the editor is not the running screen";
            std::abort();
        }
        return *e;
    }
    // A mouse event at a design point (SDL's origin is the window's top left), and a frame.
    void mouse(Uint32 type, engine::Vec2 p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(p.x);
            // Design points count y upward in a field 720 high: y 200 becomes 520 for SDL.
            e.motion.y = static_cast<int>(720 - p.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(p.x);
            e.button.y = static_cast<int>(720 - p.y);
        }
        SDL_PushEvent(&e);
        backend->step();
    }
    void ctrl(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            e.key.keysym.mod = KMOD_LCTRL;
            SDL_PushEvent(&e);
        }
        // Press and release are both queued before this one frame. Ctrl travels only in the
        // modifier field, with no key event of its own.
        backend->step();
    }

    testing_support::TempDir own;
    // Built from own.path(), so it has to stay declared after own.
    editor::FolderShelf shelf{own.path(), engine::posixFiles()};
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(EditorOnSdl, AMouseDragMovesAPieceAndCtrlKeysUndoAndRedo) {
    const editor::Level shipped = Ed().level();
    const editor::Entry first = shipped.pieces[0];
    const engine::Vec2 from{static_cast<float>(first.x), static_cast<float>(first.y)};
    mouse(SDL_MOUSEBUTTONDOWN, from);
    mouse(SDL_MOUSEMOTION, {from.x + 30, from.y + 30});
    mouse(SDL_MOUSEMOTION, {from.x + 60, from.y + 30});
    mouse(SDL_MOUSEBUTTONUP, {from.x + 60, from.y + 30});
    const editor::Level moved = Ed().level();
    EXPECT_EQ(moved.pieces[0].x, first.x + 60);
    EXPECT_EQ(moved.pieces[0].y, first.y) << "it stays standing on its tile";
    ctrl(SDLK_z);
    // One undo takes back the whole drag, although it arrived as two motions.
    EXPECT_EQ(Ed().level(), shipped);
    ctrl(SDLK_y);
    EXPECT_EQ(Ed().level(), moved);
}

// Escape, as SDL delivers it, is the editor's back button: with a change unsaved it asks, and
// Escape again answers "stay".
TEST_F(EditorOnSdl, EscapeAsksBeforeUnsavedWorkGoes) {
    const editor::Entry first = Ed().level().pieces[0];
    const engine::Vec2 from{static_cast<float>(first.x), static_cast<float>(first.y)};
    mouse(SDL_MOUSEBUTTONDOWN, from);
    mouse(SDL_MOUSEBUTTONUP, from);  // a tap turns the piece round
    ASSERT_TRUE(Ed().unsaved());
    auto escape = [this] {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
        backend->step();
        backend->step();
    };
    escape();
    EXPECT_EQ(Ed().question(), "the level has unsaved changes");
    escape();
    EXPECT_EQ(Ed().question(), "");
    EXPECT_TRUE(Ed().unsaved());
}

}  // namespace
