/*
 * Keeps preferences in a map of int-or-string variants, so a write shows in the next read and
 * nothing outlives the object.
 */
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

bool MemoryPrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int MemoryPrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds a string, so a kind mismatch gives the default instead of throwing.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void MemoryPrefStore::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    // Replaces the kind as well: after this, GetInt on a key that held an int returns its default.
    values_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace engine
