// Saved integer values by key; each backend decides where they live.
#pragma once

#include <map>
#include <string>

namespace engine {

class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    // The stored value, or `defaultValue` when the key is absent.
    virtual int getInt(const std::string& key, int defaultValue) const = 0;
    // Stores the value; a backend with a file writes it before returning.
    virtual void setInt(const std::string& key, int value) = 0;
    // Every stored key with its value, in key order.
    virtual std::map<std::string, int> all() const = 0;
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
