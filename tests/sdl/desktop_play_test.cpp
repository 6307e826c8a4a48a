// The real `kirno` in a window on a virtual X display, played with synthetic mouse clicks from
// the title screen to a won level and out through the quit dialog.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_store.h"
#include "engine/posix/posix_files.h"
#include "screen_check.h"
#include "support/pictures.h"

extern char** environ;

using namespace sdl_testing;

namespace {

// The program runs in a process of its own at its own pace, so the test looks at its screen
// (and its exit) again at this interval until what it waits for shows; nothing is timed. The
// patience is far more than a click needs, even under the sanitizers.
constexpr std::chrono::seconds kPatience{60};
constexpr std::chrono::milliseconds kPollInterval{20};
// A player's clicks on one screen and the next are further apart than the two clicks of a
// double-click, which the program keeps from reaching the new screen.
constexpr std::chrono::milliseconds kBetweenClicks{600};

bool haveCommand(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// The environment of this process with some variables replaced.
std::vector<std::string> environmentWith(const std::vector<std::string>& replaced) {
    std::vector<std::string> env = replaced;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& r : replaced)
            overridden = overridden || r.rfind(name + "=", 0) == 0;
        if (!overridden)
            env.push_back(entry);
    }
    return env;
}

// Starts a program (looked up in PATH) with its standard input and output redirected to the
// given descriptors (-1 keeps ours); returns its process id, or -1. With `ownGroup` the
// program and everything it starts form a process group of their own, whose id is its pid.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            int stdinFd = -1, int stdoutFd = -1, int stderrFd = -1, bool ownGroup = false) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    if (stderrFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    std::vector<char*> args, vars;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& v : env)
        vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), vars.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Waits for a child to end; its exit status, or nothing if it is still running at the deadline.
std::optional<int> waitForExit(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// An X server of its own for the test (Xvfb through xvfb-run), whose screen is kept in a file
// that the test reads. It lasts until the object goes.
class VirtualDisplay {
  public:
    VirtualDisplay(const testing_support::TempDir& dir, const std::string& screenSize) : dir_(dir) {
        // Only the command's standard input may hold the pipe, or it would never see its end.
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        holdOpen_ = fds[1];
        // The command reports the display it got, then holds the server until our end of its
        // input closes.
        const std::string report = "printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > '" +
                                   dir.file("display.part") + "' && mv '" +
                                   dir.file("display.part") + "' '" + dir.file("display") +
                                   "' && exec cat >/dev/null";
        pid_ = spawn({"xvfb-run", "-a", "-s",
                      "-screen 0 " + screenSize + "x24 -fbdir " + dir.path(), "sh", "-c", report},
                     environmentWith({}), fds[0], -1, -1, true);
        close(fds[0]);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline && pid_ > 0) {
            std::ifstream in(dir.file("display"));
            if (in && std::getline(in, display_) && std::getline(in, xauthority_))
                return;
            if (waitForExit(pid_, std::chrono::steady_clock::now())) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(kPollInterval);
        }
        display_.clear();
    }
    ~VirtualDisplay() {
        if (holdOpen_ >= 0)
            close(holdOpen_);
        if (pid_ > 0 && !waitForExit(pid_, std::chrono::steady_clock::now() + kPatience)) {
            kill(-pid_, SIGTERM);  // xvfb-run, its server and the command
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool ready() const { return !display_.empty(); }
    // The variables a client of this display needs.
    std::vector<std::string> clientEnvironment() const {
        return {"DISPLAY=" + display_, "XAUTHORITY=" + xauthority_};
    }

    // The part of the screen at (x, y) of the given size, from the server's screen file (an
    // XWD picture), or an empty image when it cannot be read.
    Image capture(int x, int y, int width, int height) const;

  private:
    const testing_support::TempDir& dir_;
    pid_t pid_ = -1;
    int holdOpen_ = -1;
    std::string display_, xauthority_;
};

Image VirtualDisplay::capture(int x, int y, int width, int height) const {
    std::string file;
    if (!engine::readWholeFile(dir_.file("Xvfb_screen0"), file) || file.size() < 100)
        return {};
    // The header: big-endian 32-bit fields, then the colour map, then the pixel rows.
    auto field = [&file](int index) {
        const auto* p = reinterpret_cast<const unsigned char*>(file.data()) + index * 4;
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
               std::uint32_t(p[3]);
    };
    const std::uint32_t headerSize = field(0), screenWidth = field(4), screenHeight = field(5),
                        byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12),
                        redMask = field(14), greenMask = field(15), blueMask = field(16),
                        colours = field(19);
    const size_t start = headerSize + size_t(colours) * 12;
    if (bitsPerPixel != 32 || x < 0 || y < 0 || std::uint32_t(x + width) > screenWidth ||
        std::uint32_t(y + height) > screenHeight ||
        file.size() < start + size_t(bytesPerLine) * screenHeight) {
        return {};
    }
    auto channel = [](std::uint32_t pixel, std::uint32_t mask) {
        if (mask == 0)
            return std::uint8_t(0);
        while ((mask & 1) == 0) {
            mask >>= 1;
            pixel >>= 1;
        }
        return std::uint8_t(pixel & mask);
    };
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto* p = reinterpret_cast<const unsigned char*>(file.data()) + start +
                            size_t(y + row) * bytesPerLine + size_t(x + column) * 4;
            const std::uint32_t pixel =
                byteOrder == 0 ? std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24
                               : std::uint32_t(p[3]) | std::uint32_t(p[2]) << 8 |
                                     std::uint32_t(p[1]) << 16 | std::uint32_t(p[0]) << 24;
            std::uint8_t* out = &image.rgba[(size_t(row) * size_t(width) + size_t(column)) * 4];
            out[0] = channel(pixel, redMask);
            out[1] = channel(pixel, greenMask);
            out[2] = channel(pixel, blueMask);
            out[3] = 255;
        }
    }
    return image;
}

class DesktopPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveCommand("xvfb-run") || !haveCommand("xdotool")) {
            GTEST_SKIP() << "xvfb-run and xdotool are needed to play the real program on a "
                            "virtual display (scripts/install-deps.sh test installs them)";
        }
        levels.write("guanka1.json", "[]");  // no enemy: won in its first frame
        levels.write("map1.json", "[]");
        display = std::make_unique<VirtualDisplay>(screens, screenSize);
        ASSERT_TRUE(display->ready()) << "xvfb-run did not start a display";
    }
    void TearDown() override {
        if (kirno > 0 && !waitForExit(kirno, std::chrono::steady_clock::now())) {
            kill(kirno, SIGKILL);
            waitpid(kirno, nullptr, 0);
        }
        display.reset();
    }

    // Runs an xdotool command on the display; returns what it printed, or nothing when it
    // failed. `timeout` keeps a search for a window that never comes from hanging the test.
    std::optional<std::string> xdotool(const std::string& args) {
        return onDisplay("xdotool " + args);
    }
    // Runs an X client command line on the display; what it printed, or nothing on failure.
    std::optional<std::string> onDisplay(const std::string& command) {
        std::string cmd = "env";
        for (const std::string& v : display->clientEnvironment())
            cmd += " '" + v + "'";
        cmd += " timeout " + std::to_string(kPatience.count()) + " " + command;
        FILE* out = popen(cmd.c_str(), "r");
        if (!out)
            return std::nullopt;
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out))
            text += buffer;
        if (pclose(out) != 0)
            return std::nullopt;
        return text;
    }

    // The window's place and size on the screen.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<Geometry> geometryOf(const std::string& id) {
        const auto text = xdotool("getwindowgeometry --shell " + id);
        if (!text)
            return std::nullopt;
        std::istringstream lines(*text);
        Geometry g;
        for (std::string line; std::getline(lines, line);) {
            const size_t eq = line.find('=');
            const std::string key = line.substr(0, eq);
            const int value = std::atoi(line.c_str() + eq + 1);
            g.x = key == "X" ? value : g.x;
            g.y = key == "Y" ? value : g.y;
            g.width = key == "WIDTH" ? value : g.width;
            g.height = key == "HEIGHT" ? value : g.height;
        }
        return g;
    }

    // Starts kirno on the display with the arguments; returns its window's id.
    std::string startKirno(const std::vector<std::string>& args) {
        const int log = ::open(screens.file("kirno.log").c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(log, 0);
        std::vector<std::string> env = display->clientEnvironment();
        env.push_back("SDL_AUDIODRIVER=dummy");
        // The X11, D-Bus and OpenGL libraries SDL loads for a window keep some allocations
        // until the process ends; the windowless runs of the same program check our own code
        // for leaks.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0");
        std::vector<std::string> argv = {KIRNO_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        kirno = spawn(argv, environmentWith(env), -1, log, log);
        ::close(log);
        EXPECT_GT(kirno, 0);
        const auto window = xdotool("search --sync --name '^KIRNO$'");
        EXPECT_TRUE(window) << "no window titled KIRNO\n" << programErrors();
        return window ? window->substr(0, window->find('\n')) : std::string();
    }

    std::string programErrors() {
        std::string text;
        engine::readWholeFile(screens.file("kirno.log"), text);
        return text;
    }

    // Clicks the left button at a design point of the window (origin at its bottom left).
    void click(engine::Vec2 design) {
        std::this_thread::sleep_until(lastClick + kBetweenClicks);
        lastClick = std::chrono::steady_clock::now();
        const int x = windowX + static_cast<int>(design.x);
        const int y = windowY + (kHeight - 1 - static_cast<int>(design.y));
        ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y) +
                            " click 1"));
    }

    // Waits until the window shows the layers (see looksLike).
    void waitToSee(const char* what, const std::vector<Layer>& layers, bool complete) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        ::testing::AssertionResult last = ::testing::AssertionFailure();
        while (std::chrono::steady_clock::now() < deadline) {
            last = looksLike(display->capture(windowX, windowY, kWidth, kHeight), layers, complete);
            if (last)
                return;
            if (waitForExit(kirno, std::chrono::steady_clock::now()))
                FAIL() << "kirno ended while waiting for " << what << ":\n" << programErrors();
            std::this_thread::sleep_for(kPollInterval);
        }
        FAIL() << "the window never showed " << what << ": " << last.message();
    }

    // The window's icon as X holds it (width, height, then one ARGB number a pixel) is the
    // generated 256 by 256 icon.
    void expectGameIcon(const std::string& window) {
        ASSERT_TRUE(haveCommand("xprop")) << "xprop reads the window's icon (x11-utils)";
        // The icon is set just after the window appears, so it may take a moment to show.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        std::optional<std::string> property;
        std::vector<unsigned long> values;
        while (values.size() < 2 && std::chrono::steady_clock::now() < deadline) {
            property = onDisplay("xprop -len 1000000 -id " + window + " -notype 32c _NET_WM_ICON");
            values.clear();
            const size_t equals = property ? property->find(" = ") : std::string::npos;
            if (equals != std::string::npos) {
                std::istringstream numbers(property->substr(equals + 3));
                for (unsigned long value = 0; numbers >> value; numbers.ignore(1))
                    values.push_back(value);
            } else {
                std::this_thread::sleep_for(kPollInterval);
            }
        }
        ASSERT_TRUE(property) << "xprop failed";
        const Image expected = loadPng(std::string(KIRNO_BUILD_RESOURCES) + "/icon256.png");
        ASSERT_FALSE(expected.empty());
        ASSERT_GE(values.size(), 2u) << *property;
        ASSERT_EQ(values[0], 256u);
        ASSERT_EQ(values[1], 256u);
        ASSERT_EQ(values.size(), 2u + 256u * 256u);
        int differing = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const unsigned long argb = values[2 + size_t(y) * 256 + size_t(x)];
                const Rgba want = expected.at(x, y);
                // Where the icon is see-through the colour does not matter.
                const bool same =
                    (argb >> 24 & 0xff) == want.a &&
                    (want.a == 0 || ((argb >> 16 & 0xff) == want.r &&
                                     (argb >> 8 & 0xff) == want.g && (argb & 0xff) == want.b));
                differing += same ? 0 : 1;
            }
        }
        EXPECT_EQ(differing, 0) << "pixels of the window's icon differ from icon256.png";
    }

    static constexpr int kWidth = 1280, kHeight = 720;
    std::string screenSize = "1280x720";  // of the virtual display, set before SetUp
    testing_support::TempDir levels, screens;
    std::unique_ptr<VirtualDisplay> display;
    pid_t kirno = -1;
    int windowX = 0, windowY = 0;
    std::chrono::steady_clock::time_point lastClick;
};

// Design positions of what the player clicks, and what shows that a screen is up.
constexpr engine::Vec2 kTitleStart{640, 144}, kTitleExit{320, 144}, kFirstLevel{230.4f, 504};
constexpr engine::Vec2 kBack{1152, 648}, kWinLevels{473.6f, 100.8f}, kQuitYes{768, 273.6f};

std::vector<Layer> titleScreen() {
    return {picture("bg.png", 640, 360), picture("btnkuandi.png", 640, 144),
            picture("kaishiyouxi.png", 640, 144)};
}
std::vector<Layer> levelSelect() {
    return {picture("bg.png", 640, 360), picture("btnchongwan.png", 1152, 648)};
}
std::vector<Layer> winDialog() {
    return {picture("jiesuanxing.png", 640, 388.8f)};
}
std::vector<Layer> quitDialog() {
    return {picture("btnshi.png", 768, 273.6f), picture("shi.png", 768, 273.6f)};
}

TEST_F(DesktopPlay, FromTheTitleToAWonLevelWithTheMouseAndTheProgressIsSaved) {
    const std::string store = screens.file("save.txt");
    const std::string id = startKirno({"--resources", levels.path(), "--store", store});
    ASSERT_FALSE(id.empty());
    const auto geometry = geometryOf(id);
    ASSERT_TRUE(geometry);
    windowX = geometry->x;
    windowY = geometry->y;
    ASSERT_EQ(geometry->width, kWidth);
    ASSERT_EQ(geometry->height, kHeight);
    expectGameIcon(id);

    waitToSee("the title screen", titleScreen(), true);
    click(kTitleStart);
    waitToSee("the level select", levelSelect(), true);
    click(kFirstLevel);
    waitToSee("the win dialog's stars", winDialog(), false);

    // The win is saved as it is shown: three stars for level 1, level 2 open.
    std::string saved;
    ASSERT_TRUE(engine::readWholeFile(store, saved));
    const auto values = engine::decodeStore(saved);
    ASSERT_TRUE(values) << saved;
    EXPECT_EQ(values->at("gkdata0"), 3) << saved;
    EXPECT_EQ(values->at("gkdata1"), 0) << saved;

    // Out the way a player leaves: the level select, the title, exit, yes.
    click(kWinLevels);
    waitToSee("the level select again", levelSelect(), true);
    click(kBack);
    waitToSee("the title screen again", titleScreen(), true);
    click(kTitleExit);
    waitToSee("the quit dialog", quitDialog(), false);
    click(kQuitYes);
    const auto status = waitForExit(kirno, std::chrono::steady_clock::now() + kPatience);
    ASSERT_TRUE(status) << "kirno did not end after the quit dialog's yes";
    kirno = -1;
    EXPECT_EQ(*status, 0) << programErrors();

    const engine::FileStore after(store, engine::posixFiles());
    EXPECT_EQ(after.getInt("gkdata0", -9), 3);
    EXPECT_EQ(after.getInt("gkdata1", -9), 0);
    EXPECT_EQ(after.getInt("gkdata2", -9), -1) << "still locked";
}

// A screen larger than the window, with no window manager on it (as under xvfb-run).
class DesktopFullscreen : public DesktopPlay {
  protected:
    DesktopFullscreen() { screenSize = "1600x900"; }

    // Waits until the window has the size; its geometry then, or nothing at the deadline.
    std::optional<Geometry> waitForSize(const std::string& id, int width, int height) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto g = geometryOf(id);
            if (g && g->width == width && g->height == height)
                return g;
            std::this_thread::sleep_for(kPollInterval);
        }
        return std::nullopt;
    }
};

TEST_F(DesktopFullscreen, F11WithoutAWindowManagerCoversTheScreenAndComesBack) {
    const std::string id =
        startKirno({"--resources", levels.path(), "--store", screens.file("save.txt")});
    ASSERT_FALSE(id.empty());
    const auto before = geometryOf(id);
    ASSERT_TRUE(before);
    windowX = before->x;
    windowY = before->y;
    waitToSee("the title screen", titleScreen(), true);
    ASSERT_TRUE(xdotool("key --window " + id + " F11"));
    const auto full = waitForSize(id, 1600, 900);
    ASSERT_TRUE(full) << "the window never covered the screen\n" << programErrors();
    EXPECT_EQ(full->x, 0);
    EXPECT_EQ(full->y, 0);
    ASSERT_TRUE(xdotool("key --window " + id + " F11"));
    const auto back = waitForSize(id, kWidth, kHeight);
    ASSERT_TRUE(back) << "the window never came back\n" << programErrors();
    EXPECT_EQ(back->x, before->x);
    EXPECT_EQ(back->y, before->y);
    // Drawn over the window's real size again, not zoomed into a corner.
    waitToSee("the title screen again", titleScreen(), true);
}

}  // namespace
