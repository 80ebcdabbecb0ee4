#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PrefStore.h"

namespace engine {

// A store that lives in memory only: tests, and runs that must not touch the player's data.
class MemoryPrefStore : public PrefStore {
public:
    using Value = std::variant<int, std::string>;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool Commit() override { return true; }

    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
