#pragma once
#include <string_view>

namespace game {

// The index a scene object carries in its name, as "Stand (3)": the text between "(" and ")",
// read as a decimal number. A name without brackets gives 0; so does one whose brackets hold
// no number (with a warning naming it).
int IndexFromName(std::string_view name);

}  // namespace game
