#pragma once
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

    // Persists pending changes; false (with a logged error) when storage failed.
    virtual bool Commit() = 0;
};

}  // namespace engine
