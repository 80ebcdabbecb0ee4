/*
 * Logs an engine misuse once per site and arming: the site keeps the number it last reported in,
 * so raising the shared counter lets it speak again.
 */
#include "engine/core/Misuse.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

int Misuse::arming_ = 0;

void Misuse::Report(MisuseSite& site, std::string_view condition, std::string_view what, std::string_view file,
                    int line) {
    if (site.reportedIn == arming_) return;
    site.reportedIn = arming_;
    std::string text = "engine misuse: ";
    text.append(what).append(" (").append(condition).append(" does not hold) at ");
    text.append(ProjectPath(file)).append(":").append(std::to_string(line));
    Log::Error(text);
}

void Misuse::Rearm() { ++arming_; }

std::string_view Misuse::ProjectPath(std::string_view file) {
    std::size_t cut = std::string_view::npos;
    // The rightmost folder wins, so "/home/src/game/tests/a.cpp" gives "tests/a.cpp"; a path with
    // none of them is returned whole.
    for (std::string_view folder : {"/src/", "/tests/", "/bench/"}) {
        const std::size_t at = file.rfind(folder);
        if (at != std::string_view::npos && (cut == std::string_view::npos || at > cut)) cut = at;
    }
    return cut == std::string_view::npos ? file : file.substr(cut + 1);
}

}  // namespace engine
