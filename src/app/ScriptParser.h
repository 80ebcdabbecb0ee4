#pragma once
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
    static std::optional<Script> Parse(std::string_view text, std::string_view file, std::string& error);
    static std::optional<Script> Load(const std::string& path, std::string& error);
};

}  // namespace app
