// What the editor needs of the program it runs in: where the player's own levels are kept,
// how a level leaves and enters the editor as one file, how a level is shared, and how judging
// work is run beside the editor. Each platform fills these in; the editor calls nothing else
// of its host.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/job.h"
#include "editor/level.h"
#include "engine/file_utils.h"
#include "engine/save_files.h"

namespace editor {

// The player's own levels, kept under the game's file names (guankaN.json, mapN.json),
// apart from the shipped ones.
class LevelShelf {
  public:
    virtual ~LevelShelf() = default;
    // Replaces the file `name` by `text` as one step; false when it could not be written.
    virtual bool write(const std::string& name, const std::string& text) = 0;
    // The file's text; nothing when there is no such file or it cannot be read.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Where the files go, for the player ("~/.local/share/kirno/levels").
    virtual std::string where() const = 0;
    // The names of the files on the shelf, in name order.
    virtual std::vector<std::string> list() const = 0;
    // Takes the file `name` off the shelf; false when it is still there.
    virtual bool remove(const std::string& name) = 0;
};

// A shelf in a folder, made on the first write, through the platform's save-file operations:
// files are replaced atomically, as the save file is, and only a regular file is read.
class FolderShelf : public LevelShelf {
  public:
    // `files` must outlive the shelf.
    FolderShelf(std::string dir, const engine::SaveFileSystem& files)
        : dir_(std::move(dir)), files_(files) {}
    bool write(const std::string& name, const std::string& text) override;
    std::optional<std::string> read(const std::string& name) const override;
    std::string where() const override { return dir_; }
    std::vector<std::string> list() const override;
    bool remove(const std::string& name) override;

  private:
    std::string dir_;
    const engine::SaveFileSystem& files_;
};

struct EditorHost {
    // Required: the player's own levels. Must outlive the editor.
    LevelShelf* shelf = nullptr;
    // Runs judging work beside the editor; without it nothing is linted or solved.
    JobStarter startJob;
    // Writes the level somewhere the player can take it from (a file, a download) and says
    // where, or why not. Unset: the button says export is not available.
    std::function<std::string(const Level& level)> exportLevel;
    // Fetches a level file's text the player chose (BundleJson's format); nothing when there is
    // none, with `why` set to say so.
    std::function<std::optional<std::string>(std::string& why)> importText;
    // Hands the level to the platform to share (a link to the browser page carrying it) and
    // says what it did.
    std::function<std::string(const Level& level)> share;
    // Writes the level back to the file `path` it was opened from (`kirno --edit FILE`); ""
    // when it did, otherwise why not. Unset: levels are saved on the shelf only.
    std::function<std::string(const std::string& path, const Level& level, const std::string& name)>
        saveToFile;
    // Asks for the level's name in a box of the platform's own, starting from `current`; true
    // when it does, and the editor's SetName is then called with what was typed. Unset (or
    // false): the name is typed on the keyboard, key by key.
    std::function<bool(const std::string& current)> askName;
    // Where the editor's back button leads once nothing is unsaved; unset: the title screen.
    std::function<void()> leave;
};

// A host for a desktop (and for the tests): the shelf given, jobs on threads of their own,
// export to and import from the one file `exchangeFile`, sharing by printing the level's
// share link (the page address's fragment) on standard output and handing it to `copy`
// (a clipboard), when given.
EditorHost FileHost(LevelShelf& shelf, const std::string& exchangeFile,
                    std::function<bool(const std::string& text)> copy = {});

// The level as the editor opens it: the player's own copy of level `number` from the shelf
// when there is one, otherwise the shipped level through the game's resource folders `files`.
// False with `why` set when neither can be read. `own` tells which it was.
bool LoadLevel(int number, const LevelShelf& shelf, const engine::FileUtils& files, Level& out,
               bool& own, std::string& why);

// A level file named on the command line: a piece file guankaN.json with its map file mapN.json
// beside it (the level's number taken from the name), or a file holding both (BundleJson).
// False with `why` set when it cannot be read or is not a level.
bool LoadLevelPath(const std::string& path, Level& out, std::string& why);
// As above, with the level's name when the file holds one ("" otherwise).
bool LoadLevelPath(const std::string& path, Level& out, std::string& name, std::string& why);
// The number N of a piece file's name guankaN.json (1 to 24); -1 for such a name with another
// number, 0 for any other name.
int PieceFileNumber(const std::string& path);

}  // namespace editor
