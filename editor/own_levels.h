// The player's own levels: each one a file on the shelf in the export format with a name
// beside the level (own-N.json), and the pairs guankaN.json and mapN.json that the editor
// saved before own levels had files of their own. Their records are kept in the store under
// keys of their own ("own.own-3"), never under the 24 levels' keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_host.h"
#include "editor/level.h"

namespace editor {

// Names are plain printable text of at most this many characters.
constexpr size_t kMaxNameLength = 32;

// `text` as a name: printable ASCII only (anything else dropped), runs of spaces made one,
// trimmed, cut to kMaxNameLength; "" when nothing is left.
std::string CleanName(std::string_view text);

// An own level's file: BundleJson's object with its "name" first. ParseBundle reads it too.
std::string OwnLevelJson(const Level& level, const std::string& name);
// Reads such a file (or a plain exported level, named ""); "" when it holds a level,
// otherwise why not.
std::string ParseOwnLevel(std::string_view text, Level& out, std::string& name);

struct OwnLevel {
    // What the level is called on the shelf: "own-3" for own-3.json, "guanka3" for an old pair.
    std::string id;
    std::string name;
    Level level;
    // Why it cannot be read ("" when it can): it is listed, never played.
    std::string broken;
};

// The store key of an own level's best stars.
std::string OwnRecordKey(const std::string& id);

// Every own level on the shelf, by id (numbers in order), the broken ones with their reason.
std::vector<OwnLevel> ListOwnLevels(const LevelShelf& shelf);
// One of them; nothing when there is no such id on the shelf.
std::optional<OwnLevel> ReadOwnLevel(const LevelShelf& shelf, const std::string& id);
// An id no file on the shelf has yet ("own-N", N from 1).
std::string NewOwnId(const LevelShelf& shelf);
// Writes the level as `id` (an old pair stays a pair, its name not kept); false when the shelf
// could not write it, the old file then as it was.
bool WriteOwnLevel(LevelShelf& shelf, const std::string& id, const Level& level,
                   const std::string& name);
// Takes the level's file (or pair) off the shelf; false when a file stays.
bool DeleteOwnLevel(LevelShelf& shelf, const std::string& id);

// The shelf's file for the editor's unsaved work, which is never listed as a level.
constexpr const char* kDraftFile = "draft.json";

// Where the editor saves a level, and where a draft goes back to.
struct SaveTarget {
    enum class Kind {
        NewOwn,  // an own level not saved yet: it gets an id on its first save
        Own,     // the own level `id` ("guanka5" is the player's copy of level 5, which
                 // `--edit 5` saves)
        File,    // the file `path` it was opened from (a bundle, or a guankaN.json pair)
    };
    Kind kind = Kind::NewOwn;
    std::string id;    // Own
    std::string path;  // File
    bool operator==(const SaveTarget&) const = default;
};

// A draft: the level, its name and its target, in one file.
std::string DraftJson(const Level& level, const std::string& name, const SaveTarget& target);
// False when the text is not a draft.
bool ParseDraft(std::string_view text, Level& level, std::string& name, SaveTarget& target);

}  // namespace editor
