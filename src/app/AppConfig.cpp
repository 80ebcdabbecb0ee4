#include "app/AppConfig.h"

#include <cstdlib>

namespace app {

namespace {
// A variable set to empty text counts as unset, so the next choice is tried.
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}
}  // namespace

std::string DefaultPrefsPath() {
    // The XDG rule: a relative path in the variable is invalid and ignored. A relative HOME is
    // ignored too: the database would move with the working folder.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/pursuit/prefs.db";
    if (const char* home = NonEmptyEnv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/share/pursuit/prefs.db";
    return {};
}

engine::SystemLanguage LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = NonEmptyEnv(name)) return engine::LanguageFromLocale(v);
    return engine::SystemLanguage::English;
}

}  // namespace app
