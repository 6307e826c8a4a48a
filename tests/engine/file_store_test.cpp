/*
 * Checks the save file from its text form up to the file on disk. The first tests work on strings
 * alone: encoding, decoding and the merge of two writers' changes. The rest run real stores on a
 * folder of their own, mostly in one pattern: put files in place or let a short-lived store write
 * them, open another store as a restart would, then compare its values, the files beside the save
 * and the lines logged. For the lock tests a forked process holds the lock file, since two stores
 * in one process could not block each other.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

#include "engine/file_store.h"
#include "engine/log.h"
#include "engine/posix/posix_files.h"
#include "support/pictures.h"

using namespace engine;

namespace {

const std::map<std::string, int> kValues{{"gkdata0", 3}, {"gkdata1", -1}, {"shengyin", 1}};

// A failed read is not reported here; a caller sees it only as text that differs from what it
// expects.
std::string read(const std::string& path) {
    std::string s;
    readWholeFile(path, s);
    return s;
}

TEST(FileStoreFormat, RoundTripsAndIsReadable) {
    const std::string text = encodeStore(kValues);
    // rfind with position 0 looks for a match at the very start only, so this is a prefix test.
    // The keys come in the map's sorted order, and the checksum's value is left open.
    EXPECT_EQ(text.rfind("KIRNO-SAVE 1\ngkdata0=3\ngkdata1=-1\nshengyin=1\nchecksum=", 0), 0u);
    EXPECT_EQ(decodeStore(text), kValues);
    // A store without values is still a valid store: it decodes to an empty map, which is not the
    // same as the empty optional that damaged text gives.
    EXPECT_EQ(decodeStore(encodeStore({})), (std::map<std::string, int>{}));
}

TEST(FileStoreFormat, AMergeSetsOnlyTheValuesChangedSinceTheBaseOverTheOthers) {
    using Values = std::map<std::string, int>;
    // The base is what this writer last knew of the file. A key of mine that equals the base is
    // unchanged and yields to theirs; one that differs or is new wins.
    const std::string base = encodeStore({{"gkdata0", 1}, {"gkdata1", -1}});
    struct Case {
        const char* what;
        std::string mine, theirs;
        std::string want;
    };
    // In the first case gkdata0 went from 1 to 3 here, so 3 wins; gkdata1 is still -1 as in the
    // base, so their 2 stays; gkdata5 is only theirs and shengyin only mine, so both are kept. In
    // the second, their file has no gkdata0, and the unchanged 1 here does not bring it back.
    const Case cases[] = {
        {"a changed and a new value over the other writer's",
         encodeStore({{"gkdata0", 3}, {"gkdata1", -1}, {"shengyin", 0}}),
         encodeStore({{"gkdata0", 1}, {"gkdata1", 2}, {"gkdata5", 1}}),
         encodeStore({{"gkdata0", 3}, {"gkdata1", 2}, {"gkdata5", 1}, {"shengyin", 0}})},
        {"nothing changed here keeps theirs", base, encodeStore({{"gkdata1", 2}}),
         encodeStore({{"gkdata1", 2}})},
        {"no stored file: mine", encodeStore({{"gkdata0", 3}}), "", encodeStore({{"gkdata0", 3}})},
        {"a damaged stored file: mine", encodeStore({{"gkdata0", 3}}), "KIRNO-SAVE 1\ngk",
         encodeStore({{"gkdata0", 3}})},
    };
    // Compared as decoded values, so the order and layout of the merged text are not fixed by this
    // test.
    for (const Case& c : cases)
        EXPECT_EQ(decodeStore(mergeStoreText(base, c.mine, c.theirs)), decodeStore(c.want))
            << c.what;
    // With no base every value here counts as changed.
    EXPECT_EQ(decodeStore(mergeStoreText("", base, encodeStore({{"gkdata1", 2}, {"gkdata5", 1}}))),
              (Values{{"gkdata0", 1}, {"gkdata1", -1}, {"gkdata5", 1}}));
}

TEST(FileStoreFormat, EveryTruncationAndByteChangeIsDetected) {
    const std::string text = encodeStore(kValues);
    // The bound leaves out the whole text, which is valid. It starts at 0, so an empty file must
    // be refused too, and ends with the text that lacks just its last byte.
    for (size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(decodeStore(text.substr(0, n))) << "truncated to " << n;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // Flipping one bit always gives a different byte, so each round is a real change, in the
        // header and the checksum as much as in the values.
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = text;
            changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
            EXPECT_FALSE(decodeStore(changed)) << "byte " << i << " bit " << bit;
        }
    }
}

// Gives each test an empty folder and collects the log lines, so that a test can also require
// silence. The order of the members matters: path is built from dir, so dir has to come first.
class FileStoreTest : public ::testing::Test {
  protected:
    FileStoreTest() {
        // The members are built before this body runs, so the log is ready for the first line. The
        // sink that was set before is kept for the destructor.
        old = setLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    // The sink refers to this object, so it has to be replaced before the log it writes to is
    // destroyed.
    ~FileStoreTest() override { setLogSink(std::move(old)); }
    testing_support::TempDir dir;
    std::string path = dir.file("save.txt");
    std::vector<std::string> log;
    LogSink old;
};

TEST_F(FileStoreTest, WritesSurviveARestartAndKeepABackup) {
    {
        FileStore s(path, engine::posixFiles());
        EXPECT_EQ(s.getInt("gkdata0", -1), -1);
        s.setInt("gkdata0", 1);
        // Outside a batch each set is a write of its own. The second one turns the file holding 1
        // into the backup, which is what the check of the .bak file relies on.
        s.setInt("gkdata0", 2);
    }
    FileStore again(path, engine::posixFiles());
    EXPECT_EQ(again.getInt("gkdata0", -1), 2);
    EXPECT_EQ(decodeStore(read(path + ".bak")), (std::map<std::string, int>{{"gkdata0", 1}}));
    EXPECT_TRUE(log.empty());
}

TEST_F(FileStoreTest, DamagedFileIsMovedAsideAndTheBackupUsed) {
    {
        FileStore s(path, engine::posixFiles());
        s.setInt("gkdata0", 1);
        s.setInt("gkdata0", 3);
    }
    std::string text = read(path);
    // Changes one bit and keeps the length. The text has at least 32 bytes, so its middle lies at
    // index 16 or later, past the 13 bytes of the header line: the file still reads as a save
    // file, but a damaged one.
    text[text.size() / 2] ^= 0x20;
    dir.write("save.txt", text);
    FileStore restored(path, engine::posixFiles());
    // The value is 1 and not 3, because the backup is one save behind the file that was damaged.
    EXPECT_EQ(restored.getInt("gkdata0", -1), 1);
    EXPECT_EQ(read(path + ".bad"), text) << "the damaged file is kept, not deleted";
    EXPECT_FALSE(log.empty());
}

TEST_F(FileStoreTest, NoUsableFileGivesDefaults) {
    dir.write("save.txt", "garbage");
    dir.write("save.txt.bak", "more garbage");
    FileStore s(path, engine::posixFiles());
    EXPECT_EQ(s.getInt("shengyin", 0), 0);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FileStoreTest, FailedWriteKeepsTheOldFileAndPlaysOn) {
    {
        FileStore s(path, engine::posixFiles());
        s.setInt("gkdata0", 2);
    }
    const std::string before = read(path);
    FileStore s(path, engine::posixFiles());
    {
        // A file size limit makes every write fail, even for root.
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit tiny = saved;
        // Only the soft limit is lowered, so the process may raise it again without special
        // rights. Eight bytes are fewer than the header line alone.
        tiny.rlim_cur = 8;
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error that the store can handle.
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        s.setInt("gkdata0", 3);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        // The signal gets its old handling back only after the limit is raised, so that no write
        // in between can end the test run.
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_FALSE(s.lastWriteOk());
    EXPECT_EQ(s.getInt("gkdata0", -1), 3) << "the game plays on with the new value";
    EXPECT_EQ(read(path), before);
    EXPECT_FALSE(log.empty());
}

}  // namespace

namespace {

// The names in the folder other than the ones given.
std::vector<std::string> othersIn(const std::string& folder, std::vector<std::string> known) {
    // The iterator leaves out "." and ".." and gives the names in no fixed order, so the result is
    // fit for searching or a test for emptiness, not for comparing with a list.
    std::vector<std::string> others;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end())
            others.push_back(name);
    }
    return others;
}

std::map<std::string, int> onDisk(const std::string& path) {
    // A file that cannot be decoded becomes a map with a key no test expects, so it never passes
    // for an empty store.
    return decodeStore(read(path)).value_or(std::map<std::string, int>{{"undecodable", 1}});
}

TEST_F(FileStoreTest, TemporaryFilesAreFreshPrivateAndNeverFollowALink) {
    // Links planted at every name a writer could guess point at a file that must not change.
    const std::string victim = dir.write("passwd", "root:x:0:0:root:/root:/bin/sh\n");
    for (const char* name : {"save.txt.tmp", "save.txt.bak.tmp", "save.txt.new", "save.txt~"})
        ASSERT_EQ(::symlink(victim.c_str(), dir.file(name).c_str()), 0);
    {
        FileStore s(path, engine::posixFiles());
        // Two saves, so that both the main file and the backup are written while the links are in
        // place.
        s.setInt("gkdata0", 1);
        s.setInt("gkdata0", 2);
        EXPECT_TRUE(s.lastWriteOk());
    }
    EXPECT_EQ(read(victim), "root:x:0:0:root:/root:/bin/sh\n");
    EXPECT_EQ(onDisk(path), (std::map<std::string, int>{{"gkdata0", 2}}));
    EXPECT_EQ(onDisk(path + ".bak"), (std::map<std::string, int>{{"gkdata0", 1}}));
    for (const std::string& file : {path, path + ".bak"}) {
        struct stat st {};
        // lstat does not follow a link, so a save that had itself become a link would show up here
        // as one.
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << file;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file << " is readable by others";
    }
    // The planted links and the lock file are expected to stay; any further name would be a
    // temporary file that was not cleared away.
    const auto left =
        othersIn(dir.path(), {"passwd", "save.txt", "save.txt.bak", "save.txt.lock", "save.txt.tmp",
                              "save.txt.bak.tmp", "save.txt.new", "save.txt~"});
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(left.empty()) << "left behind: " << left.front();
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(FileStoreTest, ALinkedSaveFileReplacesWhatItPointsTo) {
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0755), 0);
    const std::string real = dir.file("elsewhere/kirno.sav");
    // A relative target is resolved from the folder of the link, so this leads to the same file as
    // the full path in real.
    ASSERT_EQ(::symlink("elsewhere/kirno.sav", path.c_str()), 0)
        << "a link that does not lead anywhere yet";
    {
        FileStore s(path, engine::posixFiles());
        s.setInt("gkdata0", 1);
        s.setInt("gkdata1", 2);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays";
    EXPECT_EQ(onDisk(real), (std::map<std::string, int>{{"gkdata0", 1}, {"gkdata1", 2}}));
    // The backup belongs beside the file the link points to, not beside the link.
    EXPECT_EQ(onDisk(real + ".bak"), (std::map<std::string, int>{{"gkdata0", 1}}));
    EXPECT_EQ(FileStore(path, engine::posixFiles()).getInt("gkdata1", -1), 2);
    EXPECT_TRUE(log.empty()) << log.front();
}

// Whatever is left of the main file, a good backup brings the progress back and the main
// file is written again, so the next start finds it and the next save keeps the backup.
TEST_F(FileStoreTest, AGoodBackupIsUsedAndWrittenBackWhenTheMainFileIsGoneOrDamaged) {
    const std::map<std::string, int> saved{{"gkdata0", 3}, {"gkdata1", 3}};
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged main file" : "no main file");
        // Clears what the round before left behind; removing a file that is not there is no error.
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".bad");
        dir.write("save.txt.bak", encodeStore(saved));
        // The cut falls right after "gkdata0": 13 bytes of header line and 7 of the key. The
        // header is whole, so this counts as a damaged save file and not as some other file, and
        // its older progress must not win over the backup.
        if (damaged)
            dir.write("save.txt", encodeStore({{"gkdata0", 1}}).substr(0, 20));
        log.clear();
        // This store lives for one statement and sets nothing, so the main file found below was
        // written by the restore alone.
        EXPECT_EQ(FileStore(path, engine::posixFiles()).all(), saved);
        EXPECT_FALSE(log.empty()) << "the restore is reported";
        EXPECT_EQ(onDisk(path), saved) << "the restore writes the main file back";
        EXPECT_EQ(std::filesystem::exists(path + ".bad"), damaged);
        log.clear();
        FileStore next(path, engine::posixFiles());
        EXPECT_EQ(next.all(), saved);
        EXPECT_TRUE(log.empty()) << "the next start finds a good file";
        next.setInt("gkdata2", 1);
        // The save moves the main file's content into the backup. Had the restore not written the
        // main file back, there would be no good content to move.
        EXPECT_EQ(onDisk(path + ".bak"), saved) << "the next save keeps the progress";
    }
}

// A save file that is there but cannot be read is never taken for a first run: the backup
// gives the progress for this run and the file is left as it is.
TEST_F(FileStoreTest, AFileThatCannotBeReadIsReportedAndNeverOverwritten) {
    // Each case makes something at the save's path that cannot be read as a file, and knows how to
    // take it away again so that the next case finds the path free.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;  // puts the unreadable thing at the path
        std::function<void(const std::string&)> undo;
        bool needsNonRoot;
    };
    // A plain open of a pipe for reading waits until a writer comes, so a store that did that
    // would hang here. The last case creates an empty file and then takes all its permissions
    // away.
    const Case cases[] = {
        {"a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0755); },
         [](const std::string& p) { ::rmdir(p.c_str()); }, false},
        {"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); },
         [](const std::string& p) { ::unlink(p.c_str()); }, false},
        {"a file without read permission",
         [](const std::string& p) {
             ::close(::open(p.c_str(), O_WRONLY | O_CREAT, 0644));
             ::chmod(p.c_str(), 0);
         },
         [](const std::string& p) { ::unlink(p.c_str()); }, true},
    };
    const std::map<std::string, int> saved{{"gkdata0", 3}, {"gkdata1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root is not held back by permission bits, so for root the file would be readable and the
        // case would test nothing.
        if (c.needsNonRoot && ::geteuid() == 0)
            continue;  // root reads it anyway
        dir.write("save.txt.bak", encodeStore(saved));
        c.make(path);
        log.clear();
        {
            FileStore s(path, engine::posixFiles());
            EXPECT_EQ(s.all(), saved) << "the backup's progress";
            EXPECT_FALSE(s.refusal().empty());
            ASSERT_FALSE(log.empty());
            // The first line logged has to name the path, so that the player can tell which file
            // is meant.
            EXPECT_NE(log.front().find(path), std::string::npos) << log.front();
            // Two sets, as one save could still leave a good backup: it is the save after it that
            // would push the old progress out.
            s.setInt("gkdata1", 2);
            s.setInt("gkdata2", 0);
            EXPECT_FALSE(s.lastWriteOk());
        }
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        // The file without permissions is a regular one of size 0, so it is content, not the type,
        // that would show it had been overwritten.
        EXPECT_FALSE(S_ISREG(st.st_mode) && st.st_size > 0) << "the thing in its place stays";
        EXPECT_EQ(onDisk(path + ".bak"), saved) << "the backup stays";
        EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        c.undo(path);
    }
}

// A file that is not a save file at all (a wrong --store) is left where it is.
TEST_F(FileStoreTest, AFileThatIsNotASaveFileIsLeftAlone) {
    const std::string notes = "my notes\nbuy milk\n";
    dir.write("save.txt", notes);
    EXPECT_NE(saveFileProblem(path, engine::posixFiles()), "");
    {
        FileStore s(path, engine::posixFiles());
        EXPECT_TRUE(s.all().empty());
        EXPECT_NE(s.refusal().find("not a save file"), std::string::npos) << s.refusal();
        // The set changes the store in memory only; the checks below find the notes unchanged and
        // no backup made of them.
        s.setInt("gkdata0", 1);
    }
    EXPECT_EQ(read(path), notes);
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));

    // Damaged save files and missing ones are fine to use.
    EXPECT_EQ(saveFileProblem(dir.file("none.txt"), engine::posixFiles()), "");
    // The start of the header, as a write cut short could leave it: this counts as a damaged save
    // file.
    dir.write("cut.txt", "KIRNO-SA");
    EXPECT_EQ(saveFileProblem(dir.file("cut.txt"), engine::posixFiles()), "");
    // Index 20 is the first "=", just after the header line and "gkdata0". The header stays whole,
    // so the file is still known as a save file.
    dir.write("flipped.txt", encodeStore(kValues).replace(20, 1, "x"));
    EXPECT_EQ(saveFileProblem(dir.file("flipped.txt"), engine::posixFiles()), "");
    EXPECT_EQ(saveFileProblem(dir.path(), engine::posixFiles()),
              dir.path() + " is not a regular file");
}

TEST_F(FileStoreTest, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    std::vector<std::string> damaged;
    for (int i = 0; i < 4; ++i) {
        // The lengths 20 to 23 end the texts after "gkdata0", "gkdata0=", "gkdata0=2" and
        // "gkdata0=3" with its line end. None reaches the checksum, and no two are alike, so each
        // can be found again by its content.
        damaged.push_back(encodeStore({{"gkdata0", i}}).substr(0, 20 + i));
        dir.write("save.txt", damaged.back());
        // Opening the store is enough to have the damaged file moved aside; nothing is set.
        FileStore s(path, engine::posixFiles());
    }
    std::vector<std::string> kept;
    // With no known names given, this reads whatever is in the folder, since the names after the
    // first .bad are not fixed here.
    for (const auto& name : othersIn(dir.path(), {}))
        kept.push_back(read(dir.file(name)));
    for (const auto& text : damaged)
        EXPECT_NE(std::find(kept.begin(), kept.end(), text), kept.end()) << text;
    EXPECT_EQ(read(path + ".bad"), damaged[0]) << "the first keeps the plain name";
}

// Two programs on one save file: each one's keys survive the other's writes, and setting a
// key to the value a program already had is no change, even when the other changed it since
// (the game writes all its records at every win).
TEST_F(FileStoreTest, TwoStoresOnOneFileKeepEachOthersKeys) {
    // This store is gone before the two below open, so both start from gkdata0=0 as their base.
    FileStore(path, engine::posixFiles()).setInt("gkdata0", 0);
    FileStore game(path, engine::posixFiles()), tool(path, engine::posixFiles());
    game.setInt("gkdata0", 3);
    // The tool still has gkdata0=0, but did not change it, so its write carries over the 3 that
    // the game saved.
    tool.setInt("shengyin", 1);
    game.setInt("gkdata1", 0);
    tool.setInt("gkdata5", 2);
    // Already 0 in the tool's own view, so this is no change and the 3 on disk stays.
    tool.setInt("gkdata0", 0);
    EXPECT_EQ(onDisk(path), (std::map<std::string, int>{
                                {"gkdata0", 3}, {"gkdata1", 0}, {"gkdata5", 2}, {"shengyin", 1}}));
    EXPECT_EQ(tool.getInt("gkdata0", -1), 0) << "each keeps its own view";
    EXPECT_TRUE(log.empty()) << log.front();
}

// Everything set inside a batch reaches the file in one replace.
TEST_F(FileStoreTest, ABatchIsWrittenOnceAtItsEnd) {
    FileStore s(path, engine::posixFiles());
    s.setInt("gkdata0", 1);
    {
        StoreBatch batch(s);
        s.setInt("gkdata0", 3);
        {
            // The end of an inner batch writes nothing; only the end of the outermost one does.
            StoreBatch inner(s);
            s.setInt("gkdata1", 0);
        }
        EXPECT_EQ(s.getInt("gkdata1", -1), 0) << "read back at once";
        EXPECT_EQ(onDisk(path), (std::map<std::string, int>{{"gkdata0", 1}}))
            << "nothing written before the batch ends";
    }
    EXPECT_EQ(onDisk(path), (std::map<std::string, int>{{"gkdata0", 3}, {"gkdata1", 0}}));
    // Had the two sets been written one by one, the backup would hold gkdata0=3 here.
    EXPECT_EQ(onDisk(path + ".bak"), (std::map<std::string, int>{{"gkdata0", 1}}))
        << "one replace: the backup is the file from before the batch";
}

// Another program that holds the save's lock, in a process of its own (a process's own locks
// never stop it), until release() or its end: one stopped by Ctrl-Z or a debugger.
class LockHolder {
  public:
    // Returns only after the child has reported whether it got the lock, so a test can go on at
    // once. One pipe carries that report to the parent; the other keeps the child waiting until
    // the parent closes its end.
    explicit LockHolder(const std::string& lockFile) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(go[1]);  // so that the parent's close ends the read below
            const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
            // Start and length stay 0, which locks the whole file however long it grows. F_SETLK
            // does not wait: if the lock is taken already, the child reports "n".
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char held = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            [[maybe_unused]] ssize_t n = ::write(ready[1], &held, 1);
            char byte = 0;
            // Blocks until the parent closes its end of the pipe. The child then leaves by _exit,
            // which skips the exit handlers and buffered output copied from the test program, and
            // the system drops its lock.
            n = ::read(go[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        // With the parent's copy of the writing end of "ready" closed, the read below also ends if
        // the child dies without a report, and held_ stays false.
        go_ = go[1];
        char held = 0;
        held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    bool held() const { return held_; }
    // Waits for the child's end, so the lock is free once this returns. A second call, as from the
    // destructor after a release by hand, does nothing.
    void release() {
        if (pid_ <= 0)
            return;
        ::close(go_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool held_ = false;
};

// A save never waits for the lock and is never written without it: the change stays pending,
// the next commit (a frame's batch) writes it once the lock is free, and what the other
// program saved meanwhile is kept.
TEST_F(FileStoreTest, ALockHeldByAnotherProgramDelaysTheSaveAndNeverStallsIt) {
    FileStore(path, engine::posixFiles()).setInt("gkdata0", 1);
    LockHolder other(path + ".lock");
    ASSERT_TRUE(other.held());

    FileStore game(path, engine::posixFiles());
    EXPECT_EQ(game.getInt("gkdata0", -1), 1) << "read without the lock";
    // The save is tried at once and finds the lock held. The empty batch after it is a commit with
    // no new change, so it can only retry this one.
    game.setInt("gkdata1", 2);
    { StoreBatch frame(game); }
    EXPECT_FALSE(game.lastWriteOk());
    EXPECT_EQ(onDisk(path), (std::map<std::string, int>{{"gkdata0", 1}})) << "not written";
    // The other program saves its own progress while it holds the lock.
    ASSERT_TRUE(engine::posixFiles().replaceAtomically(
        path, encodeStore({{"gkdata0", 1}, {"gkdata5", 3}})));

    other.release();
    { StoreBatch frame(game); }
    EXPECT_TRUE(game.lastWriteOk());
    // The pending save merges with what is on disk now: gkdata0 is unchanged, gkdata1 comes from
    // the game, and gkdata5 from the other program although the game never read it.
    EXPECT_EQ(onDisk(path),
              (std::map<std::string, int>{{"gkdata0", 1}, {"gkdata1", 2}, {"gkdata5", 3}}));
    // Both the set and the empty batch found the lock held, yet the pending save is reported once,
    // so retrying at each frame does not fill the log.
    ASSERT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.find("held by another program") != std::string::npos;
                            }),
              2)
        << "once at the start, once for the pending save";
}

// A change still pending when the program ends is tried once more then, and a start that
// finds the lock held repairs nothing: a damaged file waits for a save under the lock.
TEST_F(FileStoreTest, APendingSaveIsTriedAtTheEndAndARepairWaitsForTheLock) {
    ASSERT_TRUE(engine::posixFiles().replaceAtomically(path + ".bak", encodeStore({{"a", 1}})));
    // A whole header line with no valid content after it, so the file counts as a damaged save
    // file and the backup is used.
    ASSERT_TRUE(engine::posixFiles().replaceAtomically(path, "KIRNO-SAVE 1\ndamaged"));
    LockHolder other(path + ".lock");
    ASSERT_TRUE(other.held());
    {
        FileStore game(path, engine::posixFiles());
        EXPECT_EQ(game.getInt("a", -1), 1) << "the backup's progress";
        EXPECT_EQ(read(path), "KIRNO-SAVE 1\ndamaged") << "left as it is for now";
        EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
        game.setInt("b", 2);
        // Released while the store still lives and with no further set or batch, so the write
        // found below can only come from the store's end.
        other.release();
    }
    // The a comes from the backup read at the start and the b from the pending change: the late
    // save also does the repair that was put off.
    EXPECT_EQ(onDisk(path), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(read(path + ".bad"), "KIRNO-SAVE 1\ndamaged") << "kept aside under the lock";
}

}  // namespace
