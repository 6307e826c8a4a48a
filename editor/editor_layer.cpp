#include "editor/editor_layer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "editor/own_levels_layer.h"
#include "editor/widgets.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/number_label.h"
#include "props/guide_hand.h"
#include "props/hit_rect.h"
#include "props/teleporter.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"
#include "state/picture_list.h"
#include "state/scene_manager.h"
#include "ui/game_win_layer.h"

namespace editor {
namespace {

// A touch that moves less than this is a tap.
constexpr float kTapSlop = 10;

// Field, strip and ghost are depths among the layer's own children, with a dragged ghost over the
// strip. kMarkZ is used inside the field node, above pieces at depth 1.
constexpr int kFieldZ = 1;
constexpr int kMarkZ = 2;
constexpr int kStripZ = 3;
constexpr int kGhostZ = 6;

constexpr float kPaletteY = 684;
constexpr float kPaletteLeft = 40;
constexpr float kPaletteStep = 72;
constexpr float kPaletteGap = 8;
constexpr float kPaletteCellW = kPaletteStep - kPaletteGap, kPaletteCellH = 56;
constexpr float kButtonY = 626;
constexpr float kButtonLeft = 58;
constexpr float kButtonStep = 104;
// Text in the glyphs' cells; a strip made for fingers has none under 12 CSS px, a quarter
// of a fingertip's 48.
constexpr float kFingertipsPerText = 4;

constexpr engine::Color3 kProblemTint{255, 110, 110};
constexpr engine::Color3 kProblemText{255, 200, 200};
constexpr int kQuestionZ = 9;

constexpr const char* kButtonNames[kButtonCount] = {"undo",  "redo", "solve",  "play",
                                                    "watch", "save", "export", "import",
                                                    "share", "name", "time",   "back"};

// `text` broken between words into lines of at most `width` characters.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
    width = std::max<size_t>(width, 1);
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        std::string word =
            text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        while (word.size() > width) {
            if (!line.empty())
                lines.push_back(std::move(line));
            line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

// The lines of `text` at the screen's width: at `scale`, shrunk to fit the width down to
// `least` (none when 0), and broken into further lines when that is still too wide.
std::vector<std::string> FitLines(const std::string& text, float& scale, float least) {
    const float width = kScreenWidth - 2 * kEdge;
    scale = std::max(scale, least);
    const float full = static_cast<float>(text.size() * GlyphWidth());
    if (full * scale <= width)
        return {text};
    if (least <= 0 || width / std::max(full, 1.0f) >= least) {
        scale = width / std::max(full, 1.0f);
        return {text};
    }
    return Wrapped(text, static_cast<size_t>(width / (static_cast<float>(GlyphWidth()) * scale)));
}

// The mark beside an entry the linter has a message on: a "!" in a box, so that a problem shows
// in its shape as well as in the entry's red.
engine::Ref<engine::Node> ProblemMark(engine::Vec2 at) {
    auto mark = engine::Node::create();
    mark->setPosition(at);
    mark->addChild(Panel(0, 0, 26, 26, {255, 255, 255}, 255));
    mark->addChild(Panel(0, 0, 22, 22, {200, 30, 30}, 255));
    mark->addChild(Text("!"));
    return mark;
}

// The node that shows an entry as the play field would: the actor, door, hand or tile.
engine::Ref<engine::Node> EntryNode(const Entry& e, bool tile, int doorNumber) {
    // Falls through to the plain square when the type is unknown or a create call returns null.
    // Every entry thus gets a node, which keeps the node lists in step with the level's lists.
    if (tile) {
        if (e.type >= 0 && e.type < HitRect::kTypeCount)
            return engine::Sprite::create("caoping" + std::to_string(e.type) + ".png");
    } else if (const PieceKind* kind = FindPieceKind(e.type)) {
        if (engine::Ref<BaseHitPlayerNPC> actor = kind->create()) {
            auto vo = GamePlayerVo::create();
            vo->type = e.type;
            vo->fangxiang = e.facing;
            actor->SetPlayerData(vo.get(), 0);
            return actor;
        }
    } else if (e.type == kDoorType) {
        if (auto door = ChuanSongSprite::create()) {
            door->SetData(doorNumber, e.facing);
            return door;
        }
    } else if (e.type == kTutorialHandType) {
        if (auto hand = YinDaoSprite::create())
            return hand;
    }
    // A type the game does not know: a plain square the linter's message stands on.
    return Panel(0, 0, 40, 40, kProblemTint, 255);
}

// Half the size of an entry's box: the piece table's box for a piece, else its picture.
engine::Size HalfSize(const Entry& e, const engine::Node& node) {
    if (const PieceKind* kind = FindPieceKind(e.type)) {
        return {static_cast<float>(kind->boxWidth) / 2, static_cast<float>(kind->boxHeight) / 2};
    }
    const engine::Rect box = node.boundingBox();
    return {box.size.width / 2, box.size.height / 2};
}

// A drop this near the screen's edge, or in the strip, takes the entry off the field.
bool OffField(engine::Vec2 p, float fieldTop) {
    return p.x < kEdge || p.x > kScreenWidth - kEdge || p.y < kEdge || p.y > fieldTop;
}

// Fresh records in the order of the level's list. The order carries meaning, as Rebuild numbers
// doors by it.
std::vector<engine::Ref<GamePlayerVo>> PieceRecords(const Level& level) {
    std::vector<engine::Ref<GamePlayerVo>> out;
    for (const Entry& e : level.pieces) {
        auto vo = GamePlayerVo::create();
        vo->type = e.type;
        vo->posx = e.x;
        vo->posy = e.y;
        vo->fangxiang = e.facing;
        out.push_back(vo);
    }
    return out;
}

// As PieceRecords, but tile records carry no facing.
std::vector<engine::Ref<CaoPingVo>> TileRecords(const Level& level) {
    std::vector<engine::Ref<CaoPingVo>> out;
    for (const Entry& e : level.tiles) {
        auto vo = CaoPingVo::create();
        vo->type = e.type;
        vo->posx = e.x;
        vo->posy = e.y;
        out.push_back(vo);
    }
    return out;
}

// Rides along with a level played from the editor, in the play field's scene: gives the
// solver's touches at their frames when watching, and goes back to the editor after a win or
// a loss, or when the player leaves the field.
class PlayWatcher : public engine::Node {
  public:
    // editorScene_ holds the editor's scene while the field is running, and that is what keeps the
    // plain editor_ pointer valid.
    PlayWatcher(engine::Ref<engine::Scene> editorScene, EditorLayer* editor, solve::Plan plan)
        : editorScene_(std::move(editorScene)), editor_(editor), plan_(std::move(plan)) {}

    void onEnter() override {
        engine::Node::onEnter();
        // This runs as the field's scene starts, before the field's first frame: a touch
        // the plan gives before frame 0 is delivered now, as input of that frame would be.
        Touches(0, true);
        scheduleUpdate();
        // After the field's own check of the outcome, which it scheduled first.
        schedule("outcome", [this](float) { Outcome(); });
    }

    // Gives the touches of the next frame.
    void update(float) override {
        if (back_)
            return;
        // Advanced before the touches are queued, so the first update gives those of frame 1;
        // onEnter has already delivered those of frame 0.
        ++frame_;
        Touches(frame_, false);
    }

  private:
    void Outcome() {
        if (back_)
            return;
        const DanLi* state = DanLi::GetDanLi();
        // A pause alone does not end the play: the result must also be nonzero or the current
        // layer must be the win dialog, so an ordinary pause dialog leaves outcome_ empty. Once
        // the outcome is known this block is skipped.
        if (state->isPause && outcome_.empty()) {
            // The frame that ran is the one before the touches just given.
            const int frame = frame_ - 1;
            if (state->gameResult != 0) {
                outcome_ = "lost in frame " + std::to_string(frame);
            } else if (dynamic_cast<GameWinLayer*>(LayerManager::GetInsten()->currLayer)) {
                outcome_ = "won with " + std::to_string(state->starCount) + " star" +
                           (state->starCount == 1 ? "" : "s") + " in frame " +
                           std::to_string(frame);
            }
        }
        // The result dialog shows for a while, then the editor comes back by itself.
        if (!outcome_.empty() && ++shownFor_ >= kResultFrames)
            Back();
    }

  public:
    // The player left the field sooner, through a dialog's button: the screen that button
    // opened gives way to the editor at the next frame.
    void onExit() override {
        // Also reached when Back itself replaced the scene; back_ is set by then, so the second
        // call does nothing.
        Back();
        engine::Node::onExit();
    }

  private:
    // Frames the win or lose dialog shows before the editor comes back.
    static constexpr int kResultFrames = 120;

    // Sends the plan's taps for one frame, each as a press and release at the same point. With now
    // they are dispatched at once, otherwise queued. The whole plan is scanned, so its order by
    // frame does not matter.
    void Touches(int frame, bool now) {
        for (const solve::Touch& t : plan_) {
            if (t.frame != frame)
                continue;
            engine::EventDispatcher& events = engine::events();
            if (now) {
                events.dispatchTouch(engine::TouchPhase::Began, 0, {t.x, t.y});
                events.dispatchTouch(engine::TouchPhase::Ended, 0, {t.x, t.y});
            } else {
                events.queueTouch(engine::TouchPhase::Began, 0, {t.x, t.y});
                events.queueTouch(engine::TouchPhase::Ended, 0, {t.x, t.y});
            }
        }
    }

    void Back() {
        if (back_)
            return;
        // Set before the scene is replaced, because leaving the field calls onExit and through it
        // Back again.
        back_ = true;
        editor_->ShowPlayOutcome(outcome_.empty() ? "left the level" : outcome_);
        engine::director().replaceScene(editorScene_);
    }

    engine::Ref<engine::Scene> editorScene_;  // kept while the field runs
    EditorLayer* editor_;                     // in editorScene_
    solve::Plan plan_;
    int frame_ = 0;  // the field's frames run, counted from 0
    int shownFor_ = 0;
    bool back_ = false;
    std::string outcome_;
};

// What the editor says of a job of `work` ("linter") that ended without an answer.
std::string StoppedWithoutAnswer(const char* work, const Job& job) {
    const std::string why = job.failure();
    return std::string("the ") + work + " stopped without an answer" +
           (why.empty() ? "" : ": " + why);
}

}  // namespace

// One touch in progress, from the press to the release. It names its entry by list and index and
// not by node, since Rebuild may replace the nodes during a drag, for instance when a linter
// answer arrives.
struct EditorLayer::Grab {
    enum class From { Palette, Piece, Tile };
    From from = From::Palette;
    size_t index = 0;  // in the palette or in the level's pieces or tiles
    engine::Vec2 start;
    engine::Vec2 offset;  // the entry's centre from the touch
    bool moved = false;
    engine::Ref<engine::Node> ghost;  // the new piece a palette drag carries
};

void PlayOwnLevel(const Level& level, const std::string& recordKey) {
    DanLi::GetDanLi()->PrepareOwnLevel(level.number, PieceRecords(level), TileRecords(level),
                                       recordKey);
    engine::director().replaceScene(SceneManager::GetInteren()->ChangedScene(2));
}

engine::Ref<engine::Node> LevelPicture(const Level& level, float scale) {
    auto picture = engine::Node::create();
    picture->setScale(scale);
    for (const Entry& e : level.tiles) {
        auto node = EntryNode(e, true, 0);
        node->setPosition(static_cast<float>(e.x), static_cast<float>(e.y));
        picture->addChild(node, 0);
    }
    int doors = 0;
    for (const Entry& e : level.pieces) {
        auto node = EntryNode(e, false, e.type == kDoorType ? doors++ : 0);
        node->setPosition(static_cast<float>(e.x), static_cast<float>(e.y));
        picture->addChild(node, e.type == kDoorType ? 0 : 1);
    }
    return picture;
}

EditorLayer::EditorLayer(Opening opening, EditorHost host)
    : level_(std::move(opening.level)),
      host_(std::move(host)),
      opened_(std::move(opening.opened)),
      name_(CleanName(opening.name)),
      target_(std::move(opening.target)),
      savedLevel_(level_),
      savedName_(name_) {}

engine::Ref<EditorLayer> EditorLayer::create(Opening opening, EditorHost host) {
    engine::Ref<EditorLayer> layer(new EditorLayer(std::move(opening), std::move(host)));
    if (!layer->init())
        return nullptr;
    layer->OfferDraft();
    return layer;
}

engine::Ref<engine::Scene> EditorLayer::SceneFor(Opening opening, EditorHost host) {
    auto editor = create(std::move(opening), std::move(host));
    if (!editor)
        return nullptr;
    auto scene = engine::Scene::create();
    scene->addChild(editor);
    return scene;
}

bool EditorLayer::OpenAtStart(int number, EditorHost host, std::string& why) {
    // Tested before LoadLevel, which takes the shelf by reference.
    if (!host.shelf) {
        why = "the editor has nowhere to keep levels";
        return false;
    }
    Level level;
    bool own = false;
    if (!LoadLevel(number, *host.shelf, engine::files(), level, own, why))
        return false;
    const std::string n = std::to_string(number);
    return OpenAtStart(std::move(level),
                       own ? "your own copy of level " + n
                           : "level " + n + " as shipped; save keeps your own copy",
                       std::move(host), why);
}

bool EditorLayer::OpenAtStart(Level level, std::string opened, EditorHost host, std::string& why) {
    Opening opening;
    opening.target = {SaveTarget::Kind::Own, "guanka" + std::to_string(level.number), {}};
    opening.name = "your level " + std::to_string(level.number);
    opening.level = std::move(level);
    opening.opened = std::move(opened);
    return OpenAtStart(std::move(opening), std::move(host), why);
}

bool EditorLayer::OpenAtStart(Opening opening, EditorHost host, std::string& why) {
    if (!host.shelf) {
        why = "the editor has nowhere to keep levels";
        return false;
    }
    auto scene = SceneFor(std::move(opening), std::move(host));
    if (!scene) {
        why = "the editor could not be set up";
        return false;
    }
    engine::director().replaceScene(scene);
    engine::director().applyPendingScene();
    return true;
}

StripLayout StripLayout::For(float fingertip, size_t cells, size_t pageCells) {
    StripLayout l;
    // The palette's cells across the screen: 72 points apart while they fit, and closer and
    // smaller when there are more, so that every cell stays on the screen.
    const float span = kScreenWidth - 2 * kPaletteLeft;
    l.paletteStep =
        cells < 2 ? kPaletteStep : std::min(kPaletteStep, span / static_cast<float>(cells - 1));
    const float shrink = (l.paletteStep - kPaletteGap) / kPaletteCellW;
    l.cellW = l.grabW = kPaletteCellW * shrink;
    l.cellH = l.grabH = kPaletteCellH * shrink;
    l.paletteY = kPaletteY;
    l.paletteLeft = kPaletteLeft;
    l.buttonY = kButtonY;
    if (fingertip <= l.paletteStep)
        return l;
    // Two rows a fingertip high over the field: a page of the palette's cells, each grabbed
    // in the whole of its step and up to the screen's top edge, with the page button after
    // them; and the buttons, whose touch areas reach down to the field.
    l.compact = true;
    l.fieldTop = 540;
    l.pageCells = pageCells;
    const float pageButtonWidth = 124 + 2 * kEdge;
    l.paletteStep = (kScreenWidth - kEdge - pageButtonWidth) / static_cast<float>(pageCells);
    l.paletteLeft = kEdge + l.paletteStep / 2;
    l.paletteY = 675;
    l.cellW = l.paletteStep - kPaletteGap;
    l.cellH = 80;
    l.grabW = l.paletteStep;
    l.grabH = 90;
    l.buttonY = 585;
    l.leastText = fingertip / kFingertipsPerText / static_cast<float>(GlyphHeight());
    return l;
}

engine::Ref<engine::Node> EditorLayer::FittedText(const std::string& text, engine::Vec2 at,
                                                  float scale, engine::Color3 colour) const {
    const std::vector<std::string> lines = FitLines(text, scale, layout_.leastText);
    auto block = engine::Node::create();
    float y = at.y;
    for (const std::string& line : lines) {
        // Each line on a dark plate of its own, so that it reads over any background.
        auto label = Text(line);
        label->setScale(scale);
        label->setColor(colour);
        const float width = static_cast<float>(line.size() * GlyphWidth()) * scale;
        const float x = std::clamp(at.x, kEdge + width / 2, kScreenWidth - kEdge - width / 2);
        label->setPosition(x, y);
        auto holder = engine::Node::create();
        holder->addChild(
            Panel(x, y, width + 10, static_cast<float>(GlyphHeight()) * scale + 4, kPlate, 210));
        holder->addChild(label);
        block->addChild(holder);
        y -= static_cast<float>(GlyphHeight()) * scale;
    }
    return block;
}

bool EditorLayer::init() {
    if (!BaseScene::init())
        return false;
    for (const PieceKind& kind : PieceKinds())
        palette_.push_back({false, kind.type, -1});
    palette_.push_back({false, kDoorType, 0});
    palette_.push_back({false, kDoorType, 1});
    palette_.push_back({false, kTutorialHandType, -1});
    for (int t = 0; t < HitRect::kTypeCount; ++t)
        palette_.push_back({true, t, -1});

    auto background = engine::Sprite::create("bg.png");
    background->setPosition(kScreenWidth / 2, kScreenHeight / 2);
    addChild(background, 0);
    auto field = engine::Node::create();
    field_ = field.get();
    addChild(field, kFieldZ);
    layout_ = StripLayout::For(engine::events().minTouchSize(), palette_.size(), PageCells());
    BuildStrip();

    touches_ = engine::TouchListener::create();
    touches_->swallow = true;
    touches_->onBegan = [this](const engine::Touch& t) {
        std::optional<Grab> grab = GrabAt(t.location);
        if (!grab)
            return false;
        if (grab->from == Grab::From::Palette)
            ShowStatus(paletteName(grab->index) + ": drag it onto the field");
        held_ = std::make_unique<Grab>(std::move(*grab));
        return true;
    };
    touches_->onMoved = [this](const engine::Touch& t) { Drag(t.location); };
    touches_->onEnded = [this](const engine::Touch& t) { Drop(t.location); };
    touches_->onCancelled = [this](const engine::Touch&) {
        held_.reset();
        Rebuild();
    };
    ShowStatus(opened_);
    return true;
}

void EditorLayer::BuildStrip() {
    auto strip = engine::Node::create();
    strip_ = strip.get();
    addChild(strip, kStripZ);
    const StripLayout& l = layout_;
    const float textScale = std::max(1.0f, l.leastText);
    strip_->addChild(Panel(kScreenWidth / 2, (l.fieldTop + kScreenHeight) / 2, kScreenWidth,
                           kScreenHeight - l.fieldTop, {40, 36, 64}, 230));
    for (size_t i = 0; i < palette_.size(); ++i) {
        if (!paletteShown(i))
            continue;
        const PaletteItem& item = palette_[i];
        Entry e;
        e.type = item.type;
        engine::Ref<engine::Node> node = EntryNode(e, item.tile, std::max(item.door, 0));
        const engine::Size size = node->contentSize();
        const float scale = std::min(
            {1.0f, l.cellW / std::max(size.width, 1.0f), l.cellH / std::max(size.height, 1.0f)});
        const engine::Vec2 cell = paletteCell(i);
        node->setScale(scale);
        node->setPosition(cell);
        strip_->addChild(Panel(cell.x, cell.y, l.cellW + 4, l.cellH + 4, {90, 84, 130}, 255));
        strip_->addChild(node);
        if (item.door >= 0) {
            auto label = Text(std::to_string(item.door));
            label->setScale(textScale);
            label->setPosition(cell.x + l.cellW / 2 - 6 * textScale,
                               cell.y - l.cellH / 2 + 10 * textScale);
            strip_->addChild(label);
        }
    }
    // A button's word: its picture, which each language has in its own, where the picture list
    // has one, or else the glyph strip's text.
    const auto labelled = [textScale](engine::Ref<engine::ImageButton> button, const char* name) {
        const std::string picture = std::string("editor_") + name + ".png";
        engine::Ref<engine::Node> label;
        if (pictures::Find(picture))
            label = engine::Sprite::create(picture);
        else
            label = Text(name);
        label->setScale(textScale);
        const engine::Size size = button->contentSize();
        label->setPosition(size.width / 2, size.height / 2 + 2);
        button->addChild(label);
        return button;
    };
    std::vector<engine::Ref<engine::ImageButton>> buttons;
    for (int b = 0; b < kButtonCount; ++b) {
        auto button = engine::ImageButton::create("editor_button.png", "editor_button1.png",
                                                  [this, b](engine::ImageButton*) {
                                                      switch (static_cast<Button>(b)) {
                                                          case Button::Undo:
                                                              Undo();
                                                              break;
                                                          case Button::Redo:
                                                              Redo();
                                                              break;
                                                          case Button::Solve:
                                                              Solve();
                                                              break;
                                                          case Button::Play:
                                                              Play();
                                                              break;
                                                          case Button::Watch:
                                                              Watch();
                                                              break;
                                                          case Button::Save:
                                                              Save();
                                                              break;
                                                          case Button::Export:
                                                              Export();
                                                              break;
                                                          case Button::Import:
                                                              Import();
                                                              break;
                                                          case Button::Share:
                                                              Share();
                                                              break;
                                                          case Button::Name:
                                                              Name();
                                                              break;
                                                          case Button::Time:
                                                              Time();
                                                              break;
                                                          case Button::Back:
                                                              Back();
                                                              break;
                                                      }
                                                  });
        button->setPosition(buttonCentre(static_cast<Button>(b)));
        if (static_cast<Button>(b) == Button::Back) {
            // Escape, and the phone's Back key, leave the editor as this button does.
            button->setShortcuts(engine::shortcut::Back);
            backButton_ = button.get();
        }
        buttons.push_back(labelled(button, kButtonNames[b]));
    }
    if (const std::optional<engine::Vec2> at = pageButtonCentre()) {
        // The palette's other page; the strip is made again for it.
        auto page = engine::ImageButton::create("editor_button.png", "editor_button1.png",
                                                [this](engine::ImageButton*) {
                                                    palettePage_ = 1 - palettePage_;
                                                    RemakeStrip();
                                                });
        page->setPosition(*at);
        buttons.push_back(labelled(page, palettePage_ == 0 ? "tiles" : "pieces"));
    }
    strip_->addChild(engine::Menu::create(buttons));

    auto status = engine::Node::create();
    statusLine_ = status.get();
    strip_->addChild(status);
    ShowStatus(status_);
    auto progress = Text("");
    progressLabel_ = progress.get();
    progress->setScale(textScale);
    progress->setPosition(kScreenWidth / 2, l.fieldTop - 14 * textScale);
    strip_->addChild(progress);
    // The level's name and time allowance, at the field's top left.
    auto properties = Text("");
    propertiesLabel_ = properties.get();
    strip_->addChild(properties);
}

void EditorLayer::FitStrip() {
    const StripLayout wanted =
        StripLayout::For(engine::events().minTouchSize(), palette_.size(), PageCells());
    if (wanted.compact == layout_.compact && wanted.leastText == layout_.leastText)
        return;
    layout_ = wanted;
    RemakeStrip();
}

void EditorLayer::RemakeStrip() {
    const std::string progress = progressLabel_->text();
    // The page button's handler comes here from inside the strip's menu, which the button
    // keeps alive until the handler returns.
    strip_->removeFromParent();
    BuildStrip();
    progressLabel_->setText(progress);
    Rebuild();
    ShowProperties();
}

void EditorLayer::ShowProperties() {
    const int frames =
        DanLi::GetDanLi()
            ->gkTime[static_cast<size_t>(std::clamp(level_.number, 1, DanLi::kLevelCount) - 1)];
    const std::string text = "\"" + (name_.empty() ? std::string("unnamed") : name_) +
                             "\", time as level " + std::to_string(level_.number) + " (" +
                             std::to_string(frames / 60) + " s)" + (unsaved() ? ", unsaved" : "");
    propertiesLabel_->setText(text);
    // Small, but never under the least text of a strip made for fingers.
    const float scale = std::max(0.8f, layout_.leastText);
    propertiesLabel_->setScale(scale);
    propertiesLabel_->setPosition(
        kEdge + static_cast<float>(text.size() * GlyphWidth()) * scale / 2, layout_.fieldTop - 14);
}

engine::Vec2 EditorLayer::buttonCentre(Button button) const {
    return {kButtonLeft + kButtonStep * static_cast<float>(button), layout_.buttonY};
}

size_t EditorLayer::PageCells() const {
    const size_t tiles = static_cast<size_t>(std::count_if(
        palette_.begin(), palette_.end(), [](const PaletteItem& i) { return i.tile; }));
    return std::max(tiles, palette_.size() - tiles);
}

bool EditorLayer::paletteShown(size_t index) const {
    return !layout_.compact || palette_[index].tile == (palettePage_ == 1);
}

engine::Vec2 EditorLayer::paletteCell(size_t index) const {
    size_t slot = index;
    if (layout_.compact) {
        slot = 0;
        for (size_t i = 0; i < index; ++i)
            slot += paletteShown(i) == paletteShown(index) ? 1 : 0;
    }
    return {layout_.paletteLeft + layout_.paletteStep * static_cast<float>(slot), layout_.paletteY};
}

std::optional<engine::Vec2> EditorLayer::pageButtonCentre() const {
    if (!layout_.compact)
        return std::nullopt;
    const float lastCellEdge = layout_.paletteLeft +
                               layout_.paletteStep * static_cast<float>(layout_.pageCells - 1) +
                               layout_.grabW / 2;
    return engine::Vec2{(lastCellEdge + kScreenWidth) / 2, layout_.paletteY};
}

float EditorLayer::smallestText() const {
    float least = 0;
    const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        if (!node.isVisible())
            return;
        const auto* label = dynamic_cast<const engine::NumberLabel*>(&node);
        if (label && !label->text().empty()) {
            const engine::Affine& m = label->nodeToWorldTransform();
            const float height = static_cast<float>(GlyphHeight()) * std::hypot(m.c, m.d);
            least = least > 0 ? std::min(least, height) : height;
        }
        for (const auto& child : node.children())
            visit(*child);
    };
    visit(*this);
    return least;
}

EditorLayer::~EditorLayer() {
    // Puts the player's store back if the editor goes away while a play is still under way.
    EndPlayStore();
}

// Gives the game a copy of the player's values and keeps the real store aside, so a play starts
// from the player's progress but saves elsewhere. EndPlayStore must come before the next call, as
// a second one would overwrite the store kept in playerStore_.
void EditorLayer::BeginPlayStore() {
    engine::Engine& e = *engine::Engine::current();
    auto copy = std::make_unique<engine::MemoryStore>();
    // Copied while e.store still holds the player's values; the move below empties it.
    for (const auto& [key, value] : e.store->all())
        copy->setInt(key, value);
    playerStore_ = std::move(e.store);
    e.store = std::move(copy);
}

// Reverses BeginPlayStore. It does nothing when no play is open or the engine is gone, so onEnter
// and the destructor may both call it without checking.
void EditorLayer::EndPlayStore() {
    engine::Engine* game = engine();
    if (!playerStore_ || !game)
        return;
    engine::Engine& e = *game;
    // The frame under way closes its batch of saves on the copy it began on, so the copy
    // lasts until the next play.
    playStore_ = std::move(e.store);
    e.store = std::move(playerStore_);
    // The game state's records may hold the play's win; they come back from the store.
    DanLi::GetDanLi()->GetUserData();
}

void EditorLayer::onEnter() {
    BaseScene::onEnter();
    // Done early, so what follows already works on the player's store and records.
    EndPlayStore();
    SceneManager::GetInteren()->currScene = this;
    engine::audio().stopBackgroundMusic(false);
    // Removed first so that coming back from a play does not leave the same listener registered
    // twice.
    engine::events().removeTouchListener(touches_.get());
    engine::events().addTouchListener(touches_, this);
    scheduleUpdate();
    // Coming back from play, the scene's clean-up stopped the pieces' animations.
    Rebuild();
    // Starts the first check. After a play the level is unchanged, so a finished result is kept
    // and a running job is left to finish.
    if (!lintJob_ && !linted_)
        Judge();
}

void EditorLayer::onExit() {
    held_.reset();
    BaseScene::onExit();
}

void EditorLayer::update(float) {
    FitStrip();
    question_.Tidy();
    PollJobs();
}

void EditorLayer::SetOnKeyDown(int keyCode) {
    if (typingName_) {
        constexpr int kBackspace = 8;
        if (keyCode == engine::keys::Enter || keyCode == engine::keys::Escape) {
            Name();
        } else if (keyCode == kBackspace) {
            if (!name_.empty())
                name_.pop_back();
            KeepDraft();
            ShowName();
        } else if (keyCode >= ' ' && keyCode <= '~' && name_.size() < kMaxNameLength &&
                   (keyCode != ' ' || (!name_.empty() && name_.back() != ' '))) {
            name_ += static_cast<char>(keyCode);
            KeepDraft();
            ShowName();
        }
        return;
    }
    if (question_.open())
        return;
    if (keyCode == engine::keys::ctrl('z'))
        Undo();
    else if (keyCode == engine::keys::ctrl('y'))
        Redo();
}

void EditorLayer::ShowStatus(const std::string& text) {
    status_ = text;
    if (!statusLine_)
        return;
    // Left-aligned at the foot of the screen, on a band as tall as its lines.
    statusLine_->removeAllChildren();
    float scale = 1;
    const std::vector<std::string> lines = FitLines(text, scale, layout_.leastText);
    const float lineHeight = 24 * std::max(1.0f, scale);
    const float band = lineHeight * static_cast<float>(lines.size());
    statusLine_->addChild(Panel(kScreenWidth / 2, band / 2, kScreenWidth, band, {40, 36, 64}, 200));
    for (size_t i = 0; i < lines.size(); ++i) {
        auto label = Text(lines[i]);
        label->setScale(scale);
        label->setPosition(kEdge + static_cast<float>(lines[i].size() * GlyphWidth()) * scale / 2,
                           band - lineHeight * (static_cast<float>(i) + 0.5f));
        statusLine_->addChild(label);
    }
}

void EditorLayer::ShowPlayOutcome(const std::string& outcome) {
    ShowStatus("played: " + outcome);
}

void EditorLayer::Rebuild() {
    ShowProperties();
    field_->removeAllChildren();
    pieceNodes_.clear();
    tileNodes_.clear();
    for (const Entry& e : level_.tiles) {
        auto node = EntryNode(e, true, 0);
        node->setPosition(static_cast<float>(e.x), static_cast<float>(e.y));
        field_->addChild(node, 0);
        tileNodes_.push_back(node);
    }
    int doors = 0;
    for (const Entry& e : level_.pieces) {
        auto node = EntryNode(e, false, e.type == kDoorType ? doors++ : 0);
        node->setPosition(static_cast<float>(e.x), static_cast<float>(e.y));
        field_->addChild(node, e.type == kDoorType ? 0 : 1);
        pieceNodes_.push_back(node);
    }
    // The linter's messages: the entry turns red and the first message stands above it.
    float wholeLevelY = 36;
    std::vector<bool> shown(level_.pieces.size() + level_.tiles.size(), false);
    for (const LintMessage& m : lint_) {
        const auto& nodes = m.tiles ? tileNodes_ : pieceNodes_;
        if (m.entry < 0 || static_cast<size_t>(m.entry) >= nodes.size()) {
            auto text = FittedText("! " + m.text, {kScreenWidth / 2, wholeLevelY}, 0.8f);
            wholeLevelY += 20 * static_cast<float>(text->children().size()) *
                           std::max(1.0f, layout_.leastText / 0.8f);
            field_->addChild(text, 3);
            continue;
        }
        engine::Node& node = *nodes[static_cast<size_t>(m.entry)];
        node.setColor(kProblemTint);
        const size_t slot = static_cast<size_t>(m.entry) + (m.tiles ? level_.pieces.size() : 0);
        if (shown[slot])
            continue;
        shown[slot] = true;
        const engine::Rect box = node.boundingBox();
        field_->addChild(ProblemMark({box.minX(), box.maxY() - 14}), kMarkZ + 1);
        // Above the entry, but below the solver's progress line and the strip.
        const float y = std::min(box.maxY() + 10, layout_.fieldTop - 40);
        field_->addChild(FittedText(m.text, {node.positionX(), y}, 0.75f, kProblemText), kMarkZ);
    }
}

// The way in for edits that should be undoable. A level equal to the present one adds no undo
// step, but the redraw is still needed to put back nodes that a drag has moved.
void EditorLayer::Change(const Level& next) {
    if (next == level_) {
        Rebuild();
        return;
    }
    // Recorded before level_ is overwritten, since the history needs the level as it was.
    history_.Record(level_);
    level_ = next;
    Changed();
}

void EditorLayer::Changed() {
    // What the foot line said was about the level before the change.
    ShowStatus("");
    KeepDraft();
    lint_.clear();
    verdict_.reset();
    solveJob_.reset();
    progressLabel_->setText("");
    // The line spoke of the level as it was (a verdict, a play, a save).
    ShowStatus("");
    Rebuild();
    Judge();
}

// Starts a check of level_ and drops any earlier job first, so an answer about an older level is
// not shown. Without a job starter nothing is checked and linted_ stays false.
void EditorLayer::Judge() {
    lintJob_.reset();
    linted_ = false;
    if (host_.startJob)
        lintJob_ = host_.startJob(LintWork(level_));
}

void EditorLayer::PollJobs() {
    if (lintJob_ && lintJob_->poll()) {
        std::vector<LintMessage> messages;
        if (lintJob_->failed() || !ReadLintAnswer(lintJob_->answer(), messages)) {
            messages = {{false, -1, StoppedWithoutAnswer("linter", *lintJob_)}};
        }
        lintJob_.reset();
        lint_ = std::move(messages);
        linted_ = true;
        Rebuild();
    }
    if (!solveJob_)
        return;
    if (!solveJob_->poll()) {
        progressLabel_->setText("solving: " + solveJob_->progress());
        return;
    }
    SolveVerdict v;
    if (solveJob_->failed() || !ReadSolveAnswer(solveJob_->answer(), v)) {
        ShowStatus(StoppedWithoutAnswer("solver", *solveJob_));
    } else {
        verdict_ = v;
        ShowStatus(DescribeVerdict(v));
    }
    solveJob_.reset();
    progressLabel_->setText("");
}

std::optional<EditorLayer::Grab> EditorLayer::GrabAt(engine::Vec2 p) const {
    for (size_t i = 0; i < palette_.size(); ++i) {
        if (!paletteShown(i))
            continue;
        const engine::Vec2 c = paletteCell(i);
        if (std::abs(p.x - c.x) <= layout_.grabW / 2 && std::abs(p.y - c.y) <= layout_.grabH / 2) {
            Grab g;
            g.from = Grab::From::Palette;
            g.index = i;
            g.start = p;
            return g;
        }
    }
    if (p.y > layout_.fieldTop)
        return std::nullopt;
    // Pieces over tiles, the last drawn first.
    for (size_t i = pieceNodes_.size(); i-- > 0;) {
        if (pieceNodes_[i]->boundingBox().containsPoint(p)) {
            const Entry& e = level_.pieces[i];
            return Grab{Grab::From::Piece,
                        i,
                        p,
                        {static_cast<float>(e.x) - p.x, static_cast<float>(e.y) - p.y},
                        false,
                        nullptr};
        }
    }
    for (size_t i = tileNodes_.size(); i-- > 0;) {
        if (tileNodes_[i]->boundingBox().containsPoint(p)) {
            const Entry& e = level_.tiles[i];
            return Grab{Grab::From::Tile,
                        i,
                        p,
                        {static_cast<float>(e.x) - p.x, static_cast<float>(e.y) - p.y},
                        false,
                        nullptr};
        }
    }
    return std::nullopt;
}

namespace {

// Where an entry dragged to `p` comes to rest: its box kept on the field, then on its tile.
Entry Placed(const Level& level, Entry e, bool tile, engine::Vec2 p, const engine::Node& node,
             float fieldTop) {
    const engine::Size half = HalfSize(e, node);
    const float x = std::clamp(p.x, half.width, kScreenWidth - half.width);
    const float y = std::clamp(p.y, half.height, fieldTop - half.height);
    e.x = static_cast<int>(std::lround(x));
    e.y = static_cast<int>(std::lround(y));
    return tile ? e : Snapped(level, e);
}

}  // namespace

void EditorLayer::Drag(engine::Vec2 p) {
    if (!held_)
        return;
    Grab& g = *held_;
    if (!g.moved && std::hypot(p.x - g.start.x, p.y - g.start.y) < kTapSlop)
        return;
    g.moved = true;
    engine::Node* node = nullptr;
    Entry e;
    bool tile = false;
    if (g.from == Grab::From::Palette) {
        const PaletteItem& item = palette_[g.index];
        e.type = item.type;
        tile = item.tile;
        if (!g.ghost) {
            g.ghost = EntryNode(e, tile, std::max(item.door, 0));
            addChild(g.ghost, kGhostZ);
        }
        node = g.ghost.get();
    } else {
        tile = g.from == Grab::From::Tile;
        e = tile ? level_.tiles[g.index] : level_.pieces[g.index];
        node = (tile ? tileNodes_ : pieceNodes_)[g.index].get();
    }
    const engine::Vec2 at{p.x + g.offset.x, p.y + g.offset.y};
    if (OffField(p, layout_.fieldTop)) {
        node->setPosition(at);  // follows the touch out, to be taken off where it is let go
        node->setOpacity(110);
        return;
    }
    node->setOpacity(255);
    const Entry placed = Placed(level_, e, tile, at, *node, layout_.fieldTop);
    node->setPosition(static_cast<float>(placed.x), static_cast<float>(placed.y));
}

void EditorLayer::Drop(engine::Vec2 p) {
    if (!held_)
        return;
    Grab g = std::move(*held_);
    held_.reset();
    // A touch may end far from where it began with no move reported in between.
    g.moved = g.moved || std::hypot(p.x - g.start.x, p.y - g.start.y) >= kTapSlop;
    if (g.ghost)
        g.ghost->removeFromParent();
    Level next = level_;
    const bool tile = g.from == Grab::From::Tile;
    if (!g.moved) {
        // A tap turns a piece or a door round; tiles and the hand have no facing.
        if (g.from == Grab::From::Piece && level_.pieces[g.index].type != kTutorialHandType) {
            Entry& e = next.pieces[g.index];
            e.facing = e.facing == 1 ? -1 : 1;
            Change(next);
        }
        return;
    }
    if (OffField(p, layout_.fieldTop)) {
        if (g.from == Grab::From::Piece)
            next.pieces.erase(next.pieces.begin() + static_cast<std::ptrdiff_t>(g.index));
        else if (tile)
            next.tiles.erase(next.tiles.begin() + static_cast<std::ptrdiff_t>(g.index));
        Change(next);
        return;
    }
    const engine::Vec2 at{p.x + g.offset.x, p.y + g.offset.y};
    if (g.from == Grab::From::Palette) {
        const PaletteItem& item = palette_[g.index];
        Entry e;
        e.type = item.type;
        auto node = EntryNode(e, item.tile, 0);
        e = Placed(level_, e, item.tile, at, *node, layout_.fieldTop);
        if (item.tile) {
            next.tiles.push_back(e);
        } else if (item.door == 0) {
            // Door 0 is the first door in the file.
            const auto first = std::find_if(next.pieces.begin(), next.pieces.end(),
                                            [](const Entry& x) { return x.type == kDoorType; });
            next.pieces.insert(first, e);
        } else {
            next.pieces.push_back(e);
        }
    } else {
        Entry& e = tile ? next.tiles[g.index] : next.pieces[g.index];
        const auto& nodes = tile ? tileNodes_ : pieceNodes_;
        e = Placed(level_, e, tile, at, *nodes[g.index], layout_.fieldTop);
    }
    Change(next);
}

void EditorLayer::Undo() {
    // Undo puts the earlier level straight into level_, so this goes to Changed and not to Change,
    // which would record a new step.
    if (history_.Undo(level_))
        Changed();
    else
        ShowStatus("nothing to undo");
}

void EditorLayer::Redo() {
    if (history_.Redo(level_))
        Changed();
    else
        ShowStatus("nothing to redo");
}

// Starts a solver job for the present level. A press while one is running replaces it, and any
// edit drops it through Changed.
void EditorLayer::Solve() {
    if (!host_.startJob) {
        ShowStatus("the solver cannot run here");
        return;
    }
    // The old verdict goes at once, so Watch cannot play its plan while the new answer is awaited.
    verdict_.reset();
    solveJob_ = host_.startJob(SolveWork(level_));
    progressLabel_->setText("solving");
    ShowStatus("solving level " + std::to_string(level_.number) + " as it stands");
}

void EditorLayer::Play() {
    PlayLevel(nullptr);
}

void EditorLayer::Watch() {
    // A verdict survives only as long as the level does not change, so a plan found here was made
    // for the level on the field.
    if (!verdict_ || !verdict_->won) {
        ShowStatus("nothing to watch: solve the level first");
        return;
    }
    PlayLevel(&verdict_->plan);
}

// Loads the editor's level into the game's state and switches to the play field. A null plan means
// the player plays; otherwise the watcher gives the plan's touches.
void EditorLayer::PlayLevel(const solve::Plan* plan) {
    DanLi* state = DanLi::GetDanLi();
    // The game counts levels from 0, so level 7 is stored as 6.
    state->currGK = level_.number - 1;
    // A fresh countdown and the level's time allowance; the entries are the editor's.
    state->GetCurrGKData();
    // Set after GetCurrGKData, so that the editor's entries are the ones left in place.
    state->playerVoVec = PieceRecords(level_);
    state->caoPingVoVec = TileRecords(level_);
    state->levelReadable = true;
    engine::Director& director = engine::director();
    // Taken before the switch: the watcher holds this Ref, which keeps the editor alive while
    // another scene runs.
    engine::Ref<engine::Scene> editorScene(director.runningScene());
    auto scene = SceneManager::GetInteren()->ChangedScene(2);
    // The watcher joins the scene before it starts, so its onEnter runs with the field's and can
    // give the touches of frame 0. It gets its own copy of the plan.
    scene->addChild(
        engine::Ref<PlayWatcher>(new PlayWatcher(editorScene, this, plan ? *plan : solve::Plan{})));
    director.replaceScene(scene);
    // A win in the editor is not the player's: the play saves into a copy of the store.
    BeginPlayStore();
}

void EditorLayer::Save() {
    SaveLevel();
}

bool EditorLayer::SaveLevel() {
    if (lintJob_) {
        ShowStatus("not saved yet: the linter is still checking the level");
        return false;
    }
    if (!lint_.empty()) {
        ShowStatus("not saved: the linter finds " + std::to_string(lint_.size()) +
                   (lint_.size() == 1 ? " problem" : " problems") + "; fix them first");
        return false;
    }
    std::string text;
    if (target_.kind == SaveTarget::Kind::File) {
        if (!host_.saveToFile) {
            ShowStatus("cannot save to files here");
            return false;
        }
        const std::string why = host_.saveToFile(target_.path, level_, name_);
        if (!why.empty()) {
            ShowStatus("not saved: " + why);
            return false;
        }
        text = "saved to " + target_.path;
    } else {
        SaveTarget target = target_;
        // A copy of a level has no name of its own: renamed, it becomes a level of its own.
        if (target.id.rfind("guanka", 0) == 0 && name_ != savedName_)
            target.kind = SaveTarget::Kind::NewOwn;
        if (target.kind == SaveTarget::Kind::NewOwn)
            target = {SaveTarget::Kind::Own, NewOwnId(*host_.shelf), {}};
        // The player's copy of a level is named by its number, its time allowance.
        if (target.id.rfind("guanka", 0) == 0)
            target.id = "guanka" + std::to_string(level_.number);
        if (name_.empty())
            name_ = "my level " + target.id.substr(target.id.find('-') + 1);
        if (!WriteOwnLevel(*host_.shelf, target.id, level_, name_)) {
            ShowStatus("cannot save in " + host_.shelf->where());
            return false;
        }
        target_ = target;
        text = target.id.rfind("guanka", 0) == 0
                   ? "saved as your level " + std::to_string(level_.number)
                   : "saved as \"" + name_ + "\"";
        text += " in " + host_.shelf->where();
    }
    savedLevel_ = level_;
    savedName_ = name_;
    KeepDraft();
    ShowProperties();
    if (!verdict_)
        text += "; not yet solved: press solve to prove it can be won";
    else if (!verdict_->won)
        text = "WARNING: the solver found no win; " + text;
    ShowStatus(text);
    return true;
}

void EditorLayer::Name() {
    if (question_.open())
        return;
    // Where the platform has a box of its own to type into (a phone's keyboard comes with it),
    // the name comes back through SetName.
    if (!typingName_ && host_.askName && host_.askName(name_)) {
        ShowStatus("type the name in the box");
        return;
    }
    typingName_ = !typingName_;
    // While the name is typed, Backspace and Escape are the typing's, not the back button's.
    backButton_->setShortcuts(typingName_ ? 0 : engine::shortcut::Back);
    if (typingName_) {
        ShowName();
        return;
    }
    name_ = CleanName(name_);
    KeepDraft();
    ShowProperties();
    ShowStatus("name: \"" + name_ + "\"");
}

void EditorLayer::SetName(const std::string& name) {
    if (typingName_)
        Name();
    name_ = CleanName(name);
    KeepDraft();
    ShowProperties();
    ShowStatus("name: \"" + name_ + "\"");
}

void EditorLayer::ShowName() {
    ShowProperties();
    ShowStatus("type the name, Enter to end: " + name_ + "_");
}

void EditorLayer::Time() {
    if (question_.open())
        return;
    Level next = level_;
    next.number = level_.number % DanLi::kLevelCount + 1;
    Change(next);
    const int frames = DanLi::GetDanLi()->gkTime[static_cast<size_t>(next.number - 1)];
    ShowStatus("time allowance: as level " + std::to_string(next.number) + ", " +
               std::to_string(frames / 60) + " s");
}

void EditorLayer::Back() {
    if (typingName_)
        Name();
    if (question_.open())
        return;
    if (!unsaved()) {
        Leave();
        return;
    }
    question_.Ask(*this, kQuestionZ, "the level has unsaved changes",
                  {{"save",
                    [this] {
                        if (SaveLevel())
                            Leave();
                    }},
                   {"discard",
                    [this] {
                        savedLevel_ = level_;
                        savedName_ = name_;
                        KeepDraft();
                        Leave();
                    }},
                   {"stay", [] {}}});
}

void EditorLayer::Leave() {
    if (host_.leave) {
        host_.leave();
        return;
    }
    ChangeScene(0);
}

void EditorLayer::KeepDraft() {
    if (unsaved()) {
        if (!host_.shelf->write(kDraftFile, DraftJson(level_, name_, target_)))
            engine::log("cannot keep the editor's draft in %s", host_.shelf->where().c_str());
    } else if (host_.shelf->read(kDraftFile)) {
        host_.shelf->remove(kDraftFile);
    }
}

void EditorLayer::OfferDraft() {
    const std::optional<std::string> text = host_.shelf->read(kDraftFile);
    if (!text)
        return;
    Opening draft;
    if (!ParseDraft(*text, draft.level, draft.name, draft.target)) {
        ShowStatus("a draft left from last time cannot be read; it is kept as " +
                   std::string(kDraftFile) + ".bad");
        host_.shelf->write(std::string(kDraftFile) + ".bad", *text);
        host_.shelf->remove(kDraftFile);
        return;
    }
    question_.Ask(
        *this, kQuestionZ,
        "unsaved work from last time" + (draft.name.empty() ? "" : ": \"" + draft.name + "\""),
        {{"restore",
          [this, draft] {
              // The draft is what was there: the editor carries on with it unsaved.
              history_.Record(level_);
              level_ = draft.level;
              name_ = draft.name;
              target_ = draft.target;
              // No level has the number 0: the restored work stays unsaved until it is
              // saved.
              savedLevel_ = Level{};
              savedLevel_.number = 0;
              Changed();
              ShowStatus("the unsaved work from last time is back");
          }},
         {"discard", [this] {
              host_.shelf->remove(kDraftFile);
              ShowStatus(opened_);
          }}});
}

engine::Vec2 EditorLayer::answerCentre(size_t index) const {
    return question_.answerCentre(index);
}

std::string EditorLayer::paletteName(size_t index) const {
    if (index >= palette_.size())
        return {};
    const PaletteItem& item = palette_[index];
    if (item.tile)
        return "tile " + std::to_string(TileWidth(item.type)) + " wide";
    if (item.door >= 0)
        return "door " + std::to_string(item.door);
    if (item.type == kTutorialHandType)
        return "tutorial hand";
    const PieceKind* kind = FindPieceKind(item.type);
    return kind ? kind->name : "piece";
}

void EditorLayer::Export() {
    ShowStatus(host_.exportLevel ? host_.exportLevel(level_) : "export is not available here");
}

void EditorLayer::Import() {
    if (!host_.importText) {
        ShowStatus("import is not available here");
        return;
    }
    std::string why;
    const std::optional<std::string> text = host_.importText(why);
    if (!text) {
        ShowStatus("nothing imported: " + why);
        return;
    }
    Level read;
    // Parsed into a fresh level, so a refused file leaves the one being edited alone.
    why = ParseBundle(*text, read);
    if (!why.empty()) {
        ShowStatus("import refused: the file " + why);
        return;
    }
    // Going through Change makes the import one undo step. The level's number comes with it, so a
    // later save goes under the imported number.
    Change(read);
    ShowStatus("imported level " + std::to_string(read.number));
}

void EditorLayer::Share() {
    ShowStatus(host_.share ? host_.share(level_) : "sharing is not available here");
}

}  // namespace editor
