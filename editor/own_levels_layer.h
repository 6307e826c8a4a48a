// The player's levels screen: the player's own levels and the levels kept from links, each with
// a small picture, its name and best stars, and play, edit, share and delete; "new level", which
// opens the editor on an empty field, and "paste link", which brings a shared level in to be
// played and kept.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_host.h"
#include "editor/editor_layer.h"
#include "editor/own_levels.h"
#include "editor/widgets.h"
#include "state/base_scene.h"

namespace editor {

// What the screen needs of its program; one for the program's life, shared by its screens.
struct OwnLevelsHost {
    // Required: where the levels are kept. Must outlive the screens.
    LevelShelf* shelf = nullptr;
    // A host for the editor the screen opens; its `leave` comes back to this screen.
    std::function<EditorHost()> editorHost;
    // The text on the clipboard; nothing, with `why` set, when there is none. Unset: the
    // screen has no "paste link".
    std::function<std::optional<std::string>(std::string& why)> paste;
    // The level of the last link opened (`kirno --play`, the page's #play=, "paste link"),
    // until it is kept or another link comes; the best stars won on it meanwhile.
    std::optional<Level> shared;
    int sharedStars = 0;
};

// Makes the running game's router build the player's levels screen on `host` for its kind
// (kOwnLevelsScreen), besides the game's own screens.
void AddOwnLevelsScreen(std::shared_ptr<OwnLevelsHost> host);
// Replaces the running screen by the player's levels screen (an editor's way out).
void ShowOwnLevels();

// Plays `level`, not one of the 24, in the play field from the next frame: its best stars
// under `recordKey` ("" keeps none); the buttons that lead to levels lead to the player's
// levels screen.
void PlayOwnLevel(const Level& level, const std::string& recordKey);

// The level a link carries: a whole page address with #play=CODE (or #edit=CODE), the fragment
// alone, or the bare code; nothing, with `why` set to a message for the player, when the text
// is none of these.
std::optional<Level> LevelFromLink(const std::string& text, std::string& why);

class OwnLevelsLayer : public BaseScene {
  public:
    static engine::Ref<OwnLevelsLayer> create(std::shared_ptr<OwnLevelsHost> host);
    bool init() override;
    void update(float dt) override;

    // The levels listed, in order, and how many a page shows.
    static constexpr size_t kRowsShown = 4;
    const std::vector<OwnLevel>& levels() const { return levels_; }
    size_t firstShown() const { return first_; }
    const std::string& status() const { return status_; }
    const std::string& question() const { return question_.text(); }
    engine::Vec2 answerCentre(size_t index) const { return question_.answerCentre(index); }

    // The buttons: of the level `index` of levels() while its row is shown, and the screen's.
    enum class RowButton { Play, Edit, Share, Delete };
    engine::Vec2 rowButton(size_t index, RowButton button) const;
    enum class ScreenButton { New, Paste, Previous, Next, PlayLink, KeepLink, Back };
    engine::Vec2 screenButton(ScreenButton button) const;

    // --- what the buttons do ---
    void Play(size_t index);
    void Edit(size_t index);
    void Share(size_t index);
    void AskDelete(size_t index);
    void NewLevel();
    void PasteLink();
    void PlayLink();
    void KeepLink();

  private:
    explicit OwnLevelsLayer(std::shared_ptr<OwnLevelsHost> host) : host_(std::move(host)) {}
    void Build();
    void ShowStatus(const std::string& text);
    void OpenEditor(Opening opening);
    float RowY(size_t row) const;

    std::shared_ptr<OwnLevelsHost> host_;
    std::vector<OwnLevel> levels_;
    size_t first_ = 0;
    std::string status_;
    Question question_;
    engine::Node* content_ = nullptr;      // everything but the question; rebuilt on every change
    engine::Node* statusLabel_ = nullptr;  // in content_
    // Content replaced while one of its buttons was being pressed, freed at the next frame.
    std::vector<engine::Ref<engine::Node>> replaced_;
};

}  // namespace editor
