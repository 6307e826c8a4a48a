// `kirno --edit`, as a user starts it: the editor as the first screen, and what it refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/posix/posix_files.h"
#include "support/pictures.h"

namespace {

// Each test drives the built program through a shell and judges it from outside, by exit status,
// stderr text and screenshot. The temporary folder holds the program's data as well as the level
// files a test writes.
class EditOption : public ::testing::Test {
  protected:
    // Runs the program without a display, its data folder in the test's own; returns its exit
    // status and keeps its stderr.
    int Run(const std::string& args) {
        // The folder's paths are put in single quotes here, but args goes in as it is, so a caller
        // must quote any path inside it.
        const std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "
            "XDG_DATA_HOME='" +
            dir.path() + "' '" KIRNO_PROGRAM "' " + args + " >/dev/null 2>'" +
            dir.file("stderr.txt") + "'";
        const int status = std::system(cmd.c_str());
        // Cleared first, so that a failed read cannot leave the text of an earlier run to be
        // matched.
        errors.clear();
        engine::readWholeFile(dir.file("stderr.txt"), errors);
        // std::system returns a wait status, not the exit code itself; -1 matches no status a test
        // expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    testing_support::TempDir dir;
    std::string errors;
};

TEST_F(EditOption, OpensTheEditorOnALevelOrALevelFile) {
    const std::string level = dir.file("level.png"), file = dir.file("file.png");
    ASSERT_EQ(Run("--edit 5 --frames 2 --screenshot '" + level + "'"), 0) << errors;
    dir.write("guanka5.json", R"([{"type": "0", "posx": "300", "posy": "170", "fangxiang": "1"}])");
    // Only the guanka file is named on the command line; its tiles come from the map file with the
    // same number beside it.
    dir.write("map5.json", R"([{"type": "5", "posx": "400", "posy": "100"}])");
    ASSERT_EQ(
        Run("--edit '" + dir.file("guanka5.json") + "' --frames 2 --screenshot '" + file + "'"), 0)
        << errors;
    std::string a, b;
    ASSERT_TRUE(engine::readWholeFile(level, a));
    ASSERT_TRUE(engine::readWholeFile(file, b));
    EXPECT_NE(a, b) << "the file's level is not the shipped one";
}

TEST_F(EditOption, RefusesWhatItCannotOpen) {
    // Neither is read: a pipe would wait for a writer, a huge file fill the memory.
    const std::string pipe = dir.file("pipe.json"), huge = dir.file("huge.json");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The size is set without writing data: 64 << 30 is 68719476736 bytes, far over the 8388608
    // allowed. off_t keeps the shift from overflowing an int.
    ASSERT_EQ(truncate(dir.write("huge.json", "").c_str(), off_t{64} << 30), 0);
    dir.write("guanka4.json", "[]");
    // The piece file is a valid empty array, so the refusal must come from the map, a link to a
    // device that never ends.
    ASSERT_EQ(symlink("/dev/zero", dir.file("map4.json").c_str()), 0);
    // Status 2 marks options that are wrong in themselves, 1 a file that cannot be opened. The
    // dir.write calls in the rows run while the array is built, before the first case starts.
    const struct {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"--edit 25", 2, "expected a level number from 1 to 24 or a level file"},
        {"--edit 3 --level 3", 2, "--edit opens the editor; leave out --level and --demo"},
        {"--edit '" + dir.file("none.json") + "' --screenshot x.png", 1,
         "cannot open the editor: cannot read"},
        {"--edit '" + dir.write("guanka9.json", "[]") + "' --screenshot x.png", 1,
         "the map file beside"},
        {"--edit '" + dir.write("broken.json", "{\"level\": \"2\"}") + "' --screenshot x.png", 1,
         "lacks \"level\", \"guanka\" or \"map\""},
        {"--edit '" + pipe + "' --screenshot x.png", 1, "pipe.json: it is not a regular file"},
        {"--edit '" + huge + "' --screenshot x.png", 1,
         "huge.json: it is larger than 8388608 bytes"},
        {"--edit '" + dir.file("guanka4.json") + "' --screenshot x.png", 1,
         "map4.json: it is not a regular file (the map file beside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args), c.status);
        // Must follow Run, which replaces errors; the text may stand anywhere in stderr.
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    }
}

}  // namespace
