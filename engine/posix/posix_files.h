// Files on a POSIX system: the plain resource files of the headless backend and the tools, and
// the save file's operations for every backend (the desktop, the phone and the browser all have
// POSIX files under them).
#pragma once

#include <cstddef>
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

// Reads a file that a user names (a level to import or edit): links are followed, but only a
// regular file of at most `maxSize` bytes is read. A pipe or a device is only looked at, never
// read or waited for, and a file that grows while it is read is read no further than the limit.
SmallFileRead readRegularFile(const std::string& path, std::size_t maxSize);
// Why a read did not give the whole file, to follow the file's name ("is not a regular file",
// "is larger than 8388608 bytes", "does not exist", ...); "" when it did.
std::string whyNotRead(const SmallFileRead& read, std::size_t maxSize);

// Replaces the file at `path` as replaceAtomically() does, but with a normal file's permissions
// (read and write for all, less the umask): for a file made to be shared.
bool replaceForSharing(const std::string& path, const std::string& content);

}  // namespace engine
