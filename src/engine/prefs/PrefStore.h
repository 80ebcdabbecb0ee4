#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value store of integers and texts. Reads see every value set before,
// also within the same frame; Commit (run by the scene at the end of every frame) makes the
// values set since the last commit durable in one step.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // A key holding the other kind reads as the default.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Adds `delta` to a stored whole number (absent: `defaultValue`), stopping at the limits of
    // an int instead of wrapping; returns the new value.
    int AddInt(std::string_view key, int delta, int defaultValue = 0) {
        const std::int64_t sum = static_cast<std::int64_t>(GetInt(key, defaultValue)) + delta;
        const int value = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
        SetInt(key, value);
        return value;
    }

    // Persists pending changes; false when storage failed, the changes then staying pending.
    virtual bool Commit() = 0;
};

}  // namespace engine
