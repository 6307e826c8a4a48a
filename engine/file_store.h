// A key-value store kept in a small text file that survives crashes, bad disks and a second
// program on the same file.
//
// The file holds a version line, one "key=value" line per key and a CRC-32 line. A write takes
// an exclusive lock ("<file>.lock"), reads the file again, applies the keys this store changed
// and replaces the file atomically (a fresh private temporary file beside it, flushed, renamed
// over it, folder flushed) after keeping the last good file as "<file>.bak" the same way.
// The lock is only tried, never waited for: while another program holds it, nothing is
// written and the change waits for a later write (each frame's batch tries again).
// When the save file is a symbolic link, the file it leads to is the one replaced, and its
// backup, lock and temporary files sit beside that file.
//
// At load, the main file is tried and then the backup. A damaged file is moved aside to
// "<file>.bad" (then ".bad.2", ".bad.3", ...); progress restored from the backup is written
// back to the main file. A file that cannot be read, is not a regular file or does not look
// like a save file at all is left alone: it is logged, never written over, and nothing is
// saved while it is there.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/key_value_store.h"
#include "engine/save_files.h"

namespace engine {

// The file's text for a set of values.
std::string encodeStore(const std::map<std::string, int>& values);
// The values of a file's text, or nothing when any check fails.
std::optional<std::map<std::string, int>> decodeStore(const std::string& text);
// A save file's text that another writer left as `theirs`, with every value set over it that
// `mine` changed since `base` (the text this writer last read or wrote): how a copy of the file
// kept elsewhere (the browser's storage) takes another writer's values, as a write here does
// (see above). `mine` as it is when `theirs` or `mine` is no save file; an unreadable `base`
// counts as empty.
std::string mergeStoreText(const std::string& base, const std::string& mine,
                           const std::string& theirs);
// Why the file at `path` cannot serve as a save file ("<path> is not a regular file"), or ""
// when it can: a missing file, or a readable regular file that is a save file, damaged or not.
std::string saveFileProblem(const std::string& path, const SaveFileSystem& files);

class FileStore : public KeyValueStore {
  public:
    // Loads `path` (see above); a missing file and backup are an empty store. `files` is the
    // platform's file system and must outlive the store.
    FileStore(std::string path, const SaveFileSystem& files);
    // A change still waiting for the lock waits for it a little longer, without frames.
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    int getInt(const std::string& key, int defaultValue) const override;
    // Writes the file at once, or at the end of the open batch; a failed write is logged and
    // the values stay in memory, to be written with the next one. While another program holds
    // the lock nothing is written: the change stays pending, and each later commit tries the
    // lock again, without waiting for it.
    void setInt(const std::string& key, int value) override;
    std::map<std::string, int> all() const override { return values_; }
    const std::string& path() const { return path_; }
    // Whether the last write reached the disk.
    bool lastWriteOk() const { return lastWriteOk_; }
    // Why the save file is left alone and nothing is saved, or "" while saving works.
    const std::string& refusal() const { return refusal_; }

  protected:
    void commit() override;
    // Whether values set here wait to be written.
    bool hasUnwritten() const { return !changed_.empty(); }

  private:
    struct Disk;
    // Reads the files as they are now, recovering as described above; without `mayWrite`
    // (another program holds the lock) nothing is moved aside or written back.
    Disk readFiles(const std::string& file, bool mayWrite);
    void refuse(const std::string& why);

    const SaveFileSystem& files_;
    std::string path_;
    std::map<std::string, int> values_;
    std::map<std::string, int> changed_;  // set here and not yet written
    bool lastWriteOk_ = true;
    std::string refusal_;
    bool refusalRepeated_ = false;
    bool waitingForLock_ = false;  // the last commit found the lock held by another program
};

}  // namespace engine
