// What a save file that survives crashes needs of the platform's file system. The engine core
// makes no file system calls of its own: a backend hands it this (and a FileSource for the
// resources), so the save file's rules stay in one place whatever the platform.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// A small file as read for the save file.
struct SmallFileRead {
    enum class Outcome {
        Read,        // `text` holds the whole file
        Missing,     // nothing is there
        Link,        // a symbolic link, which is not followed
        NotRegular,  // a folder, a pipe, a device: only looked at, never read
        TooLarge,    // larger than asked for
        Failed,      // `error` holds the errno of the call that failed
    };
    Outcome outcome = Outcome::Missing;
    std::string text;
    int error = 0;
};

// An exclusive lock, held for as long as the object lives.
class FileLock {
  public:
    virtual ~FileLock() = default;
    virtual bool held() const = 0;
    // Why the lock is not held.
    virtual const std::string& error() const = 0;
    // Whether it is not held because another program holds it (rather than because the
    // platform cannot lock the file at all).
    virtual bool busy() const { return false; }
};

class SaveFileSystem {
  public:
    virtual ~SaveFileSystem() = default;

    // `path` with the symbolic links at its end followed, so that a linked file is replaced
    // where it lives. A link that leads nowhere yet gives the path it names.
    virtual std::string followLinks(const std::string& path) const = 0;
    // Reads the file at `path` without following a link and without waiting for a pipe or a
    // device; a file of more than `maxSize` bytes is not read.
    virtual SmallFileRead readSmall(const std::string& path, std::size_t maxSize) const = 0;
    // Replaces the file at `path` (no link: its links are followed already) by `content`, so
    // that a crash leaves either the old or the new file: a fresh temporary file beside it,
    // readable by its owner only, flushed, renamed over it, the folder flushed. False (with
    // errno left set) when any step fails; the old file is then untouched.
    virtual bool replaceAtomically(const std::string& path, const std::string& content) const = 0;
    // Removes the temporary files of `path` that a program killed inside a replace left
    // behind. Only to be called with the file's lock held.
    virtual void removeTemporaries(const std::string& path) const = 0;
    // An exclusive lock on the file `path` (made when missing), tried once and never waited
    // for: another program may hold it for as long as it likes (one stopped by a debugger
    // does). The lock goes with its process, so a program killed while holding it never
    // leaves it locked.
    virtual std::unique_ptr<FileLock> lock(const std::string& path) const = 0;

    enum class Presence { Present, Absent, Unknown };
    // Whether anything, a link that leads nowhere included, is at `path`; Unknown (errno
    // set) when that cannot be told.
    virtual Presence presence(const std::string& path) const = 0;
    // Renames `from` to `to`; false with errno set.
    virtual bool rename(const std::string& from, const std::string& to) const = 0;
};

}  // namespace engine
