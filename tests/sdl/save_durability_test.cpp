#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "engine/file_store.h"
#include "engine/log.h"
#include "engine/posix/posix_files.h"
#include "support/pictures.h"

using namespace engine;

namespace {

// The writer's sequence: write number i stores i under "gkdata<i % 24>", so the values after
// n writes are fixed and every complete state names its own place in the sequence.
std::map<std::string, int> stateAfter(int n) {
    std::map<std::string, int> values;
    for (int i = 1; i <= n; ++i)
        values["gkdata" + std::to_string(i % 24)] = i;
    return values;
}

int writesIn(const std::map<std::string, int>& values) {
    int n = 0;
    for (const auto& [key, value] : values)
        n = std::max(n, value);
    return n;
}

// The child: carries on the sequence from what it finds on disk, one byte down the pipe
// after each completed write, until it is killed.
[[noreturn]] void writeForever(const std::string& path, int progress) {
    FileStore store(path, engine::posixFiles());
    int n = writesIn(store.all());
    for (;;) {
        ++n;
        store.setInt("gkdata" + std::to_string(n % 24), n);
        const char done = 'w';
        if (::write(progress, &done, 1) != 1)
            _exit(1);
    }
}

// The writers' temporary files in the folder (left by a writer killed inside a write).
int temporariesIn(const std::string& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
}

// Whatever moment a writer dies at, the save file decodes to a complete state that is never
// older than one already seen, the backup is complete too, and loading never finds damage.
TEST(SaveDurability, AWriterKilledAtAnyMomentLeavesAnOldOrNewCompleteFile) {
    testing_support::TempDir dir;
    const std::string path = dir.file("save.txt");
    std::vector<std::string> log;
    LogSink previous = setLogSink([&log](std::string_view line) { log.emplace_back(line); });

    std::mt19937 random(20240601);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int seen = 0, kills = 0, killedMidWrite = 0;
    for (; kills < 300 && std::chrono::steady_clock::now() < deadline; ++kills) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            writeForever(path, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let it finish a few writes (or none), then strike at a random point of the next.
        const int writes = static_cast<int>(random() % 3);
        char byte = 0;
        for (int i = 0; i < writes; ++i)
            ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
        const unsigned spin = random() % 400000;
        volatile unsigned counter = 0;
        for (unsigned i = 0; i < spin; ++i)
            counter = counter + 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        killedMidWrite += temporariesIn(dir.path()) > 0;

        std::string text;
        if (!readWholeFile(path, text)) {
            ASSERT_EQ(seen, 0) << "the save file vanished after kill " << kills;
            continue;
        }
        const auto values = decodeStore(text);
        ASSERT_TRUE(values) << "kill " << kills << " left a damaged file:\n" << text;
        const int n = writesIn(*values);
        ASSERT_EQ(*values, stateAfter(n)) << "kill " << kills << " left a mixed state";
        ASSERT_GE(n, seen) << "kill " << kills << " lost a write that had reached the disk";
        seen = n;
        if (readWholeFile(path + ".bak", text)) {
            const auto backup = decodeStore(text);
            ASSERT_TRUE(backup) << "kill " << kills << " left a damaged backup";
            ASSERT_EQ(*backup, stateAfter(writesIn(*backup)));
            ASSERT_LE(writesIn(*backup), n);
        }
        // The game's next start reads it without complaint.
        ASSERT_EQ(FileStore(path, engine::posixFiles()).all(), *values);
        ASSERT_FALSE(std::filesystem::exists(path + ".bad"));
        ASSERT_TRUE(log.empty()) << log.front();
    }
    setLogSink(std::move(previous));
    EXPECT_GE(kills, 50) << "too few kills in the time allowed";
    EXPECT_GT(seen, kills / 2) << "the writers made little progress";
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write";
    std::printf("%d kills, %d inside a write, %d writes survived\n", kills, killedMidWrite, seen);
}

// Several programs writing one save file at once: every key each of them wrote is there at
// the end, and none of them ever failed to save. A save that finds another writer's lock is
// not waited for: it is written at a later frame.
TEST(SaveDurability, ProgramsSharingASaveFileKeepEachOthersKeys) {
    testing_support::TempDir dir;
    const std::string path = dir.file("save.txt");
    constexpr int kWriters = 4, kWrites = 25;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool quiet = true;
            setLogSink([&quiet](std::string_view line) {
                if (line.find("held by another program") != std::string_view::npos ||
                    line.find("is free again") != std::string_view::npos) {
                    return;
                }
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
                quiet = false;
            });
            FileStore store(path, engine::posixFiles());
            for (int i = 1; i <= kWrites; ++i)
                store.setInt("w" + std::to_string(w) + "k" + std::to_string(i % 5), i);
            for (int frame = 0; !store.lastWriteOk() && frame < 1'000'000; ++frame)
                StoreBatch{store};
            _exit(store.lastWriteOk() && quiet ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed to save";
    }
    std::string text;
    ASSERT_TRUE(readWholeFile(path, text));
    const auto values = decodeStore(text);
    ASSERT_TRUE(values) << text;
    std::map<std::string, int> expected;
    for (int w = 0; w < kWriters; ++w) {
        for (int i = kWrites - 4; i <= kWrites; ++i)
            expected["w" + std::to_string(w) + "k" + std::to_string(i % 5)] = i;
    }
    EXPECT_EQ(*values, expected);
}

}  // namespace
