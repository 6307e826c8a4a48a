// Resource lookup: an ordered list of folders searched for a file name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    // Appends a folder to the search list (searched after those already there). A relative
    // folder is relative to the working folder at the time of the call.
    void addSearchPath(const std::string& dir);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of the first match in the search list, an absolute path that exists,
    // or "" when none is found. Names that climb out of a folder ("..") are never resolved.
    std::string fullPathFor(const std::string& name) const;
    // The whole file as text; empty when it is missing or unreadable.
    std::string readText(const std::string& name) const;
    // The whole file as bytes; empty when it is missing or unreadable.
    std::vector<std::uint8_t> readBytes(const std::string& name) const;

  private:
    std::vector<std::string> searchPaths_;
};

// Reads a file given by its path; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);

}  // namespace engine
