/*
 * Keeps values in an ordered map; reading an absent key returns the default without inserting it.
 */
#include "engine/key_value_store.h"

namespace engine {

int MemoryStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryStore::setInt(const std::string& key, int value) {
    values_[key] = value;
}

}  // namespace engine
