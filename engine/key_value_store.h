// Saved integer values by key; each backend decides where they live.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Whether a store takes `key`: 1 to 64 letters, digits, '_', '-' or '.'.
inline bool isValidStoreKey(std::string_view key) {
    if (key.empty() || key.size() > 64)
        return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    // The stored value, or `defaultValue` when the key is absent.
    virtual int getInt(const std::string& key, int defaultValue) const = 0;
    // Stores the value; a backend with a file writes it before returning, or at the end of
    // the batch that is open.
    virtual void setInt(const std::string& key, int value) = 0;
    // Every stored key with its value, in key order.
    virtual std::map<std::string, int> all() const = 0;

    // Holds writes back until the matching endBatch(), so that everything set in between
    // reaches the disk in one write: after a crash, all of it or none. Batches nest; the
    // outermost end writes.
    void beginBatch() { ++batchDepth_; }
    void endBatch() {
        if (batchDepth_ > 0 && --batchDepth_ == 0)
            commit();
    }

  protected:
    bool inBatch() const { return batchDepth_ > 0; }
    // Writes what was set since the last write; called when the outermost batch ends.
    virtual void commit() {}

  private:
    int batchDepth_ = 0;
};

// Keeps a batch open on a store for its own lifetime.
class StoreBatch {
  public:
    explicit StoreBatch(KeyValueStore& store) : store_(store) { store_.beginBatch(); }
    ~StoreBatch() { store_.endBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

  private:
    KeyValueStore& store_;
};

// A store held in memory only.
class MemoryStore : public KeyValueStore {
  public:
    int getInt(const std::string& key, int defaultValue) const override;
    void setInt(const std::string& key, int value) override;
    std::map<std::string, int> all() const override { return values_; }

  protected:
    std::map<std::string, int> values_;
};

}  // namespace engine
