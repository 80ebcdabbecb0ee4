#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text from outside (an argument, a path, a stored key) as it may appear in a message of one
// line: control characters are written as escapes (\n, \r, \t, \xHH) and very long texts are cut.
std::string Printable(std::string_view text);

}  // namespace engine
