#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/file_store.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/pictures.h"

using namespace engine;

namespace {

const std::map<std::string, int> kValues{{"gkdata0", 3}, {"gkdata1", -1}, {"shengyin", 1}};

std::string read(const std::string& path) {
    std::string s;
    readWholeFile(path, s);
    return s;
}

TEST(FileStoreFormat, RoundTripsAndIsReadable) {
    const std::string text = encodeStore(kValues);
    EXPECT_EQ(text.rfind("KIRNO-SAVE 1\ngkdata0=3\ngkdata1=-1\nshengyin=1\nchecksum=", 0), 0u);
    EXPECT_EQ(decodeStore(text), kValues);
    EXPECT_EQ(decodeStore(encodeStore({})), (std::map<std::string, int>{}));
}

TEST(FileStoreFormat, EveryTruncationAndByteChangeIsDetected) {
    const std::string text = encodeStore(kValues);
    for (size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(decodeStore(text.substr(0, n))) << "truncated to " << n;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = text;
            changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
            EXPECT_FALSE(decodeStore(changed)) << "byte " << i << " bit " << bit;
        }
    }
}

class FileStoreTest : public ::testing::Test {
  protected:
    FileStoreTest() {
        old = setLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    ~FileStoreTest() override { setLogSink(std::move(old)); }
    testing_support::TempDir dir;
    std::string path = dir.file("save.txt");
    std::vector<std::string> log;
    LogSink old;
};

TEST_F(FileStoreTest, WritesSurviveARestartAndKeepABackup) {
    {
        FileStore s(path);
        EXPECT_EQ(s.getInt("gkdata0", -1), -1);
        s.setInt("gkdata0", 1);
        s.setInt("gkdata0", 2);
    }
    FileStore again(path);
    EXPECT_EQ(again.getInt("gkdata0", -1), 2);
    EXPECT_EQ(decodeStore(read(path + ".bak")), (std::map<std::string, int>{{"gkdata0", 1}}));
    EXPECT_TRUE(log.empty());
}

TEST_F(FileStoreTest, DamagedFileIsMovedAsideAndTheBackupUsed) {
    {
        FileStore s(path);
        s.setInt("gkdata0", 1);
        s.setInt("gkdata0", 3);
    }
    std::string text = read(path);
    text[text.size() / 2] ^= 0x20;
    dir.write("save.txt", text);
    FileStore restored(path);
    EXPECT_EQ(restored.getInt("gkdata0", -1), 1);
    EXPECT_EQ(read(path + ".bad"), text) << "the damaged file is kept, not deleted";
    EXPECT_FALSE(log.empty());
}

TEST_F(FileStoreTest, NoUsableFileGivesDefaults) {
    dir.write("save.txt", "garbage");
    dir.write("save.txt.bak", "more garbage");
    FileStore s(path);
    EXPECT_EQ(s.getInt("shengyin", 0), 0);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FileStoreTest, FailedWriteKeepsTheOldFileAndPlaysOn) {
    {
        FileStore s(path);
        s.setInt("gkdata0", 2);
    }
    const std::string before = read(path);
    // A folder in the way of the temporary file makes every write fail, even for root.
    ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0755), 0);
    FileStore s(path);
    s.setInt("gkdata0", 3);
    EXPECT_FALSE(s.lastWriteOk());
    EXPECT_EQ(s.getInt("gkdata0", -1), 3) << "the game plays on with the new value";
    EXPECT_EQ(read(path), before);
    EXPECT_FALSE(log.empty());
}

}  // namespace
