/*
 * Drives the game without a window and turns its live objects into one-line JSON reports. A
 * Session owns a headless backend and launches the app on it; Step feeds in the inputs planned for
 * the current frame and advances the game, and StateJson reads the scene tree, the DanLi state,
 * the store and the recorded audio. Run alternates the two when tracing, and otherwise reports
 * once after the last step. The frame counter and the position in the audio record live in the
 * Session, so a report depends on the calls made before it.
 */
#include "tools/sim/sim.h"

#include <cstdio>

#include "actors/base_hit_player_npc.h"
#include "actors/piece_kinds.h"
#include "app/app_delegate.h"
#include "field/game_layer.h"
#include "props/explosion.h"
#include "props/guide_hand.h"
#include "props/hit_rect.h"
#include "props/projectile.h"
#include "props/teleporter.h"
#include "state/dan_li.h"
#include "state/layer_manager.h"
#include "state/scene_manager.h"
#include "tools/sim/json.h"
#include "ui/choose_gk_layer.h"
#include "ui/game_lose_layer.h"
#include "ui/game_out_layer.h"
#include "ui/game_pause_layer.h"
#include "ui/game_win_layer.h"
#include "ui/gk_item.h"
#include "ui/start_layer.h"

namespace sim {
namespace {

// Goes by runtime type, so a null screen and a class not listed here both give null. CurrentScreen
// turns that into an empty string and StateJson into a JSON null.
const char* ScreenName(const BaseScene* screen) {
    if (dynamic_cast<const StartLayer*>(screen))
        return "StartLayer";
    if (dynamic_cast<const ChooseGKLayer*>(screen))
        return "ChooseGKLayer";
    if (dynamic_cast<const GameLayer*>(screen))
        return "GameLayer";
    return nullptr;
}

const char* DialogName(const engine::Node* node) {
    if (dynamic_cast<const GameOutLayer*>(node))
        return "GameOutLayer";
    if (dynamic_cast<const GamePauseLayer*>(node))
        return "GamePauseLayer";
    if (dynamic_cast<const GameWinLayer*>(node))
        return "GameWinLayer";
    if (dynamic_cast<const GameLoseLayer*>(node))
        return "GameLoseLayer";
    return nullptr;
}

// A kind without a row in the piece table is reported under the fallback name instead of failing.
const char* ActorClass(int kind) {
    const PieceKind* row = FindPieceKind(kind);
    return row ? row->className : "BaseHitPlayerNPC";
}

// The screen is expected as the first child of the running scene. The result is null when there is
// no scene, when it has no children, or when that child is not a BaseScene, so callers must allow
// for null.
BaseScene* RunningScreen() {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene || scene->children().empty())
        return nullptr;
    return dynamic_cast<BaseScene*>(scene->children().front().get());
}

// Takes the first BaseLayer in child order, so with two of them open the earlier child is the one
// reported. The layer need not be one that DialogName knows; the report's "dialog" is then null
// although a layer was found.
const engine::Node* OpenDialog(const BaseScene* screen) {
    if (!screen)
        return nullptr;
    for (const auto& child : screen->children()) {
        if (dynamic_cast<const BaseLayer*>(child.get()))
            return child.get();
    }
    return nullptr;
}

// The object is written for any screen, but its members depend on which one is showing. A null
// screen and dialog fail the casts and leave an empty object.
void WriteUi(Json& j, const BaseScene* screen, const engine::Node* dialog) {
    j.key("ui").beginObject();
    if (auto* title = dynamic_cast<const StartLayer*>(screen)) {
        j.key("soundOnShown").value(title->soundOnButton->isVisible());
        j.key("soundOffShown").value(title->soundOffButton->isVisible());
    }
    if (dynamic_cast<const ChooseGKLayer*>(screen)) {
        j.key("levels").beginArray();
        for (const auto& child : screen->children()) {
            auto* item = dynamic_cast<const GKItem*>(child.get());
            if (!item)
                continue;
            // Stars and lock are recognised by picture name, whether visible or not. Each
            // comparison adds 1 or 0, so an item with three star pictures and no lock picture
            // reports stars 3 and lock false. The "locked" member below comes from the ring
            // instead, so the two are independent readings.
            int stars = 0;
            bool lock = false;
            for (const auto& part : item->children()) {
                auto* s = dynamic_cast<const engine::Sprite*>(part.get());
                if (!s)
                    continue;
                stars += s->pictureName() == "xiaoxing.png";
                lock = lock || s->pictureName() == "suo.png";
            }
            j.beginObject();
            j.key("done").value(item->doneRing->isVisible());
            j.key("open").value(item->openRing->isVisible());
            j.key("locked").value(item->lockedRing->isVisible());
            j.key("stars").value(stars);
            j.key("lock").value(lock);
            j.endObject();
        }
        j.endArray();
    }
    if (dynamic_cast<const GameWinLayer*>(dialog)) {
        int shown = 0;
        for (const auto& child : dialog->children()) {
            auto* s = dynamic_cast<const engine::Sprite*>(child.get());
            // The whole && chain is evaluated before the addition, so a child that is not a sprite
            // adds 0 and is never dereferenced. Unlike the level list, hidden stars do not count:
            // three star sprites with two visible give 2.
            shown += s && s->pictureName() == "jiesuanxing.png" && s->isVisible();
        }
        j.key("dialogStars").value(shown);
    }
    j.endObject();
}

// The key is written before the null check because a key must be followed by a value: outside a
// level the report holds "field": null rather than dropping the member. Lists keep the order of
// the field's own vectors.
void WriteField(Json& j, const GameLayer* field) {
    j.key("field");
    if (!field) {
        j.null();
        return;
    }
    j.beginObject();
    j.key("actors").beginArray();
    for (const auto& a : field->playerVec) {
        j.beginObject();
        j.key("index").value(a->index);
        j.key("class").value(ActorClass(a->kind));
        j.key("kind").value(a->kind);
        j.key("camp").value(a->camp);
        j.key("x").value(a->positionX());
        j.key("y").value(a->positionY());
        j.key("state").value(a->state);
        j.key("isActive").value(a->isActive);
        j.key("isDead").value(a->isDead);
        j.key("visible").value(a->isVisible());
        j.key("facing").value(a->facing);
        j.key("width").value(a->width);
        j.key("height").value(a->height);
        j.key("grabbable").value(a->grabbable);
        j.endObject();
    }
    j.endArray();
    j.key("projectiles").beginArray();
    for (const auto& z : field->zdVec) {
        j.beginObject();
        j.key("zdType").value(z->zdType);
        j.key("x").value(z->positionX());
        j.key("y").value(z->positionY());
        j.key("width").value(z->width);
        j.key("height").value(z->height);
        j.key("phase").value(z->phase);
        j.key("isFinished").value(z->isFinished);
        j.key("canHit").value(z->canHit);
        j.key("ownerIndex").value(z->ownerIndex);
        j.key("grabbedIndex").value(z->grabbedIndex);
        j.endObject();
    }
    j.endArray();
    j.key("effects").beginArray();
    for (const auto& e : field->teXiaoVec) {
        j.beginObject();
        j.key("x").value(e->positionX());
        j.key("y").value(e->positionY());
        j.key("isFinished").value(e->isFinished);
        j.endObject();
    }
    j.endArray();
    j.key("doors").beginArray();
    for (const auto& d : field->chuanSongVec) {
        j.beginObject();
        j.key("number").value(d->number);
        j.key("x").value(d->positionX());
        j.key("y").value(d->positionY());
        j.key("facing").value(d->facing);
        j.endObject();
    }
    j.endArray();
    j.key("obstacles").beginArray();
    for (const auto& r : field->hitRectVec) {
        j.beginObject();
        j.key("rectType").value(r->rectType);
        j.key("x").value(r->positionX());
        j.key("y").value(r->positionY());
        j.key("width").value(r->width);
        j.key("height").value(r->height);
        j.endObject();
    }
    j.endArray();
    j.key("timeBar").value(field->timeBar->percentage());
    int lit = 0;
    for (const auto& s : field->starVec)
        lit += s->isVisible();
    j.key("litStars").value(lit);
    j.key("tutorialHand");
    // Null means the field has no hand at all; a hand that exists but is hidden is still written,
    // with visible false.
    if (field->yinDao) {
        j.beginObject();
        j.key("x").value(field->yinDao->positionX());
        j.key("y").value(field->yinDao->positionY());
        j.key("visible").value(field->yinDao->isVisible());
        j.endObject();
    } else {
        j.null();
    }
    j.endObject();
}

}  // namespace

// Asks whether the game has ended before touching the running scene. An empty result therefore
// covers an ended game, a missing screen and an unlisted one alike.
std::string CurrentScreen() {
    if (engine::director().hasEnded())
        return {};
    const char* name = ScreenName(RunningScreen());
    return name ? name : "";
}

std::string CurrentDialog() {
    if (engine::director().hasEnded())
        return {};
    const char* name = DialogName(OpenDialog(RunningScreen()));
    return name ? name : "";
}

std::string Usage() {
    return "usage: kirno-sim [options]\n"
           "  runs the game headless and prints its state as a JSON line after the last frame\n" +
           launch::usageLines() +
           "  --trace             print a state line after every frame\n"
           "  --help              show this text\n";
}

// The handlers write into `o` through a reference, and the shared parser fills the same object, so
// one pass over the arguments collects both sets of options. On failure the partly filled object
// is dropped and `error` carries the message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    const std::vector<launch::ProgramOption> own = {
        {{"--trace"},
         false,
         [&o](const std::string&) -> std::string {
             o.trace = true;
             return {};
         }},
        {{"--help", "-h"}, false, [&o](const std::string&) -> std::string {
             o.help = true;
             return {};
         }}};
    if (!launch::parse(args, own, o, error))
        return std::nullopt;
    return o;
}

// Order matters here: the backend must exist before its store can take the presets, and the app
// must be launched before a level can be started on it.
Session::Session(const Options& options) : options_(options) {
    engine::HeadlessOptions h;
    h.resourceDirs = options.resourceDirs;
    // Appended last so that the caller's folders come ahead of the built-in resources.
    h.resourceDirs.push_back(KIRNO_BUILD_RESOURCES);
    h.storeFile = options.storeFile;
    h.draw = false;  // the state is the output; nothing looks at the picture
    backend_ = std::make_unique<engine::HeadlessBackend>(h);
    // Stored before the launch, so the app already finds these values when it starts up.
    for (const auto& [key, value] : options.presets)
        backend_->engine().store->setInt(key, value);
    app_ = NativeEntry();
    backend_->launch(*app_);
    // A level of 0 or below leaves the app on whatever screen its launch opened.
    if (options.level > 0)
        app_->StartLevel(options.level);
}

// Destroys the backend while the other members still exist, whatever order they are declared in.
Session::~Session() {
    backend_.reset();
}

// Inputs go in ahead of the frame they are planned for, in list order when several share it. With
// the counter at 5, the inputs for frame 5 are delivered, the game advances, and the next report
// says frame 6. An input planned for a frame that is never reached is not delivered.
void Session::Step() {
    using Kind = launch::PlannedInput::Kind;
    for (const launch::PlannedInput& ev : options_.inputs) {
        if (ev.frame != frames_)
            continue;
        switch (ev.kind) {
            case Kind::Tap:
                backend_->tap(ev.x, ev.y);
                break;
            case Kind::Down:
                backend_->touchDown(ev.x, ev.y);
                break;
            case Kind::Up:
                backend_->touchUp(ev.x, ev.y);
                break;
            case Kind::Key:
                backend_->key(ev.key);
                break;
        }
    }
    backend_->step();
    ++frames_;
}

// Not a pure read: it moves the sound position forward, so a second call without a step in between
// lists no sounds again. Members are written in a fixed order, which comparisons of the output
// text rely on.
std::string Session::StateJson() {
    // director() and store() take no session argument, so this session's engine has to be bound
    // while the report is built.
    const engine::Engine::Scope bound(&backend_->engine());
    Json j;
    j.beginObject();
    j.key("frame").value(frames_);
    // Once the game has ended the screen is treated as null, which makes the dialog and field null
    // too, while the state and store are still reported.
    BaseScene* screen = engine::director().hasEnded() ? nullptr : RunningScreen();
    const engine::Node* dialog = OpenDialog(screen);
    j.key("screen");
    if (const char* name = ScreenName(screen)) {
        j.value(name);
    } else {
        j.null();
    }
    j.key("dialog");
    if (const char* name = DialogName(dialog)) {
        j.value(name);
    } else {
        j.null();
    }
    j.key("quit").value(engine::director().hasEnded());

    const DanLi* s = DanLi::GetDanLi();
    j.key("state").beginObject();
    j.key("currGK").value(s->currGK);
    j.key("leftTime").value(s->leftTime);
    j.key("totalTime").value(s->totalTime);
    j.key("starCount").value(s->starCount);
    j.key("isPause").value(s->isPause);
    j.key("gameResult").value(s->gameResult);
    j.key("shengYin").value(s->shengYin);
    j.key("gkData").beginArray();
    for (int v : s->gkData)
        j.value(v);
    j.endArray();
    j.endObject();

    j.key("store").beginObject();
    for (const auto& [key, value] : engine::store().all())
        j.key(key).value(value);
    j.endObject();

    const engine::RecordingAudio& audio = backend_->audio();
    j.key("music");
    if (audio.isBackgroundMusicPlaying()) {
        j.beginObject().key("file").value(audio.musicFile()).key("loop").value(audio.musicLoops());
        j.endObject();
    } else {
        j.null();
    }
    j.key("sounds").beginArray();
    const auto& calls = audio.calls();
    // Continues where the previous report stopped and passes over calls of other kinds. With 4
    // calls seen and 7 recorded, indexes 4 to 6 are examined. A traced run thus lists the effects
    // of one frame per line, an untraced run all of them at once.
    for (; soundsSeen_ < calls.size(); ++soundsSeen_) {
        if (calls[soundsSeen_].kind == engine::AudioCall::Kind::PlayEffect) {
            j.value(calls[soundsSeen_].file);
        }
    }
    j.endArray();
    j.key("log").beginArray();
    for (const auto& line : backend_->takeLog())
        j.value(line);
    j.endArray();

    WriteUi(j, screen, dialog);
    WriteField(j, dynamic_cast<const GameLayer*>(screen));
    j.endObject();
    return j.str();
}

// Three frames give three lines with trace and one without. With zero frames a traced run prints
// nothing, while an untraced one still prints the state right after launch.
int Run(const Options& options, std::ostream& out) {
    Session session(options);
    const long frames = options.frames.value_or(kDefaultFrames);
    for (long f = 0; f < frames; ++f) {
        session.Step();
        if (options.trace)
            out << session.StateJson() << "\n";
    }
    if (!options.trace)
        out << session.StateJson() << "\n";
    return 0;
}

}  // namespace sim
