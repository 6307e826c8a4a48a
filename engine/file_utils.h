// Resource lookup: an ordered list of folders searched for a file name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How the platform reads a file by its path. The headless backend and the tools read plain
// files (PosixFiles); the SDL backend reads through SDL's streams, which on Android also reach
// the package's assets by a relative path.
class FileSource {
  public:
    virtual ~FileSource() = default;
    // Whether path names a file that can be read: never a folder, a FIFO or a device.
    virtual bool isFile(const std::string& path) const = 0;
    // The whole file; false (and out empty) when it cannot be opened or read.
    virtual bool read(const std::string& path, std::string& out) const = 0;
};

class FileUtils {
  public:
    // Reads through `source` from now on; it must outlive this. Until a backend gives one,
    // no file is found.
    void setSource(const FileSource& source) { source_ = &source; }

    // Appends a folder to the search list (searched after those already there). An empty
    // folder is the platform's own root of relative names (an Android package's assets).
    void addSearchPath(const std::string& dir);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // A subfolder looked in first within every folder of the search list: the pictures of
    // the player's language ("" for none, the default pictures alone).
    void setLanguageFolder(const std::string& folder) { languageFolder_ = folder; }
    const std::string& languageFolder() const { return languageFolder_; }

    // The full path of the first match in the search list, an absolute path that exists,
    // or "" when none is found. Names that climb out of a folder ("..") are never resolved.
    std::string fullPathFor(const std::string& name) const;
    // The whole file as text; empty when it is missing or unreadable.
    std::string readText(const std::string& name) const;
    // The whole file as bytes; empty when it is missing or unreadable.
    std::vector<std::uint8_t> readBytes(const std::string& name) const;
    // The whole file at a path that fullPathFor() gave; false when it cannot be read.
    bool readPath(const std::string& path, std::string& out) const;

  private:
    const FileSource* source_ = nullptr;
    std::vector<std::string> searchPaths_;
    std::string languageFolder_;
};

}  // namespace engine
