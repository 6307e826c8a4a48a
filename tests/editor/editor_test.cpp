// The editor's screen through the real engine and the real host (jobs in processes of their
// own, levels in a folder), driven by touches and keys a frame at a time: a level built from
// an empty field, linted, solved, watched, played to a win, saved and opened again; undo and
// redo; imports refused; the shipped levels and the player's progress left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "actors/spring.h"
#include "editor/editor_layer.h"
#include "editor/share_link.h"
#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/posix/posix_files.h"
#include "state/scene_manager.h"
#include "support/pictures.h"
#include "tools/sim/sim.h"

namespace {

using editor::Button;
using editor::EditorLayer;
using editor::Entry;
using editor::Level;

constexpr int kWalker = BaseHitPlayerNPC::kKindWalker;
constexpr int kEnemy = BaseHitPlayerNPC::kKindKnockedEnemy;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<sim::Session>(sim::Options{});
        exchange = own.file("exchange.json");
    }

    // Opens the editor as `kirno --edit` does: on level `number`, or on `level` when given.
    void Open(int number, const Level* level = nullptr) {
        std::string why;
        const editor::EditorHost host = editor::FileHost(shelf, exchange);
        const bool opened = level ? EditorLayer::OpenAtStart(*level, "a new level", host, why)
                                  : EditorLayer::OpenAtStart(number, host, why);
        ASSERT_TRUE(opened) << why;
        ASSERT_NE(Editor(), nullptr);
    }

    // The editor when it is the running screen, otherwise null.
    EditorLayer* Editor() {
        return dynamic_cast<EditorLayer*>(SceneManager::GetInteren()->currScene);
    }
    EditorLayer& Ed() {
        EditorLayer* e = Editor();
        if (!e) {
            ADD_FAILURE() << "the editor is not the running screen";
            std::abort();
        }
        return *e;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            game->Step();
    }
    // A finger put down, moved in a few steps and lifted, a frame each.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        engine::HeadlessBackend& b = game->Backend();
        b.touchDown(from.x, from.y);
        Step();
        for (int i = 1; i <= 4; ++i) {
            const float f = static_cast<float>(i) / 4;
            b.touchMove(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
            Step();
        }
        b.touchUp(to.x, to.y);
        Step();
    }
    void Tap(engine::Vec2 at) {
        game->Backend().tap(at.x, at.y);
        Step();
    }
    void Press(Button button) { Tap(Ed().buttonCentre(button)); }
    // The palette cell of a piece-file type (or a tile type).
    engine::Vec2 Cell(int type, bool tile = false, int door = -1) {
        const auto& palette = Ed().palette();
        for (size_t i = 0; i < palette.size(); ++i) {
            if (palette[i].type == type && palette[i].tile == tile && palette[i].door == door)
                return Ed().paletteCell(i);
        }
        ADD_FAILURE() << "no palette cell for type " << type;
        return {};
    }

    // Runs frames while the work beside the editor goes on. The work runs in another process,
    // so how many frames pass is not fixed; a bound on the wall clock keeps a stuck job from
    // hanging the test.
    template <class F>
    bool StepUntil(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            Step();
        }
        return true;
    }
    void AwaitLint() {
        ASSERT_TRUE(StepUntil([&] { return !Ed().lintPending(); }));
    }
    void AwaitSolve() {
        ASSERT_TRUE(StepUntil([&] { return !Ed().solving(); }));
    }
    // Runs frames until the editor is the running screen again, at most `limit`.
    bool StepUntilEditor(int limit) {
        for (int i = 0; i < limit && !Editor(); ++i)
            Step();
        return Editor() != nullptr;
    }

    std::string Messages() {
        std::string all;
        for (const auto& m : Ed().lintMessages())
            all += (m.tiles ? "tile " : "piece ") + std::to_string(m.entry) + ": " + m.text + "\n";
        return all;
    }

    std::unique_ptr<sim::Session> game;
    testing_support::TempDir own;
    editor::FolderShelf shelf{own.path() + "/levels", engine::posixFiles()};
    std::string exchange;
};

// Everything a designer does with a new level, in the order they would do it.
TEST_F(EditorTest, ALevelBuiltFromAnEmptyFieldIsLintedSolvedPlayedSavedAndOpenedAgain) {
    const std::string shippedPieces = ReadFile(engine::files().fullPathFor("guanka1.json"));
    const std::string shippedTiles = ReadFile(engine::files().fullPathFor("map1.json"));
    const auto progress = engine::store().all();
    Level empty;
    empty.number = 1;
    Open(1, &empty);
    AwaitLint();
    EXPECT_NE(Messages().find("has no enemy"), std::string::npos) << Messages();

    // A wide tile, a walker dropped above its left end and an enemy above its right end: both
    // come to stand on it.
    Drag(Cell(5, true), {400, 200});
    Drag(Cell(kWalker), {200, 300});
    Drag(Cell(kEnemy), {620, 330});
    ASSERT_EQ(Ed().level().tiles.size(), 1u);
    ASSERT_EQ(Ed().level().pieces.size(), 2u);
    const Entry tile = Ed().level().tiles[0];
    EXPECT_EQ(tile.x, 400);
    EXPECT_EQ(tile.y, 200);
    const Entry walker = Ed().level().pieces[0];
    const Entry enemy = Ed().level().pieces[1];
    EXPECT_EQ(walker.type, kWalker);
    EXPECT_EQ(walker.y, editor::StandingY(tile, kWalker));
    EXPECT_EQ(enemy.y, editor::StandingY(tile, kEnemy));
    AwaitLint();
    EXPECT_EQ(Messages(), "");

    Press(Button::Solve);
    EXPECT_TRUE(Ed().solving());
    AwaitSolve();
    ASSERT_TRUE(Ed().verdict()) << Ed().status();
    const editor::SolveVerdict verdict = *Ed().verdict();
    ASSERT_TRUE(verdict.won) << Ed().status();
    EXPECT_EQ(verdict.stars, 3);
    ASSERT_FALSE(verdict.plan.empty());
    EXPECT_NE(Ed().status().find("won with 3 stars"), std::string::npos) << Ed().status();

    // Watching replays the plan in the real play field: the level is won in the frame the
    // solver found, and the win dialog's main button leads back to the editor.
    Press(Button::Watch);
    Step();
    ASSERT_EQ(Editor(), nullptr);
    ASSERT_EQ(sim::CurrentScreen(), "GameLayer");
    for (int f = 0; f <= verdict.endFrame && sim::CurrentDialog() != "GameWinLayer"; ++f)
        Step();
    EXPECT_EQ(sim::CurrentDialog(), "GameWinLayer");
    engine::events().queueShortcut(engine::shortcut::Confirm);
    ASSERT_TRUE(StepUntilEditor(10));
    EXPECT_EQ(Ed().status(),
              "played: won with 3 stars in frame " + std::to_string(verdict.endFrame));

    // Playing it by hand: touch the walker, win, and come back the same way.
    Press(Button::Play);
    Step();
    ASSERT_EQ(sim::CurrentScreen(), "GameLayer");
    Tap({static_cast<float>(walker.x), static_cast<float>(walker.y)});
    for (int f = 0; f < 600 && sim::CurrentDialog() != "GameWinLayer"; ++f)
        Step();
    ASSERT_EQ(sim::CurrentDialog(), "GameWinLayer");
    engine::events().queueShortcut(engine::shortcut::Confirm);
    ASSERT_TRUE(StepUntilEditor(10));
    EXPECT_EQ(Ed().status().rfind("played: won with 3 stars", 0), 0u) << Ed().status();
    EXPECT_EQ(engine::store().all(), progress) << "a win in the editor is not the player's";

    Press(Button::Save);
    EXPECT_EQ(Ed().status().rfind("saved as your level 1", 0), 0u) << Ed().status();
    const Level built = Ed().level();
    EXPECT_EQ(ReadFile(engine::files().fullPathFor("guanka1.json")), shippedPieces);
    EXPECT_EQ(ReadFile(engine::files().fullPathFor("map1.json")), shippedTiles);

    // Opened again, level 1 is the player's own copy.
    Open(1);
    EXPECT_EQ(Ed().level(), built);
    EXPECT_EQ(Ed().status(), "your own copy of level 1");

    // Shared, the link carries the same level.
    Press(Button::Share);
    const std::string& said = Ed().status();
    const size_t at = said.find("#play=");
    ASSERT_NE(at, std::string::npos) << said;
    const share::PageRequest request = share::ParseFragment(said.substr(at));
    ASSERT_EQ(request.kind, share::PageRequest::Kind::PlayShared) << request.error;
    Level shared;
    shared.number = request.shared.slot;
    ASSERT_EQ(editor::ParseLevel(request.shared.pieces, request.shared.tiles, shared), "");
    EXPECT_EQ(shared, built);
}

// A host without threads runs the work between frames, on the editor's own thread: the
// verdicts come in the frame after the button, and the editor's game carries on after them.
// However many kinds the piece table has, every palette cell is whole on the screen and apart
// from its neighbours; the newest kind is placed from its cell like any other.
TEST_F(EditorTest, EveryPaletteCellIsOnTheScreen) {
    Level empty;
    empty.number = 1;
    Open(1, &empty);
    const auto& palette = Ed().palette();
    for (size_t i = 0; i < palette.size(); ++i) {
        const engine::Vec2 c = Ed().paletteCell(i);
        EXPECT_GE(c.x, 32) << i;
        EXPECT_LE(c.x, 1280 - 32) << i;
        if (i > 0) {
            EXPECT_GE(c.x - Ed().paletteCell(i - 1).x, 60) << i;
        }
    }
    Drag(Cell(5, true), {640, 200});
    Drag(Cell(Spring::kKind), {640, 300});
    ASSERT_EQ(Ed().level().pieces.size(), 1u);
    EXPECT_EQ(Ed().level().pieces[0].type, Spring::kKind);
    EXPECT_EQ(Ed().level().pieces[0].y, editor::StandingY(Ed().level().tiles[0], Spring::kKind));
}

TEST_F(EditorTest, JudgingBetweenFramesOnTheEditorsThread) {
    Open(5);
    editor::EditorHost host = editor::FileHost(shelf, exchange);
    host.startJob = editor::StartInlineJob;
    std::string why;
    ASSERT_TRUE(EditorLayer::OpenAtStart(Ed().level(), "level 5", host, why)) << why;
    Step();
    EXPECT_FALSE(Ed().lintPending());
    EXPECT_EQ(Messages(), "");
    const Entry first = Ed().level().pieces[0];
    Drag({static_cast<float>(first.x), static_cast<float>(first.y)}, {700, 300});
    Step();
    ASSERT_FALSE(Ed().lintPending());
    ASSERT_EQ(Ed().lintMessages().size(), 1u) << Messages();
    Press(Button::Undo);
    Press(Button::Solve);
    Step();
    ASSERT_TRUE(Ed().verdict()) << Ed().status();
    EXPECT_TRUE(Ed().verdict()->won);
    Press(Button::Watch);
    Step();
    EXPECT_EQ(sim::CurrentScreen(), "GameLayer");
}

TEST_F(EditorTest, AnEditDropsTheSolveUnderWay) {
    Open(24);
    Press(Button::Solve);
    ASSERT_TRUE(Ed().solving());
    const Entry first = Ed().level().pieces[0];
    Tap({static_cast<float>(first.x), static_cast<float>(first.y)});
    EXPECT_FALSE(Ed().solving());
    EXPECT_FALSE(Ed().verdict());
    Press(Button::Watch);
    EXPECT_EQ(Ed().status(), "nothing to watch: solve the level first");
}

TEST_F(EditorTest, UndoAndRedoByButtonsAndKeys) {
    Open(5);
    const Level shipped = Ed().level();
    ASSERT_GE(shipped.pieces.size(), 2u);
    const Entry first = shipped.pieces[0];
    const engine::Vec2 at{static_cast<float>(first.x), static_cast<float>(first.y)};

    Tap(at);  // turns the piece round
    ASSERT_EQ(Ed().level().pieces[0].facing, -first.facing);
    Drag(at, {at.x + 60, at.y + 40});  // moves it along its tile; it stays standing
    const Level moved = Ed().level();
    EXPECT_EQ(moved.pieces[0].x, first.x + 60);
    EXPECT_EQ(moved.pieces[0].y, first.y);
    Drag({at.x + 60, at.y}, {at.x, 650});  // into the strip: taken off the field
    EXPECT_EQ(Ed().level().pieces.size(), shipped.pieces.size() - 1);

    Press(Button::Undo);
    EXPECT_EQ(Ed().level(), moved);
    game->Backend().key(engine::keys::ctrl('z'));
    Step();
    EXPECT_EQ(Ed().level().pieces[0].facing, -first.facing);
    Press(Button::Undo);
    EXPECT_EQ(Ed().level(), shipped);
    EXPECT_FALSE(Ed().canUndo());
    Press(Button::Undo);
    EXPECT_EQ(Ed().status(), "nothing to undo");

    game->Backend().key(engine::keys::ctrl('y'));
    Step();
    Press(Button::Redo);
    EXPECT_EQ(Ed().level(), moved);
    // A new edit forgets what could be redone.
    Tap({static_cast<float>(moved.pieces[0].x), static_cast<float>(moved.pieces[0].y)});
    EXPECT_FALSE(Ed().canRedo());
}

TEST_F(EditorTest, ALevelTheSolverCannotWinIsSavedWithAWarning) {
    // An enemy alone on a tile: nothing to touch, so nothing can knock it off.
    Level level;
    level.number = 2;
    level.tiles = {{2, 640, 200}};
    level.pieces = {{BaseHitPlayerNPC::kKindKnockedEnemy, 640,
                     editor::StandingY(level.tiles[0], BaseHitPlayerNPC::kKindKnockedEnemy)}};
    Open(2, &level);
    AwaitLint();
    ASSERT_EQ(Messages(), "");
    Press(Button::Solve);
    AwaitSolve();
    ASSERT_TRUE(Ed().verdict());
    EXPECT_FALSE(Ed().verdict()->won);
    EXPECT_EQ(Ed().status().rfind("no win found within", 0), 0u) << Ed().status();
    Press(Button::Save);
    EXPECT_EQ(Ed().status().rfind("WARNING: the solver found no win; saved as your level 2", 0), 0u)
        << Ed().status();
    EXPECT_TRUE(shelf.read("guanka2.json"));
}

TEST_F(EditorTest, ALevelWithProblemsIsNotSaved) {
    Open(5);
    const Entry first = Ed().level().pieces[0];
    // Dropped where no tile is under it: the linter says so on the piece, and save refuses.
    Drag({static_cast<float>(first.x), static_cast<float>(first.y)}, {700, 300});
    AwaitLint();
    const auto& messages = Ed().lintMessages();
    ASSERT_EQ(messages.size(), 1u) << Messages();
    EXPECT_FALSE(messages[0].tiles);
    EXPECT_EQ(messages[0].entry, 0);
    EXPECT_NE(messages[0].text.find("does not stand on a platform"), std::string::npos);
    Press(Button::Save);
    EXPECT_EQ(Ed().status(), "not saved: the linter finds 1 problem; fix them first");
    EXPECT_FALSE(shelf.read("guanka5.json"));
}

TEST_F(EditorTest, ExportThenImportBringsTheLevelBackAndBrokenFilesAreRefused) {
    Open(7);
    const Level shipped = Ed().level();
    Press(Button::Export);
    EXPECT_EQ(Ed().status(), "exported to " + exchange);
    Drag({static_cast<float>(shipped.pieces[0].x), static_cast<float>(shipped.pieces[0].y)},
         {640, 660});
    ASSERT_NE(Ed().level(), shipped);
    Press(Button::Import);
    EXPECT_EQ(Ed().level(), shipped);

    const Level before = Ed().level();
    const struct {
        const char* text;
        const char* says;
    } broken[] = {
        {"", "import refused: the file is not a level file"},
        {"[1, 2]", "import refused: the file is not a level file"},
        {R"({"level": "3", "guanka": []})", "import refused: the file lacks"},
        {R"({"level": "30", "guanka": [], "map": []})",
         "import refused: the file names level 30; levels are numbered 1 to 24"},
        {R"({"level": "3", "guanka": {"type": "0"}, "map": []})",
         "import refused: the file guanka3.json: is not a JSON array"},
        {R"({"level": "3", "guanka": [], "map": [{"type": "0", "posx": "999999"}]})",
         "import refused: the file map3.json: entry 0"},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.text);
        std::ofstream(exchange, std::ios::trunc) << c.text;
        Press(Button::Import);
        EXPECT_EQ(Ed().status().rfind(c.says, 0), 0u) << Ed().status();
        EXPECT_EQ(Ed().level(), before);
    }
}

}  // namespace
