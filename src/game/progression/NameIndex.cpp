#include "game/progression/NameIndex.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace game {

int IndexFromName(std::string_view name) {
    const std::size_t open = name.find_first_of("()");
    if (open == std::string_view::npos) return 0;
    // The second piece of the name split at both brackets: what follows the first bracket, up
    // to the next one of either kind.
    std::string_view piece = name.substr(open + 1);
    piece = piece.substr(0, piece.find_first_of("()"));
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    int index = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), index);
    if (error != std::errc() || end != piece.data() + piece.size()) {
        engine::Log::Warning("No index in the name " + std::string(name) + ", using 0");
        return 0;
    }
    return index;
}

}  // namespace game
