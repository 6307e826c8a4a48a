// Files on a POSIX system: the plain resource files of the headless backend and the tools, and
// the save file's operations for every backend (the desktop, the phone and the browser all have
// POSIX files under them).
#pragma once

#include <memory>
#include <string>

#include "engine/file_utils.h"
#include "engine/save_files.h"

namespace engine {

class PosixFiles final : public FileSource, public SaveFileSystem {
  public:
    bool isFile(const std::string& path) const override;
    bool read(const std::string& path, std::string& out) const override;

    std::string followLinks(const std::string& path) const override;
    SmallFileRead readSmall(const std::string& path, std::size_t maxSize) const override;
    bool replaceAtomically(const std::string& path, const std::string& content) const override;
    void removeTemporaries(const std::string& path) const override;
    std::unique_ptr<FileLock> lock(const std::string& path) const override;
    Presence presence(const std::string& path) const override;
    bool rename(const std::string& from, const std::string& to) const override;
};

// The one instance; it holds no state.
const PosixFiles& posixFiles();

// Reads a file given by its path; false (and out empty) when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);

}  // namespace engine
