// The level editor in the page: the editor's host for the browser and opening the editor from
// the page's address. The page's side (pre.js) runs the workers, the download, the file picker
// and the clipboard.
#include "web/editor_page.h"

#include <emscripten.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_host.h"
#include "editor/editor_layer.h"
#include "editor/judging.h"
#include "editor/level.h"
#include "editor/own_levels_layer.h"
#include "engine/engine.h"
#include "engine/posix/posix_files.h"
#include "state/scene_manager.h"

namespace web {
namespace {

// The player's levels in the save folder, copied to IndexedDB after every write as the save
// file is.
class BrowserShelf : public editor::LevelShelf {
  public:
    bool write(const std::string& name, const std::string& text) override {
        if (!folder_.write(name, text))
            return false;
        EM_ASM({ Module.kirnoSaveWritten(); });
        return true;
    }
    std::optional<std::string> read(const std::string& name) const override {
        return folder_.read(name);
    }
    std::string where() const override { return "this browser's storage"; }
    std::vector<std::string> list() const override { return folder_.list(); }
    bool remove(const std::string& name) override {
        const bool removed = folder_.remove(name);
        EM_ASM({ Module.kirnoSaveWritten(); });
        return removed;
    }

  private:
    editor::FolderShelf folder_{kOwnLevelsDir, engine::posixFiles()};
};

// The text a JavaScript call hands back, freed here.
std::string TakeText(char* text) {
    std::string value = text ? text : "";
    std::free(text);
    return value;
}

EM_JS(int, jobStart, (const char* kind, const char* input),
      { return Module.kirnoJobs.start(UTF8ToString(kind), UTF8ToString(input)); });
EM_JS(int, jobState, (int id), { return Module.kirnoJobs.state(id); });
EM_JS(char*, jobProgress, (int id), { return stringToNewUTF8(Module.kirnoJobs.progress(id)); });
EM_JS(char*, jobAnswer, (int id), { return stringToNewUTF8(Module.kirnoJobs.answer(id)); });
EM_JS(void, jobDrop, (int id), { Module.kirnoJobs.drop(id); });
EM_JS(char*, jobFailure, (int id), { return stringToNewUTF8(Module.kirnoJobs.failure(id)); });

// A job run by a worker of the page (judge_worker.js), which builds the work again from its
// order: the closure itself cannot leave this module.
class WorkerJob : public editor::Job {
  public:
    explicit WorkerJob(const editor::WorkOrder& order)
        : id_(jobStart(order.kind.c_str(), order.input.c_str())) {}
    ~WorkerJob() override { jobDrop(id_); }
    WorkerJob(const WorkerJob&) = delete;
    WorkerJob& operator=(const WorkerJob&) = delete;

    bool poll() override {
        if (ended_)
            return true;
        // 0 running, 1 answered, 2 failed (the worker could not start or broke down).
        const int state = jobState(id_);
        progress_ = TakeText(jobProgress(id_));
        if (state == 0)
            return false;
        ended_ = true;
        failed_ = state != 1;
        if (failed_)
            failure_ = TakeText(jobFailure(id_));
        else
            answer_ = TakeText(jobAnswer(id_));
        return true;
    }
    const std::string& progress() const override { return progress_; }
    const std::string& answer() const override { return answer_; }
    bool failed() const override { return failed_; }
    std::string failure() const override { return failure_; }

  private:
    int id_;
    bool ended_ = false, failed_ = false;
    std::string progress_, answer_, failure_;
};

// A job that could not be given to a worker: it has ended, without an answer.
class RefusedJob : public editor::Job {
  public:
    bool poll() override { return true; }
    const std::string& progress() const override { return none_; }
    const std::string& answer() const override { return none_; }
    bool failed() const override { return true; }

  private:
    std::string none_;
};

// A level file the player picked, waiting for the editor's import to take it, or why the
// page did not read it.
std::optional<std::string> picked;
std::string pickRefused;
bool importWaiting = false;
// The name the player typed in the page's box, for the editor.
std::optional<std::string> typedName;
// The same for the text the page read from the clipboard for "paste link".
std::optional<std::string> pasted;
std::string pasteRefused;
bool pasteWaiting = false;

BrowserShelf& Shelf() {
    static BrowserShelf shelf;
    return shelf;
}

editor::EditorHost BrowserHost() {
    editor::EditorHost host;
    host.shelf = &Shelf();
    host.startJob = [](editor::Work work) -> std::unique_ptr<editor::Job> {
        if (work.order.kind.empty())
            return std::make_unique<RefusedJob>();
        return std::make_unique<WorkerJob>(work.order);
    };
    host.exportLevel = [](const editor::Level& level) -> std::string {
        const std::string name = "kirno-level-" + std::to_string(level.number) + ".json";
        EM_ASM({ Module.kirnoDownload(UTF8ToString($0), UTF8ToString($1)); }, name.c_str(),
               editor::BundleJson(level).c_str());
        return "exported as the download " + name;
    };
    // The picker answers after the press that asked for it: the first press opens it, and the
    // file it gives is imported as if pressed again (EditorBeforeFrame).
    host.importText = [](std::string& why) -> std::optional<std::string> {
        if (picked) {
            std::optional<std::string> text = std::move(picked);
            picked.reset();
            return text;
        }
        if (!pickRefused.empty()) {
            why = std::move(pickRefused);
            pickRefused.clear();
            return std::nullopt;
        }
        EM_ASM({ Module.kirnoPickLevelFile(); });
        why = "choose the level file to import";
        return std::nullopt;
    };
    host.share = [](const editor::Level& level) -> std::string {
        std::string error;
        const std::optional<std::string> code = share::EncodeLevel(
            {level.number, editor::PiecesJson(level), editor::TilesJson(level)}, error);
        if (!code)
            return "cannot share: " + error;
        EM_ASM({ Module.kirnoShare(UTF8ToString($0)); }, share::PlayFragment(*code).c_str());
        return "the link is in the address bar and on the clipboard";
    };
    host.askName = [](const std::string& current) {
        EM_ASM({ Module.kirnoAskName(UTF8ToString($0)); }, current.c_str());
        return true;
    };
    host.leave = editor::ShowOwnLevels;
    return host;
}

std::shared_ptr<editor::OwnLevelsHost> OwnLevels() {
    static const auto host = [] {
        auto own = std::make_shared<editor::OwnLevelsHost>();
        own->shelf = &Shelf();
        own->editorHost = BrowserHost;
        // As import: the first press asks the page, whose answer presses again.
        own->paste = [](std::string& why) -> std::optional<std::string> {
            if (pasted) {
                std::optional<std::string> text = std::move(pasted);
                pasted.reset();
                return text;
            }
            if (!pasteRefused.empty()) {
                why = std::move(pasteRefused);
                pasteRefused.clear();
                return std::nullopt;
            }
            EM_ASM({ Module.kirnoReadClipboard(); });
            why = "reading the clipboard";
            return std::nullopt;
        };
        return own;
    }();
    return host;
}

// The editor when it is the running screen, or null.
editor::EditorLayer* RunningEditor() {
    return dynamic_cast<editor::EditorLayer*>(SceneManager::GetInteren()->currScene);
}

void WriteLevel(rapidjson::Writer<rapidjson::StringBuffer>& out, const editor::Level& level) {
    out.StartObject();
    out.Key("number");
    out.Int(level.number);
    out.Key("pieces");
    out.String(editor::PiecesJson(level).c_str());
    out.Key("tiles");
    out.String(editor::TilesJson(level).c_str());
    out.EndObject();
}

}  // namespace

bool OpenEditor(const share::PageRequest& request, std::string& why) {
    using Kind = share::PageRequest::Kind;
    if (request.kind == Kind::EditLevel)
        return editor::EditorLayer::OpenAtStart(request.level, BrowserHost(), why);
    // A new own level: on an empty field, or on the link's level.
    editor::Opening opening;
    opening.opened = "a new level on an empty field, with level 1's time";
    if (request.kind == Kind::EditShared) {
        why = editor::ParseLevel(request.shared.pieces, request.shared.tiles, opening.level);
        if (!why.empty())
            return false;
        opening.level.number = request.shared.slot;
        opening.opened =
            "the level of the link, with level " + std::to_string(opening.level.number) + "'s time";
    }
    return editor::EditorLayer::OpenAtStart(std::move(opening), BrowserHost(), why);
}

void AddOwnLevels(const share::PageRequest& request) {
    editor::AddOwnLevelsScreen(OwnLevels());
    if (request.kind != share::PageRequest::Kind::PlayShared)
        return;
    editor::Level level;
    level.number = request.shared.slot;
    if (!editor::ParseLevel(request.shared.pieces, request.shared.tiles, level).empty())
        return;  // the link's decoder accepts only levels the loader reads
    OwnLevels()->shared = level;
    editor::PlayOwnLevel(level, "");
    engine::director().applyPendingScene();
}

void EditorBeforeFrame() {
    if (typedName) {
        if (editor::EditorLayer* layer = RunningEditor())
            layer->SetName(*typedName);
        typedName.reset();
    }
    if (pasteWaiting) {
        pasteWaiting = false;
        if (auto* screen =
                dynamic_cast<editor::OwnLevelsLayer*>(SceneManager::GetInteren()->currScene))
            screen->PasteLink();
        pasted.reset();
        pasteRefused.clear();
    }
    if (!importWaiting)
        return;
    importWaiting = false;
    if (editor::EditorLayer* layer = RunningEditor())
        layer->Import();
    picked.reset();
    pickRefused.clear();
}

}  // namespace web

// For the page and its tests.
extern "C" {

// The text of the level file the player picked (pre.js reads it); imported before the next
// frame when the editor is on the screen.
EMSCRIPTEN_KEEPALIVE void kirno_import_picked(const char* text) {
    web::picked = text;
    web::importWaiting = true;
}

// The name typed in the page's box; given to the editor before the next frame.
EMSCRIPTEN_KEEPALIVE void kirno_name_typed(const char* name) {
    web::typedName = name;
}

// The clipboard's text for "paste link", or why the page has none.
EMSCRIPTEN_KEEPALIVE void kirno_paste_text(const char* text) {
    web::pasted = text;
    web::pasteWaiting = true;
}
EMSCRIPTEN_KEEPALIVE void kirno_paste_refused(const char* why) {
    web::pasteRefused = why;
    web::pasteWaiting = true;
}

// A picked file the page did not read, larger than any level can be.
EMSCRIPTEN_KEEPALIVE void kirno_import_too_large(double bytes) {
    web::pickRefused = "the file is " + std::to_string(static_cast<long long>(bytes)) +
                       " bytes long, larger than any level";
    web::importWaiting = true;
}

// The player's levels screen as JSON, for the tests: its levels (id, name, why broken, best
// stars), the foot line, the question asked, whether a link's level waits, and where its
// buttons are; "null" when the screen is not on the screen. The text lasts until the next call.
EMSCRIPTEN_KEEPALIVE const char* kirno_own_levels_state() {
    static std::string text;
    using editor::OwnLevelsLayer;
    const auto* screen = dynamic_cast<OwnLevelsLayer*>(SceneManager::GetInteren()->currScene);
    if (!screen) {
        text = "null";
        return text.c_str();
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    auto point = [&out](engine::Vec2 at) {
        out.StartArray();
        out.Double(at.x);
        out.Double(at.y);
        out.EndArray();
    };
    out.StartObject();
    out.Key("levels");
    out.StartArray();
    for (size_t i = 0; i < screen->levels().size(); ++i) {
        const editor::OwnLevel& own = screen->levels()[i];
        out.StartObject();
        out.Key("id");
        out.String(own.id.c_str());
        out.Key("name");
        out.String(own.name.c_str());
        out.Key("broken");
        out.String(own.broken.c_str());
        out.Key("stars");
        out.Int(engine::store().getInt(editor::OwnRecordKey(own.id), 0));
        out.Key("buttons");
        out.StartArray();
        for (auto b : {OwnLevelsLayer::RowButton::Play, OwnLevelsLayer::RowButton::Edit,
                       OwnLevelsLayer::RowButton::Share, OwnLevelsLayer::RowButton::Delete})
            point(screen->rowButton(i, b));
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.Key("status");
    out.String(screen->status().c_str());
    out.Key("question");
    out.String(screen->question().c_str());
    out.Key("shared");
    out.Bool(web::OwnLevels()->shared.has_value());
    out.Key("buttons");
    out.StartObject();
    using Screen = OwnLevelsLayer::ScreenButton;
    const std::pair<const char*, Screen> named[] = {{"new", Screen::New},
                                                    {"paste", Screen::Paste},
                                                    {"playLink", Screen::PlayLink},
                                                    {"keepLink", Screen::KeepLink},
                                                    {"back", Screen::Back}};
    for (const auto& [name, b] : named) {
        out.Key(name);
        point(screen->screenButton(b));
    }
    out.EndObject();
    out.EndObject();
    text = buffer.GetString();
    return text.c_str();
}

// The editor's state as JSON, for the tests and the benchmark: the level, the status line,
// the linter's messages, the solver's verdict, undo and redo, where the buttons and the
// palette's cells are on the screen, the strip's layout and the smallest text's height in
// design points; "null" when the editor is not on the screen. The text lasts until the next
// call.
EMSCRIPTEN_KEEPALIVE const char* kirno_editor_state() {
    static std::string text;
    const editor::EditorLayer* layer = web::RunningEditor();
    if (!layer) {
        text = "null";
        return text.c_str();
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("level");
    web::WriteLevel(out, layer->level());
    out.Key("status");
    out.String(layer->status().c_str());
    out.Key("name");
    out.String(layer->name().c_str());
    out.Key("question");
    out.String(layer->question().c_str());
    out.Key("unsaved");
    out.Bool(layer->unsaved());
    out.Key("answers");
    out.StartArray();
    for (size_t i = 0; !layer->question().empty() && i < 3; ++i) {
        const engine::Vec2 at = layer->answerCentre(i);
        out.StartArray();
        out.Double(at.x);
        out.Double(at.y);
        out.EndArray();
    }
    out.EndArray();
    out.Key("canUndo");
    out.Bool(layer->canUndo());
    out.Key("canRedo");
    out.Bool(layer->canRedo());
    out.Key("lintPending");
    out.Bool(layer->lintPending());
    out.Key("lint");
    out.StartArray();
    for (const editor::LintMessage& m : layer->lintMessages()) {
        out.StartObject();
        out.Key("tiles");
        out.Bool(m.tiles);
        out.Key("entry");
        out.Int(m.entry);
        out.Key("text");
        out.String(m.text.c_str());
        out.EndObject();
    }
    out.EndArray();
    out.Key("solving");
    out.Bool(layer->solving());
    out.Key("verdict");
    if (const auto& v = layer->verdict()) {
        out.StartObject();
        out.Key("won");
        out.Bool(v->won);
        out.Key("stars");
        out.Int(v->stars);
        out.Key("endFrame");
        out.Int(v->endFrame);
        out.Key("slack");
        out.Int(v->slack);
        out.Key("plays");
        out.Int64(v->plays);
        out.Key("plan");
        out.StartArray();
        for (const solve::Touch& t : v->plan) {
            out.StartObject();
            out.Key("frame");
            out.Int(t.frame);
            out.Key("x");
            out.Double(t.x);
            out.Key("y");
            out.Double(t.y);
            out.EndObject();
        }
        out.EndArray();
        out.Key("text");
        out.String(editor::DescribeVerdict(*v).c_str());
        out.EndObject();
    } else {
        out.Null();
    }
    out.Key("buttons");
    out.StartArray();
    for (int b = 0; b < editor::kButtonCount; ++b) {
        const engine::Vec2 at = layer->buttonCentre(static_cast<editor::Button>(b));
        out.StartArray();
        out.Double(at.x);
        out.Double(at.y);
        out.EndArray();
    }
    out.EndArray();
    out.Key("palette");
    out.StartArray();
    for (size_t i = 0; i < layer->palette().size(); ++i) {
        const editor::EditorLayer::PaletteItem& item = layer->palette()[i];
        const engine::Vec2 at = layer->paletteCell(i);
        out.StartObject();
        out.Key("tile");
        out.Bool(item.tile);
        out.Key("type");
        out.Int(item.type);
        out.Key("door");
        out.Int(item.door);
        out.Key("x");
        out.Double(at.x);
        out.Key("y");
        out.Double(at.y);
        out.Key("shown");
        out.Bool(layer->paletteShown(i));
        out.EndObject();
    }
    out.EndArray();
    const editor::StripLayout& layout = layer->layout();
    out.Key("layout");
    out.StartObject();
    out.Key("compact");
    out.Bool(layout.compact);
    out.Key("fieldTop");
    out.Double(layout.fieldTop);
    out.Key("grab");
    out.StartArray();
    out.Double(layout.grabW);
    out.Double(layout.grabH);
    out.EndArray();
    out.EndObject();
    out.Key("pageButton");
    if (const std::optional<engine::Vec2> at = layer->pageButtonCentre()) {
        out.StartArray();
        out.Double(at->x);
        out.Double(at->y);
        out.EndArray();
    } else {
        out.Null();
    }
    out.Key("smallestText");
    out.Double(layer->smallestText());
    out.EndObject();
    text = buffer.GetString();
    return text.c_str();
}

}  // extern "C"
