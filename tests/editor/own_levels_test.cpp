// The player's own levels through the real engine, headless, as a player reaches them: from
// the level select to their screen, a level made from an empty field, saved, listed and played
// to a win whose record stays apart from the 24 levels'; the editor's question before unsaved
// work goes, its draft after the game is closed, saving back to the file it opened; links
// pasted, played and kept; broken files listed with their reason.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "actors/base_hit_player_npc.h"
#include "editor/editor_layer.h"
#include "editor/own_levels_layer.h"
#include "editor/share_link.h"
#include "engine/engine.h"
#include "engine/posix/posix_files.h"
#include "state/dan_li.h"
#include "state/scene_manager.h"
#include "support/pictures.h"
#include "tools/sim/sim.h"

namespace {

using editor::Button;
using editor::EditorLayer;
using editor::Level;
using editor::OwnLevelsLayer;
using Row = editor::OwnLevelsLayer::RowButton;
using Screen = editor::OwnLevelsLayer::ScreenButton;

constexpr int kWalker = BaseHitPlayerNPC::kKindWalker;
constexpr int kEnemy = BaseHitPlayerNPC::kKindKnockedEnemy;
constexpr engine::Vec2 kStart{640, 144};            // the title screen's start
constexpr engine::Vec2 kMyLevels{128, 648};         // the level select's way to the player's levels
constexpr engine::Vec2 kWinLevels{473.6f, 100.8f};  // the win dialog's LEVELS

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A level the walker wins by walking into the enemy: one wide tile, the walker on its left end.
Level WalkerLevel() {
    Level level;
    level.number = 2;
    level.tiles = {{5, 400, 200}};
    level.pieces = {{kWalker, 200, editor::StandingY(level.tiles[0], kWalker)},
                    {kEnemy, 620, editor::StandingY(level.tiles[0], kEnemy)}};
    return level;
}

class OwnLevels : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void TearDown() override { game.reset(); }

    // The game from launch, as the desktop program starts it: the player's levels screen
    // among its screens, the editor's way out leading to it.
    void Start() {
        game.reset();
        game = std::make_unique<sim::Session>(sim::Options{});
        host = std::make_shared<editor::OwnLevelsHost>();
        host->shelf = &shelf;
        host->editorHost = [this] {
            editor::EditorHost h = editor::FileHost(shelf, own.file("exchange.json"));
            h.leave = editor::ShowOwnLevels;
            return h;
        };
        host->paste = [this](std::string& why) -> std::optional<std::string> {
            if (clipboard.empty()) {
                why = "the clipboard holds no text";
                return std::nullopt;
            }
            return clipboard;
        };
        editor::AddOwnLevelsScreen(host);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            game->Step();
    }
    void Tap(engine::Vec2 at) {
        game->Backend().tap(at.x, at.y);
        Step();
    }
    void Key(unsigned shortcut) {
        engine::events().queueShortcut(shortcut);
        Step();
    }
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

    template <class T>
    T* Running() {
        return dynamic_cast<T*>(SceneManager::GetInteren()->currScene);
    }
    EditorLayer& Ed() {
        auto* e = Running<EditorLayer>();
        if (!e) {
            ADD_FAILURE() << "the editor is not the running screen but " << sim::CurrentScreen();
            std::abort();
        }
        return *e;
    }
    OwnLevelsLayer& List() {
        auto* l = Running<OwnLevelsLayer>();
        if (!l) {
            ADD_FAILURE() << "the player's levels are not the running screen but "
                          << sim::CurrentScreen();
            std::abort();
        }
        return *l;
    }
    // Taps a button that opens the editor, and runs the frame that shows it.
    void OpenEditor(engine::Vec2 button) {
        Tap(button);
        for (int i = 0; i < 3 && !Running<EditorLayer>(); ++i)
            Step();
        ASSERT_NE(Running<EditorLayer>(), nullptr) << sim::CurrentScreen();
    }
    void ToList() {
        Tap(kStart);
        Tap(kMyLevels);
        ASSERT_NE(Running<OwnLevelsLayer>(), nullptr) << sim::CurrentScreen();
    }
    void AwaitLint() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Ed().lintPending() && std::chrono::steady_clock::now() < end)
            Step();
        ASSERT_FALSE(Ed().lintPending());
    }
    // Builds WalkerLevel() in the editor from an empty field, by dragging from the palette.
    void BuildWalkerLevel() {
        auto cell = [&](int type, bool tile) {
            const auto& palette = Ed().palette();
            for (size_t i = 0; i < palette.size(); ++i) {
                if (palette[i].type == type && palette[i].tile == tile && palette[i].door < 0)
                    return Ed().paletteCell(i);
            }
            ADD_FAILURE() << "no palette cell for type " << type;
            return engine::Vec2{};
        };
        Drag(cell(5, true), {400, 200});
        Drag(cell(kWalker, false), {200, 300});
        Drag(cell(kEnemy, false), {620, 330});
        Tap(Ed().buttonCentre(Button::Time));  // as level 2
    }
    // Plays the running play field by touching the walker until the win dialog shows.
    void WinByTouching(engine::Vec2 walker) {
        ASSERT_EQ(sim::CurrentScreen(), "GameLayer");
        Tap(walker);
        for (int f = 0; f < 900 && sim::CurrentDialog() != "GameWinLayer"; ++f)
            Step();
        ASSERT_EQ(sim::CurrentDialog(), "GameWinLayer");
    }
    std::map<std::string, int> TwentyFourRecords() {
        std::map<std::string, int> records;
        for (const auto& [key, value] : engine::store().all()) {
            if (key.rfind("gkdata", 0) == 0)
                records[key] = value;
        }
        return records;
    }

    testing_support::TempDir own;
    editor::FolderShelf shelf{own.path() + "/levels", engine::posixFiles()};
    std::string clipboard;
    std::shared_ptr<editor::OwnLevelsHost> host;
    std::unique_ptr<sim::Session> game;
};

TEST_F(OwnLevels, ALevelMadeFromAnEmptyFieldIsSavedListedAndWonApartFromTheTwentyFour) {
    ToList();
    EXPECT_TRUE(List().levels().empty());
    OpenEditor(List().screenButton(Screen::New));
    ASSERT_EQ(Ed().level(), Level{});
    BuildWalkerLevel();
    ASSERT_EQ(Ed().level(), WalkerLevel());
    EXPECT_EQ(Ed().status(), "time allowance: as level 2, 48 s");
    // The name, typed; Backspace takes a character off and does not leave the editor.
    Tap(Ed().buttonCentre(Button::Name));
    ASSERT_TRUE(Ed().typingName());
    for (char c : std::string("walk it!"))
        game->Backend().key(c);
    game->Backend().key(8);
    game->Backend().key(engine::keys::Enter);
    Step();
    EXPECT_FALSE(Ed().typingName());
    EXPECT_EQ(Ed().name(), "walk it");
    AwaitLint();
    Tap(Ed().buttonCentre(Button::Save));
    EXPECT_EQ(Ed().status().rfind("saved as \"walk it\" in " + shelf.where(), 0), 0u)
        << Ed().status();
    EXPECT_FALSE(Ed().unsaved());
    const std::string file = ReadFile(shelf.where() + "/own-1.json");
    Level saved;
    std::string name;
    ASSERT_EQ(editor::ParseOwnLevel(file, saved, name), "") << file;
    EXPECT_EQ(saved, WalkerLevel());
    EXPECT_EQ(name, "walk it");

    // Saved, Back leaves at once, to the list, which holds the level.
    Key(engine::shortcut::Back);
    ASSERT_EQ(List().levels().size(), 1u);
    EXPECT_EQ(List().levels()[0].id, "own-1");
    EXPECT_EQ(List().levels()[0].name, "walk it");

    const auto records = TwentyFourRecords();
    Tap(List().rowButton(0, Row::Play));
    Step();
    EXPECT_EQ(DanLi::GetDanLi()->totalTime, 2900) << "level 2's time allowance";
    WinByTouching({200, static_cast<float>(WalkerLevel().pieces[0].y)});
    EXPECT_EQ(engine::store().getInt("own.own-1", 0), 3);
    EXPECT_EQ(TwentyFourRecords(), records) << "the 24 levels' records are left alone";
    // LEVELS leads back to the player's levels, which show the stars.
    Tap(kWinLevels);
    ASSERT_NE(Running<OwnLevelsLayer>(), nullptr) << sim::CurrentScreen();
    // And from there the level select plays the shipped level 2 as before.
    Tap(List().screenButton(Screen::Back));
    EXPECT_EQ(sim::CurrentScreen(), "ChooseGKLayer");
}

TEST_F(OwnLevels, BackWithUnsavedWorkAsksSaveDiscardOrStay) {
    ToList();
    OpenEditor(List().screenButton(Screen::New));
    // Nothing changed yet: Back leaves without a word.
    Key(engine::shortcut::Back);
    ASSERT_NE(Running<OwnLevelsLayer>(), nullptr);
    OpenEditor(List().screenButton(Screen::New));
    BuildWalkerLevel();
    Key(engine::shortcut::Back);
    EXPECT_EQ(Ed().question(), "the level has unsaved changes");
    // Touches under the question reach nothing.
    Tap(Ed().buttonCentre(Button::Undo));
    EXPECT_EQ(Ed().level(), WalkerLevel());
    Key(engine::shortcut::Back);  // Back again answers "stay"
    EXPECT_EQ(Ed().question(), "");
    EXPECT_EQ(Ed().level(), WalkerLevel());
    Key(engine::shortcut::Back);
    AwaitLint();
    Tap(Ed().answerCentre(0));  // save
    ASSERT_NE(Running<OwnLevelsLayer>(), nullptr) << sim::CurrentScreen();
    ASSERT_EQ(List().levels().size(), 1u);

    OpenEditor(List().rowButton(0, Row::Edit));
    Tap({200, static_cast<float>(WalkerLevel().pieces[0].y)});  // turns the walker round
    Key(engine::shortcut::Back);
    Tap(Ed().answerCentre(1));  // discard
    ASSERT_NE(Running<OwnLevelsLayer>(), nullptr);
    EXPECT_EQ(List().levels()[0].level, WalkerLevel()) << "the discarded change is not saved";
    EXPECT_FALSE(shelf.read(editor::kDraftFile)) << "nor kept as a draft";
}

TEST_F(OwnLevels, TheDraftOfAClosedGameIsOfferedBack) {
    ToList();
    OpenEditor(List().screenButton(Screen::New));
    BuildWalkerLevel();
    // The game goes away with the work unsaved, as a closed window does.
    Start();
    ToList();
    OpenEditor(List().screenButton(Screen::New));
    EXPECT_EQ(Ed().question().rfind("unsaved work from last time", 0), 0u) << Ed().question();
    Key(engine::shortcut::Confirm);  // restore
    EXPECT_EQ(Ed().level(), WalkerLevel());
    EXPECT_TRUE(Ed().unsaved());
    AwaitLint();
    Tap(Ed().buttonCentre(Button::Save));
    EXPECT_FALSE(shelf.read(editor::kDraftFile)) << "a saved level leaves no draft";
    Key(engine::shortcut::Back);
    ASSERT_EQ(List().levels().size(), 1u);

    // A draft declined is gone.
    OpenEditor(List().rowButton(0, Row::Edit));
    Tap({200, static_cast<float>(WalkerLevel().pieces[0].y)});
    Start();
    ToList();
    OpenEditor(List().rowButton(0, Row::Edit));
    ASSERT_NE(Ed().question(), "");
    Key(engine::shortcut::Back);  // discard
    EXPECT_EQ(Ed().level(), WalkerLevel());
    EXPECT_FALSE(shelf.read(editor::kDraftFile));
}

TEST_F(OwnLevels, AFileOpenedInTheEditorIsSavedBackToIt) {
    const std::string bundle = own.write("mine.json", editor::BundleJson(WalkerLevel()));
    const std::string pieces = own.write("guanka3.json", editor::PiecesJson(WalkerLevel()));
    own.write("map3.json", editor::TilesJson(WalkerLevel()));
    for (const std::string& path : {bundle, pieces}) {
        SCOPED_TRACE(path);
        editor::Opening opening;
        std::string why;
        ASSERT_TRUE(editor::LoadLevelPath(path, opening.level, opening.name, why)) << why;
        opening.target = {editor::SaveTarget::Kind::File, {}, path};
        ASSERT_TRUE(EditorLayer::OpenAtStart(opening, host->editorHost(), why)) << why;
        Step();
        const Level before = Ed().level();
        Tap({200, static_cast<float>(before.pieces[0].y)});  // turns the walker round
        AwaitLint();
        Tap(Ed().buttonCentre(Button::Save));
        EXPECT_EQ(Ed().status().rfind("saved to " + path, 0), 0u) << Ed().status();
        Level back;
        ASSERT_TRUE(editor::LoadLevelPath(path, back, why)) << why;
        EXPECT_EQ(back.pieces[0].facing, -before.pieces[0].facing);
        EXPECT_TRUE(shelf.list().empty()) << "nothing went to the player's levels";
    }
}

// `kirno --edit N` keeps the player's copy of level N under the game's file names, as it always
// has: named by its time allowance; renamed, it becomes a level of its own.
TEST_F(OwnLevels, TheCopyOfALevelKeepsItsNumberedFilesUntilItIsRenamed) {
    std::string why;
    ASSERT_TRUE(EditorLayer::OpenAtStart(5, host->editorHost(), why)) << why;
    Step();
    Tap(Ed().buttonCentre(Button::Time));
    AwaitLint();
    Tap(Ed().buttonCentre(Button::Save));
    EXPECT_EQ(Ed().status().rfind("saved as your level 6", 0), 0u) << Ed().status();
    EXPECT_TRUE(shelf.read("guanka6.json"));
    EXPECT_TRUE(shelf.read("map6.json"));
    Tap(Ed().buttonCentre(Button::Name));
    game->Backend().key('x');
    game->Backend().key(engine::keys::Enter);
    Step();
    Tap(Ed().buttonCentre(Button::Save));
    EXPECT_EQ(Ed().status().rfind("saved as \"your level 5x\"", 0), 0u) << Ed().status();
    EXPECT_TRUE(shelf.read("own-1.json"));
}

TEST_F(OwnLevels, APastedLinkIsPlayedAndKeptWithItsStars) {
    std::string error;
    const Level level = WalkerLevel();
    const auto code = share::EncodeLevel(
        {level.number, editor::PiecesJson(level), editor::TilesJson(level)}, error);
    ASSERT_TRUE(code) << error;
    ToList();
    const auto records = TwentyFourRecords();
    const struct {
        std::string text;
        const char* says;
    } refused[] = {
        {"", "nothing pasted: the clipboard holds no text"},
        {"hello", "not a link to a level: "},
        {"https://example.org/kirno/#edit=5", "not a link to a level: it carries no level"},
    };
    for (const auto& c : refused) {
        clipboard = c.text;
        Tap(List().screenButton(Screen::Paste));
        EXPECT_EQ(List().status().rfind(c.says, 0), 0u) << List().status();
        EXPECT_FALSE(host->shared);
    }
    clipboard = "  https://example.org/kirno/index.html#play=" + *code + "\n";
    Tap(List().screenButton(Screen::Paste));
    ASSERT_TRUE(host->shared) << List().status();
    EXPECT_EQ(*host->shared, level);
    Tap(List().screenButton(Screen::PlayLink));
    Step();
    WinByTouching({200, static_cast<float>(level.pieces[0].y)});
    Tap(kWinLevels);
    Tap(List().screenButton(Screen::KeepLink));
    ASSERT_EQ(List().levels().size(), 1u) << List().status();
    EXPECT_EQ(List().levels()[0].level, level);
    EXPECT_EQ(engine::store().getInt(editor::OwnRecordKey(List().levels()[0].id), 0), 3);
    EXPECT_EQ(TwentyFourRecords(), records);
}

TEST_F(OwnLevels, BrokenFilesAreListedWithTheirReasonAndDeletedAfterAsking) {
    shelf.write("own-1.json", "{\"name\": \"half\", \"level\": \"3\"");
    shelf.write("own-2.json", editor::OwnLevelJson(WalkerLevel(), "fine"));
    shelf.write("guanka4.json", editor::PiecesJson(WalkerLevel()));  // its map file is missing
    shelf.write("notes.txt", "not a level");
    shelf.write(editor::kDraftFile, "{}");
    ToList();
    const auto& levels = List().levels();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].id, "own-1");
    EXPECT_NE(levels[0].broken.find("is not a level file"), std::string::npos) << levels[0].broken;
    EXPECT_EQ(levels[1].broken, "");
    EXPECT_EQ(levels[1].name, "fine");
    EXPECT_EQ(levels[2].id, "guanka4");
    EXPECT_EQ(levels[2].broken, "map4.json is missing or cannot be read");
    // A broken level has no play button; pressing where it would be does nothing.
    Tap(List().rowButton(0, Row::Play));
    EXPECT_NE(Running<OwnLevelsLayer>(), nullptr);
    Tap(List().rowButton(0, Row::Delete));
    EXPECT_EQ(List().question(), "delete own-1 for good?");
    Key(engine::shortcut::Back);  // keep
    EXPECT_EQ(List().levels().size(), 3u);
    Tap(List().rowButton(0, Row::Delete));
    Tap(List().answerCentre(0));
    EXPECT_EQ(List().levels().size(), 2u);
    EXPECT_FALSE(shelf.read("own-1.json"));
    EXPECT_EQ(List().status(), "deleted own-1");
}

TEST_F(OwnLevels, TheEditorNamesItsCellsClearsItsFootLineAndExportsOverNothing) {
    ToList();
    OpenEditor(List().screenButton(Screen::New));
    const auto& palette = Ed().palette();
    std::vector<std::string> names;
    for (size_t i = 0; i < palette.size(); ++i)
        names.push_back(Ed().paletteName(i));
    EXPECT_EQ(names.front(), "walker");
    EXPECT_NE(std::find(names.begin(), names.end(), "door 1"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "tutorial hand"), names.end());
    EXPECT_EQ(names.back(), "tile " + std::to_string(editor::TileWidth(5)) + " wide");
    // A cell held says what it is; the change it makes clears the foot line.
    engine::HeadlessBackend& b = game->Backend();
    const engine::Vec2 cell = Ed().paletteCell(0);
    b.touchDown(cell.x, cell.y);
    Step();
    EXPECT_EQ(Ed().status(), "walker: drag it onto the field");
    b.touchMove(300, 300);
    Step();
    b.touchUp(300, 300);
    Step();
    EXPECT_EQ(Ed().status(), "");

    // Export writes a new file beside the last one, never over it.
    const std::string first = own.file("exchange.json"), second = own.file("exchange-2.json");
    own.write("exchange.json", "the player's own file");
    Tap(Ed().buttonCentre(Button::Export));
    EXPECT_EQ(Ed().status(), "exported to " + second);
    EXPECT_EQ(ReadFile(first), "the player's own file");
    Level exported;
    ASSERT_EQ(editor::ParseBundle(ReadFile(second), exported), "");
    EXPECT_EQ(exported, Ed().level());
    // Import reads back the file exported last.
    Drag({300, static_cast<float>(exported.pieces[0].y)}, {640, 660});
    ASSERT_NE(Ed().level(), exported);
    Tap(Ed().buttonCentre(Button::Import));
    EXPECT_EQ(Ed().level(), exported);
}

// `kirno --edit` alone opens an empty field; what is put on it is kept as the draft when the
// program ends.
TEST(EditEmptyOption, OpensTheEditorOnAnEmptyFieldAndKeepsADraft) {
    testing_support::TempDir dir;
    for (const std::string args :
         {"--edit", "--edit --frames 2", "--edit --down 2:40,684 --up 3:700,300 --frames 6"}) {
        const std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "
            "XDG_DATA_HOME='" +
            dir.path() + "' '" KIRNO_PROGRAM "' --screenshot '" + dir.file("empty.png") + "' " +
            args + " 2>/dev/null >/dev/null";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args;
    }
    Level level;
    std::string name;
    editor::SaveTarget target;
    ASSERT_TRUE(
        editor::ParseDraft(ReadFile(dir.file("kirno/levels/draft.json")), level, name, target));
    ASSERT_EQ(level.pieces.size(), 1u);
    EXPECT_EQ(level.pieces[0].type, kWalker);
    EXPECT_EQ(target.kind, editor::SaveTarget::Kind::NewOwn);
}

TEST(OwnLevelNames, ArePlainBoundedTextAndNeverPaths) {
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {
        {"  my   level ", "my level"},
        {"../../etc/passwd", "../../etc/passwd"},  // only a name: ids name the files
        {"tab\there\nand\x01 \xc3\xa9", "tabhereand"},
        {"", ""},
        {"a very long name that goes on and on and on", "a very long name that goes on an"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editor::CleanName(c.given), c.kept) << c.given;
    testing_support::TempDir dir;
    editor::FolderShelf shelf(dir.path(), engine::posixFiles());
    ASSERT_TRUE(editor::WriteOwnLevel(shelf, editor::NewOwnId(shelf), WalkerLevel(), "../x"));
    EXPECT_EQ(shelf.list(), std::vector<std::string>{"own-1.json"});
    EXPECT_EQ(editor::NewOwnId(shelf), "own-2");
    EXPECT_FALSE(editor::WriteOwnLevel(shelf, "../own-1", WalkerLevel(), "x"));
    // Quotes and backslashes are the name's, not the file's.
    Level read;
    std::string name;
    ASSERT_EQ(
        editor::ParseOwnLevel(editor::OwnLevelJson(WalkerLevel(), R"(say "hi" \o/)"), read, name),
        "");
    EXPECT_EQ(name, R"(say "hi" \o/)");
    EXPECT_EQ(read, WalkerLevel());
}

// `kirno --play CODE` on the desktop: the shared level won, kept from the player's levels
// screen, with the player's own progress and save file.
TEST(PlayOption, WinsASharedLevelAndKeepsIt) {
    testing_support::TempDir dir;
    std::string error;
    const Level level = WalkerLevel();
    const auto code = share::EncodeLevel(
        {level.number, editor::PiecesJson(level), editor::TilesJson(level)}, error);
    ASSERT_TRUE(code) << error;
    const std::string store = dir.file("save.txt");
    const std::string walker = "200," + std::to_string(level.pieces[0].y);
    auto run = [&](const std::string& args) {
        const std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "
            "XDG_DATA_HOME='" +
            dir.path() + "' '" KIRNO_PROGRAM "' --store '" + store + "' " + args +
            " >/dev/null 2>'" + dir.file("stderr.txt") + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // Won by frame 400; LEVELS on the win dialog, then "keep" on the player's levels.
    ASSERT_EQ(run("--play 'https://example.org/kirno/#play=" + *code + "' --tap 0:" + walker +
                  " --tap 400:473,100 --tap 420:920,520 --frames 430 --screenshot '" +
                  dir.file("kept.png") + "'"),
              0)
        << ReadFile(dir.file("stderr.txt"));
    Level kept;
    std::string name;
    ASSERT_EQ(editor::ParseOwnLevel(ReadFile(dir.file("kirno/levels/own-1.json")), kept, name), "");
    EXPECT_EQ(kept, level);
    const std::string saved = ReadFile(store);
    EXPECT_NE(saved.find("own.own-1=3"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("gkdata"), std::string::npos) << saved;

    EXPECT_EQ(run("--play nonsense --frames 1 --screenshot x.png"), 2);
    EXPECT_NE(ReadFile(dir.file("stderr.txt")).find("bad value \"nonsense\" for --play"),
              std::string::npos);
}

}  // namespace
