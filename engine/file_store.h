// A key-value store kept in a small text file that survives crashes and bad disks.
//
// The file holds a version line, one "key=value" line per key and a CRC-32 line. A write
// replaces the file atomically (temporary file, flushed, renamed over, folder flushed) after
// keeping the last good file as "<file>.bak" the same way. At load, a file that fails its
// checks is moved aside to "<file>.bad" and the backup, or else an empty store, is used.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/key_value_store.h"

namespace engine {

// The file's text for a set of values.
std::string encodeStore(const std::map<std::string, int>& values);
// The values of a file's text, or nothing when any check fails.
std::optional<std::map<std::string, int>> decodeStore(const std::string& text);
// Replaces `path` by `content` so that a crash leaves either the old or the new file.
// False (with errno left set) when any step fails; the old file is then untouched.
bool replaceFileAtomically(const std::string& path, const std::string& content);

class FileStore : public KeyValueStore {
  public:
    // Loads `path` (see above); a missing file is an empty store.
    explicit FileStore(std::string path);

    int getInt(const std::string& key, int defaultValue) const override;
    // Writes the file at once; a failed write is logged and the values stay in memory.
    void setInt(const std::string& key, int value) override;
    std::map<std::string, int> all() const override { return values_; }
    const std::string& path() const { return path_; }
    // Whether the last write reached the disk.
    bool lastWriteOk() const { return lastWriteOk_; }

  private:
    std::string path_;
    std::map<std::string, int> values_;
    bool lastWriteOk_ = true;
};

}  // namespace engine
