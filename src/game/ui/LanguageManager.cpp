/*
 * Matches the system language's name against three Chinese variants and keeps the answer in a
 * shared static.
 */
#include "game/ui/LanguageManager.h"

#include "engine/core/Scene.h"

namespace game {

bool LanguageManager::IsChinese(engine::SystemLanguage language) {
    const std::string_view name = engine::SystemLanguageName(language);
    return name == "ChineseSimplified" || name == "ChineseTraditional" || name == "Chinese";
}

bool LanguageManager::ReadLanguage() {
    engine::Scene* scene = engine::Scene::Current();
    // With no current scene the language counts as English.
    isChineseVersion = IsChinese(scene ? scene->app.systemLanguage : engine::SystemLanguage::English);
    return isChineseVersion;
}

}  // namespace game
