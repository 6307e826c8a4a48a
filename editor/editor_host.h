// What the editor needs of the program it runs in: where the player's own levels are kept,
// how a level leaves and enters the editor as one file, how a level is shared, and how judging
// work is run beside the editor. Each platform fills these in; the editor calls nothing else
// of its host.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

}  // namespace editor
