// The level editor's screen: the level at full size as it will be played, the palette of
// every piece kind, tile width, the doors and the hand, and the buttons in the time bar's
// strip; the linter's messages on the entries they concern; solving, playing and watching.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_host.h"
#include "editor/judging.h"
#include "editor/level.h"
#include "editor/own_levels.h"
#include "editor/widgets.h"
#include "engine/event_dispatcher.h"
#include "engine/key_value_store.h"
#include "engine/menu.h"
#include "state/base_scene.h"

namespace engine {
class NumberLabel;
}

namespace editor {

// The buttons in the strip, in their order from the left.
enum class Button { Undo, Redo, Solve, Play, Watch, Save, Export, Import, Share, Name, Time, Back };
constexpr int kButtonCount = 12;

// A small picture of a level: its tiles and pieces as the game draws them, at `scale`, with
// the screen's bottom left at the node's origin.
engine::Ref<engine::Node> LevelPicture(const Level& level, float scale);

// What the editor is opened on.
struct Opening {
    Level level;
    std::string name;  // the level's name (own levels)
    SaveTarget target;
    std::string opened;  // said on the foot line ("level 5 as shipped")
};

// The top of the field: the strip above it holds the time bar in play, the palette here.
constexpr float kFieldTop = 600;

// Where the strip's parts lie. The standard one fits the palette and the buttons in the time
// bar's strip; where a fingertip is larger than a palette cell (a phone) the strip is made
// for fingers: larger cells in two pages, a taller strip, and no text under 12 CSS px.
struct StripLayout {
    bool compact = false;
    float fieldTop = kFieldTop;
    float paletteY = 0, paletteLeft = 0, paletteStep = 0;
    float cellW = 0, cellH = 0;  // the cell drawn
    float grabW = 0, grabH = 0;  // the area a touch grabs its item in
    size_t pageCells = 0;        // cells on the larger page of a paged palette
    float buttonY = 0;
    float leastText = 0;  // the least scale of text, 0 for none
    // The layout for a least touch size of `fingertip` design points (0: none asked for), a
    // palette of `cells` and, paged, `pageCells` on its larger page.
    static StripLayout For(float fingertip, size_t cells, size_t pageCells);
};

class EditorLayer : public BaseScene {
  public:
    // Offers the draft on the shelf back first, when there is one.
    static engine::Ref<EditorLayer> create(Opening opening, EditorHost host);
    // A new scene with the editor on `opening`, for the running game to replace its own by.
    static engine::Ref<engine::Scene> SceneFor(Opening opening, EditorHost host);
    ~EditorLayer() override;

    // Makes an editor on the level the running screen, in start-up code between frames (as
    // the game starts a level from the command line). False, with `why`, when the level
    // cannot be opened.
    // On level `number`: the player's own copy of it, or else the shipped one.
    static bool OpenAtStart(int number, EditorHost host, std::string& why);
    // On `level`, saved as the player's copy of its level number, as `--edit N` saves.
    static bool OpenAtStart(Level level, std::string opened, EditorHost host, std::string& why);
    static bool OpenAtStart(Opening opening, EditorHost host, std::string& why);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Ctrl+Z undoes, Ctrl+Y redoes; while the name is typed, keys type it.
    void SetOnKeyDown(int keyCode) override;

    // --- what the buttons do ---
    void Undo();
    void Redo();
    void Solve();
    void Play();
    void Watch();
    void Save();
    void Export();
    void Import();
    void Share();
    // Starts or ends typing the level's name: printable keys add to it, Backspace takes the
    // last character off, Enter or Escape ends.
    void Name();
    // The name typed in the platform's own box (EditorHost::askName).
    void SetName(const std::string& name);
    // The next time allowance: as level 1, 2, ... 24, then 1 again.
    void Time();
    // Leaves the editor, asking first when something is unsaved.
    void Back();
    // Said when a level played from the editor hands the screen back.
    void ShowPlayOutcome(const std::string& outcome);

    // --- what the screen shows, for hosts and tests ---
    const Level& level() const { return level_; }
    bool canUndo() const { return history_.CanUndo(); }
    bool canRedo() const { return history_.CanRedo(); }
    // The linter's messages on the level as it stands; valid once lintPending() is false.
    const std::vector<LintMessage>& lintMessages() const { return lint_; }
    bool lintPending() const { return lintJob_ != nullptr; }
    bool solving() const { return solveJob_ != nullptr; }
    // The solver's verdict on the level as it stands, once it has one.
    const std::optional<SolveVerdict>& verdict() const { return verdict_; }
    // The line at the foot of the screen: what the last action did.
    const std::string& status() const { return status_; }
    const std::string& name() const { return name_; }
    bool typingName() const { return typingName_; }
    // Something differs from what was opened or last saved.
    bool unsaved() const { return level_ != savedLevel_ || name_ != savedName_; }
    // The question on the screen ("" when none) and where its answers' buttons are.
    const std::string& question() const { return question_.text(); }
    engine::Vec2 answerCentre(size_t index) const;
    // The name of a palette cell ("walker", "door 0", "tile 190 wide").
    std::string paletteName(size_t index) const;
    // Where a button and palette cell are on the screen; a cell on the palette's other page
    // (see paletteShown) is not.
    engine::Vec2 buttonCentre(Button button) const;
    engine::Vec2 paletteCell(size_t index) const;
    bool paletteShown(size_t index) const;
    const StripLayout& layout() const { return layout_; }
    // The button that turns the palette's page, in a layout with pages.
    std::optional<engine::Vec2> pageButtonCentre() const;
    // The smallest text on the screen now, as its glyphs' height in design points.
    float smallestText() const;
    // The palette's cells: piece kinds in the order of the piece table, door 0, door 1, the
    // hand, then the six tiles from the narrowest.
    struct PaletteItem {
        bool tile = false;
        int type = 0;
        int door = -1;  // door 0 or 1
    };
    const std::vector<PaletteItem>& palette() const { return palette_; }

  private:
    EditorLayer(Opening opening, EditorHost host);
    // Offers the draft on the shelf back.
    void OfferDraft();
    // Writes the unsaved work as the draft, or takes the draft away when nothing is unsaved.
    void KeepDraft();
    // Saves as Save() does; false (said on the foot line) when it did not.
    bool SaveLevel();
    void Leave();
    void ShowName();
    void ShowProperties();
    struct Grab;  // the entry or palette item under a held touch
    void BuildStrip();
    // Makes the strip again when the layout the screen wants has changed.
    void FitStrip();
    void RemakeStrip();
    // The cells on the larger of a paged palette's pages.
    size_t PageCells() const;
    void Rebuild();
    void ShowStatus(const std::string& text);
    // `text` in `colour` at `at` (its first line's centre), at `scale` or at the layout's
    // least scale, in lines that keep on the screen, each on a dark plate; one child a line.
    engine::Ref<engine::Node> FittedText(const std::string& text, engine::Vec2 at, float scale,
                                         engine::Color3 colour = {255, 255, 255}) const;
    // Applies an edit: recorded for undo, the screen rebuilt, the linter started again.
    void Change(const Level& next);
    // After level_ changed (an edit, undo or redo): the verdicts on it and the status line
    // are gone.
    void Changed();
    void Judge();
    void PollJobs();
    std::optional<Grab> GrabAt(engine::Vec2 point) const;
    void Drag(engine::Vec2 point);
    void Drop(engine::Vec2 point);
    void PlayLevel(const solve::Plan* plan);
    // While a level plays from the editor the engine's store is a copy of the player's.
    void BeginPlayStore();
    void EndPlayStore();

    Level level_;
    EditorHost host_;
    std::string opened_;
    std::string name_;
    SaveTarget target_;
    Level savedLevel_;  // as opened or last saved
    std::string savedName_;
    bool typingName_ = false;
    Question question_;
    engine::ImageButton* backButton_ = nullptr;  // in the strip's menu
    History history_;
    std::vector<PaletteItem> palette_;
    std::vector<LintMessage> lint_;
    bool linted_ = false;  // lint_ is the linter's answer on the level as it stands
    std::unique_ptr<Job> lintJob_, solveJob_;
    std::optional<SolveVerdict> verdict_;
    std::string status_;

    StripLayout layout_;
    int palettePage_ = 0;            // with a paged palette: 0 the pieces, 1 the tiles
    engine::Node* strip_ = nullptr;  // the palette, the buttons and the status line
    engine::Node* field_ = nullptr;  // children: the level's nodes; owned by this layer
    std::vector<engine::Ref<engine::Node>> pieceNodes_, tileNodes_;
    engine::Node* statusLine_ = nullptr;  // in the strip: the status line's text
    engine::NumberLabel* progressLabel_ = nullptr;
    engine::NumberLabel* propertiesLabel_ = nullptr;
    engine::Ref<engine::TouchListener> touches_;
    std::unique_ptr<Grab> held_;
    std::unique_ptr<engine::KeyValueStore> playerStore_;  // the player's, while a level plays
    std::unique_ptr<engine::KeyValueStore> playStore_;    // the last play's copy
};

}  // namespace editor
