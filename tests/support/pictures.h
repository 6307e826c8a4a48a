// Test pictures: PNG files of chosen sizes written into a fresh temporary folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a text file into the folder and returns its path.
    std::string write(const std::string& name, const std::string& content) const;

  private:
    std::string path_;
};

// Writes an opaque PNG of the given size.
void writePng(const std::string& path, int width, int height);
// Writes only the start of a PNG, its header claiming the size: enough for a size check, never
// decoded (a huge picture that costs nothing to make).
void writePngHeader(const std::string& path, int width, int height);

}  // namespace testing_support
