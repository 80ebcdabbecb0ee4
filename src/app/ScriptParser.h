#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/Script.h"

namespace app {

// Reads input scripts: JSON Lines, one object per line with one time ("at" seconds or "frame")
// and one action. Blank lines are skipped. On a fault, `error` is one line
// "script FILE:LINE: what is wrong" and nothing is returned.
class ScriptParser {
public:
    // Far beyond any script a person or a recording writes; a larger file is refused.
    static constexpr std::size_t kMaxScriptBytes = 16u << 20;

    static std::optional<Script> Parse(std::string_view text, std::string_view file, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);
};

}  // namespace app
