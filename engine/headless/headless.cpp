/*
 * Runs the engine with no window or sound device and keeps what it did for the caller to inspect.
 * The constructor builds a recording audio engine and a store, hands both to the engine and points
 * the log at a list in the backend. Input calls only queue events on the engine's dispatcher, and
 * present() draws through a renderer that counts quads. Audio requests go into a list, next to
 * flags that track whether music is playing or paused.
 */
#include "engine/headless/headless.h"

#include "engine/file_store.h"
#include "engine/log.h"
#include "engine/posix/posix_files.h"

namespace engine {

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.push_back({AudioCall::Kind::PlayMusic, file, loop});
    music_ = file;
    loop_ = loop;
    playing_ = true;
    paused_ = false;
}

// A pause with no music playing, or a second pause in a row, changes nothing and leaves no entry
// in calls().
void RecordingAudio::pauseBackgroundMusic() {
    if (!playing_ || paused_)
        return;
    calls_.push_back({AudioCall::Kind::PauseMusic, {}, false});
    paused_ = true;
}

// Checking paused_ alone is enough: it is set only while music plays, and both starting and
// stopping music clear it.
void RecordingAudio::resumeBackgroundMusic() {
    if (!paused_)
        return;
    calls_.push_back({AudioCall::Kind::ResumeMusic, {}, false});
    paused_ = false;
}

// Recorded even when nothing plays. Without `release`, musicFile() goes on naming the stopped
// track.
void RecordingAudio::stopBackgroundMusic(bool release) {
    calls_.push_back({AudioCall::Kind::StopMusic, {}, false});
    playing_ = false;
    paused_ = false;
    if (release)
        music_.clear();
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    calls_.push_back({AudioCall::Kind::PlayEffect, file, loop, pitch, pan, gain});
    // Ids start at 1 and go up by one per effect; clearCalls() does not restart them.
    return nextEffect_++;
}

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : draw_(options.draw) {
    auto audio = std::make_unique<RecordingAudio>();
    // Ownership moves away in makeEngine() below, so the pointer behind audio() has to be taken
    // first.
    audio_ = audio.get();
    std::unique_ptr<KeyValueStore> store;
    // Capture the log before the store loads, so a damaged save file's line is seen; from
    // then on the engine keeps the lines written while it is bound.
    const LogSink capture = [this](std::string_view line) { log_.emplace_back(line); };
    LogSink previousSink = setThreadLogSink(capture);
    if (options.storeFile.empty()) {
        store = std::make_unique<MemoryStore>();
    } else {
        store = std::make_unique<FileStore>(options.storeFile, posixFiles());
    }
    makeEngine(std::move(audio), std::move(store));
    engine_->logSink = capture;
    // The earlier thread sink returns only once the engine has its own, so lines logged inside
    // makeEngine() are captured too.
    setThreadLogSink(std::move(previousSink));
    engine_->files.setSource(posixFiles());
    for (const auto& dir : options.resourceDirs)
        engine_->files.addSearchPath(dir);
}

HeadlessBackend::~HeadlessBackend() {
    // The engine's log sink writes to log_, a member that is destroyed before the base class's
    // members. Ending the engine here keeps log_ alive for lines logged during its teardown.
    engine_.reset();
}

std::vector<std::string> HeadlessBackend::takeLog() {
    std::vector<std::string> out;
    // Swapping with an empty list hands the lines over without copying and leaves log_ empty for
    // the next ones.
    out.swap(log_);
    return out;
}

void HeadlessBackend::present() {
    if (draw_)
        engine_->director.draw(renderer_);
}

void HeadlessBackend::touchDown(float x, float y, int id) {
    engine_->events.queueTouch(TouchPhase::Began, id, {x, y});
}
void HeadlessBackend::touchMove(float x, float y, int id) {
    engine_->events.queueTouch(TouchPhase::Moved, id, {x, y});
}
void HeadlessBackend::touchUp(float x, float y, int id) {
    engine_->events.queueTouch(TouchPhase::Ended, id, {x, y});
}
void HeadlessBackend::tap(float x, float y, int id) {
    touchDown(x, y, id);
    touchUp(x, y, id);
}
void HeadlessBackend::key(int keyCode) {
    engine_->events.queueKey(keyCode, true);
    engine_->events.queueKey(keyCode, false);
}

}  // namespace engine
