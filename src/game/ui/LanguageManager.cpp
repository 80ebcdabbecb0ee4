/*
 * Maps the system language's name to one shared flag.
 */
#include "game/ui/LanguageManager.h"

#include "engine/core/Scene.h"

namespace game {

bool LanguageManager::ReadLanguage() {
    engine::Scene* scene = engine::Scene::Current();
    // With no current scene the language counts as English, so the flag becomes false.
    std::string_view name = engine::SystemLanguageName(scene ? scene->app.systemLanguage : engine::SystemLanguage::English);
    isChineseVersion = name == "ChineseSimplified" || name == "ChineseTraditional" || name == "Chinese";
    return isChineseVersion;
}

}  // namespace game
