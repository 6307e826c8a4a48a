/*
 * Keeps levels as files and gives the editor its desktop services. FolderShelf stores the player's
 * levels in one folder, and FileHost fills an EditorHost with callbacks that export, import, save
 * back and share. Export and import are tied by a shared path, so import reads what was last
 * exported. LoadLevel and LoadLevelPath bring levels in, from the shelf, the game's resources or a
 * named file. Failures travel as text, in `why` or as the returned string, where saveToFile and
 * the parsers use "" for success.
 */
#include "editor/editor_host.h"

#include "editor/own_levels.h"
#include "editor/share_link.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/posix/posix_files.h"
#include "state/level_loader.h"

namespace editor {

namespace fs = std::filesystem;

// The error from making the folder is not looked at; the caller learns of trouble from the result
// of the replace that follows.
bool FolderShelf::write(const std::string& name, const std::string& text) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    return files_.replaceAtomically((fs::path(dir_) / name).string(), text);
}

// Missing, too large and unreadable files all come back as nothing, so LoadLevel then goes on to
// the shipped level.
std::optional<std::string> FolderShelf::read(const std::string& name) const {
    engine::SmallFileRead r =
        files_.readSmall((fs::path(dir_) / name).string(), kMaxLevelFileBytes);
    if (r.outcome != engine::SmallFileRead::Outcome::Read)
        return std::nullopt;
    return std::move(r.text);
}

std::vector<std::string> FolderShelf::list() const {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms do not throw. Before the first write the folder does not exist, so `ec`
    // is set at once, the loop is skipped and the list is empty.
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        // Only regular files are levels; a link or a folder that happens to be there is not.
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            names.push_back(it->path().filename().string());
    }
    // Folder order is unspecified. The sort goes by characters, not numbers: map10.json comes
    // before map2.json.
    std::sort(names.begin(), names.end());
    return names;
}

// fs::remove returns false without an error when the file was not there, so success is judged by
// `ec`: removing an absent file counts as done.
bool FolderShelf::remove(const std::string& name) {
    std::error_code ec;
    fs::remove(fs::path(dir_) / name, ec);
    return !ec;
}

// The callbacks copy the path and own `copy`, so the host can outlive these arguments, but `shelf`
// is kept as a pointer and must outlive the host. askName and leave stay unset for the caller to
// fill.
EditorHost FileHost(LevelShelf& shelf, const std::string& exchangeFile,
                    std::function<bool(const std::string& text)> copy) {
    EditorHost host;
    host.shelf = &shelf;
    host.startJob = StartThreadJob;
    // The last file exported, which import reads back; at first the exchange file itself.
    auto lastExport = std::make_shared<std::string>(exchangeFile);
    host.exportLevel = [exchangeFile, lastExport](const Level& level) -> std::string {
        const engine::PosixFiles& files = engine::posixFiles();
        // The exchange file's name, or the first of name-2.json, name-3.json, ... that is
        // free: an export never writes over a file.
        const fs::path base(exchangeFile);
        std::string path = exchangeFile;
        // Anything but Absent counts as taken. With kirno-level.json present, n = 2 tries
        // kirno-level-2.json, and so on; kirno-level-999.json is the last name tried before giving
        // up.
        for (int n = 2; files.presence(path) != engine::SaveFileSystem::Presence::Absent; ++n) {
            if (n > 999)
                return "not exported: " + exchangeFile + " and the names after it are all taken";
            path = (base.parent_path() /
                    (base.stem().string() + "-" + std::to_string(n) + base.extension().string()))
                       .string();
        }
        // lastExport moves on only after the write succeeds, so after a failed export import still
        // reads the earlier file.
        if (!engine::replaceForSharing(path, BundleJson(level)))
            return "cannot write " + path;
        *lastExport = path;
        return "exported to " + path;
    };
    host.importText = [lastExport](std::string& why) -> std::optional<std::string> {
        const std::string& file = *lastExport;
        engine::SmallFileRead read = engine::readRegularFile(file, kMaxBundleBytes);
        if (read.outcome == engine::SmallFileRead::Outcome::Missing) {
            why = "no level file to import at " + file;
            return std::nullopt;
        }
        if (read.outcome != engine::SmallFileRead::Outcome::Read) {
            why = file + " " + engine::whyNotRead(read, kMaxBundleBytes);
            return std::nullopt;
        }
        return std::move(read.text);
    };
    host.saveToFile = [](const std::string& path, const Level& level,
                         const std::string& name) -> std::string {
        const engine::PosixFiles& files = engine::posixFiles();
        // Links are followed first, so the file a link leads to is replaced and not the link
        // itself.
        const std::string target = files.followLinks(path);
        Level numbered = level;
        // The file name decides the number: a level numbered 3 saved to guanka7.json is written as
        // level 7, with map7.json beside it. The change is made on a copy, so the editor's level
        // keeps its own number. For a result of 0 or -1 the level goes into one file, with its
        // name.
        if (const int number = PieceFileNumber(target); number > 0) {
            // A piece file keeps its map file beside it, under its own number.
            numbered.number = number;
            const std::string tiles = files.followLinks(
                (fs::path(target).parent_path() / TilesFileName(number)).string());
            // The map file is written only after the piece file succeeded. Either one may have
            // failed, so the message names both.
            if (!files.replaceAtomically(target, PiecesJson(numbered)) ||
                !files.replaceAtomically(tiles, TilesJson(numbered))) {
                return "cannot write " + target + " and " + tiles;
            }
            return {};
        }
        if (!files.replaceAtomically(target, OwnLevelJson(level, name)))
            return "cannot write " + target;
        return {};
    };
    host.share = [copy = std::move(copy)](const Level& level) -> std::string {
        std::string error;
        const auto code =
            share::EncodeLevel({level.number, PiecesJson(level), TilesJson(level)}, error);
        if (!code)
            return "cannot share: " + error;
        // This is only the fragment, starting with "#"; the player adds it to the page's address.
        const std::string link = "#" + share::PlayFragment(*code);
        std::printf("%s\n", link.c_str());
        // Standard output is buffered when it goes to a pipe or a file; the flush makes the link
        // appear at once.
        std::fflush(stdout);
        // `copy` is optional, and calling an empty std::function throws, so it is tested first.
        const bool copied = copy && copy(link);
        return std::string("share link, printed") + (copied ? " and copied" : "") +
               "; add it to the game page's address: " + link;
    };
    return host;
}

// `out` and `own` are set only on success; on false the caller's values are untouched.
bool LoadLevel(int number, const LevelShelf& shelf, const engine::FileUtils& files, Level& out,
               bool& own, std::string& why) {
    Level level;
    level.number = number;
    const auto ownPieces = shelf.read(PiecesFileName(number));
    const auto ownTiles = shelf.read(TilesFileName(number));
    // An own copy needs both of its files. With just one of them on the shelf, the shipped level
    // is loaded.
    if (ownPieces && ownTiles) {
        why = ParseLevel(*ownPieces, *ownTiles, level);
        if (why.empty()) {
            own = true;
            out = std::move(level);
            return true;
        }
        // An own copy that does not parse is an error, not a reason to fall back, so the player is
        // not shown the shipped level in place of their own.
        why = "your own copy of level " + std::to_string(number) + " in " + shelf.where() +
              " cannot be read: " + why;
        return false;
    }
    // Checked before reading, so a missing file gets this message and not a parser's.
    if (files.fullPathFor(PiecesFileName(number)).empty() ||
        files.fullPathFor(TilesFileName(number)).empty()) {
        why = "level " + std::to_string(number) + " is not among the game's files";
        return false;
    }
    why = ParseLevel(files.readText(PiecesFileName(number)), files.readText(TilesFileName(number)),
                     level);
    if (!why.empty())
        return false;
    own = false;
    out = std::move(level);
    return true;
}

namespace {

// Reads a file named on the command line: a regular file of at most `maxSize` bytes.
bool ReadNamedFile(const std::string& path, std::size_t maxSize, std::string& text,
                   std::string& why) {
    engine::SmallFileRead read = engine::readRegularFile(path, maxSize);
    if (read.outcome != engine::SmallFileRead::Outcome::Read) {
        why = "cannot read " + path + ": it " + engine::whyNotRead(read, maxSize);
        return false;
    }
    text = std::move(read.text);
    return true;
}

}  // namespace

int PieceFileNumber(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    const std::string prefix = "guanka", suffix = ".json";
    // The name must be longer than "guanka" and ".json" together, 11 characters. So guanka.json
    // gives 0, and the digits cut out below hold at least one character.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const int number = std::atoi(digits.c_str());
    // atoi accepts "07" and "7a" as 7, so the number is turned back into text and compared: only
    // "7" matches, and the others give -1.
    return number >= 1 && number <= 24 && std::to_string(number) == digits ? number : -1;
}

bool LoadLevelPath(const std::string& path, Level& out, std::string& why) {
    std::string name;
    return LoadLevelPath(path, out, name, why);
}

bool LoadLevelPath(const std::string& path, Level& out, std::string& name, std::string& why) {
    std::string text;
    if (!ReadNamedFile(path, kMaxBundleBytes, text, why))
        return false;
    // Unlike saveToFile, this branch also takes -1, so guanka30.json is refused and not tried as a
    // single-file level.
    if (const int number = PieceFileNumber(path); number != 0) {
        if (number < 0) {
            why = path + ": a piece file is named guankaN.json, N from 1 to 24";
            return false;
        }
        const std::string tilesPath =
            (fs::path(path).parent_path() / TilesFileName(number)).string();
        std::string tiles;
        // The player named only the piece file, so a failure here also explains where the second
        // path came from.
        if (!ReadNamedFile(tilesPath, kMaxLevelFileBytes, tiles, why)) {
            why += " (the map file beside " + path + ")";
            return false;
        }
        Level level;
        level.number = number;
        why = ParseLevel(text, tiles, level);
        if (!why.empty())
            return false;
        out = std::move(level);
        // Piece files carry no level name, so any name the caller passed in is cleared.
        name.clear();
        return true;
    }
    // The parser is given `out` and `name` directly, not a local copy as above, so use them only
    // when this returns true.
    why = ParseOwnLevel(text, out, name);
    if (!why.empty()) {
        why = path + " " + why;
        return false;
    }
    return true;
}

}  // namespace editor
