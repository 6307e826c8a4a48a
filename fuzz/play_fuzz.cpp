// Fuzzes a whole level: level files and touches from the input, played through the game from
// launch as kirno-sim plays it.
//
// The input, as fuzz/CMakeLists.txt also writes the seeds:
//
//   <piece file>
//   #map
//   <tile file>
//   #level N
//   F X Y
//   ...
//
// The two level files of level N (1 to 24, others taken modulo 24) are replaced by the
// texts given, the level is started and played for kPlayFrames frames, with a touch at design
// point X,Y just before frame F for each line after "#level". Missing parts are empty. Each
// input is played twice, and both plays must end in the same state.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/launch_options/launch_options.h"
#include "tools/sim/sim.h"

namespace {

constexpr long kPlayFrames = 400;
constexpr size_t kMaxTouches = 64;

struct Touch {
    long frame = 0;
    float x = 0, y = 0;
};

struct PlayInput {
    std::string pieces;
    std::string tiles;
    int level = 1;
    std::vector<Touch> touches;
};

// The next line of `text` from `pos` (without its newline); moves `pos` past it.
std::string_view NextLine(std::string_view text, size_t& pos) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    return line;
}

// A whole number at the start of `text` after spaces, clamped to +-10^6; moves past it.
long NextNumber(std::string_view text, size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = pos < text.size() && text[pos] == '-';
    pos += negative;
    long n = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        n = std::min(n * 10 + (text[pos] - '0'), 1000000L);
    }
    return negative ? -n : n;
}

PlayInput ParsePlayInput(std::string_view text) {
    PlayInput in;
    std::string* part = &in.pieces;
    size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view line = NextLine(text, pos);
        if (part == &in.pieces && line == "#map") {
            part = &in.tiles;
        } else if (part != nullptr && line.substr(0, 7) == "#level ") {
            size_t at = 7;
            in.level = static_cast<int>(((NextNumber(line, at) - 1) % 24 + 24) % 24) + 1;
            part = nullptr;
        } else if (part != nullptr) {
            part->append(line).push_back('\n');
        } else if (in.touches.size() < kMaxTouches) {
            size_t at = 0;
            Touch t;
            t.frame = NextNumber(line, at);
            t.x = static_cast<float>(NextNumber(line, at));
            t.y = static_cast<float>(NextNumber(line, at));
            in.touches.push_back(t);
        }
    }
    return in;
}

std::string g_dir;

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Plays the level and returns the state after the last frame.
std::string Play(const sim::Options& options) {
    sim::Session session(options);
    for (long f = 0; f < kPlayFrames; ++f) {
        session.Step();
    }
    return session.StateJson();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/kirno-play-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_dir = pattern;
    std::atexit([] { std::filesystem::remove_all(g_dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PlayInput in = ParsePlayInput({reinterpret_cast<const char*>(data), size});
    // Only this input's files: a level the play moves on to is the built-in one.
    for (const auto& entry : std::filesystem::directory_iterator(g_dir)) {
        std::filesystem::remove(entry.path());
    }
    const std::string n = std::to_string(in.level);
    WriteFile(g_dir + "/guanka" + n + ".json", in.pieces);
    WriteFile(g_dir + "/map" + n + ".json", in.tiles);

    sim::Options options;
    options.resourceDirs = {g_dir};
    options.level = in.level;
    for (const Touch& t : in.touches) {
        launch::PlannedInput tap;
        tap.frame = t.frame;
        tap.x = t.x;
        tap.y = t.y;
        options.inputs.push_back(tap);
    }
    // The game is deterministic: the same files and touches end in the same state, whatever
    // the addresses its objects got.
    const std::string first = Play(options);
    const std::string second = Play(options);
    if (first != second) {
        std::fprintf(stderr, "two plays of the same input ended differently:\n%s\n%s\n",
                     first.c_str(), second.c_str());
        std::abort();
    }
    return 0;
}
