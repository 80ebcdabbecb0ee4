/*
 * Fetches the text and image on creation and replaces their content at start, so
 * LanguageManager::ReadLanguage has to run before then. Text and image are handled independently.
 */
#include "game/ui/CnTransfer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageManager.h"

namespace game {

void CnTransfer::OnCreate() {
    languageText = GetComponent<engine::ui::Text>();
    languageImage = GetComponent<engine::ui::Image>();
}

void CnTransfer::OnStart() {
    if (!LanguageManager::isChineseVersion) return;
    if (languageText && !cnString.empty()) {
        languageText->text = cnString;
        languageText->fontSize = static_cast<float>(fontSize);
    }
    if (languageImage && cnSprite) {
        languageImage->picture = cnSprite;
        // The picture has to be in place before the native size is applied.
        if (setNativeSize) languageImage->SetNativeSize();
    }
}

}  // namespace game
