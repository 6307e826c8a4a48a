// The headless game session behind kirno-sim: options, a run frame by frame, JSON state.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/headless/headless.h"
#include "tools/launch_options/launch_options.h"

class AppDelegate;

namespace sim {

struct Options : launch::LaunchOptions {
    bool trace = false;  // a state line after every frame, not only after the last
    bool help = false;   // --help: show the usage text, run nothing
};

// The frames run when --frames is not given.
constexpr long kDefaultFrames = 1;

// Parses the command line (without the program name). On failure returns nothing and
// sets `error` to a message for the user.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The usage text, ending in a newline.
std::string Usage();

// One game from launch, run through the real engine and input dispatch. Its engine becomes
// the one of the thread that makes it (see app/app_delegate.h); each call works on this
// session's game, whichever game that thread works for otherwise.
class Session {
  public:
    explicit Session(const Options& options);
    ~Session();

    // Delivers the input planned for the next frame, then runs it.
    void Step();
    long FramesRun() const { return frames_; }
    // The game state as one JSON object, with the sounds and log lines since the last call.
    std::string StateJson();
    engine::HeadlessBackend& Backend() { return *backend_; }
    AppDelegate& App() { return *app_; }

  private:
    Options options_;
    std::unique_ptr<engine::HeadlessBackend> backend_;
    std::unique_ptr<AppDelegate> app_;
    long frames_ = 0;
    size_t soundsSeen_ = 0;
};

// Class name of the running screen and of the dialog open on it ("" for none), in the running
// game of this thread.
std::string CurrentScreen();
std::string CurrentDialog();

// Runs a whole session as the tool does; returns the exit status.
int Run(const Options& options, std::ostream& out);

}  // namespace sim
