#pragma once
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/StaticRegistry.h"

namespace game {

// Decides once, at start-up, whether the device is Chinese; Chinese texts and pictures follow it.
class LanguageManager : public engine::Component {
public:
    static inline engine::Static<bool> isChineseVersion{false};
    static bool ReadLanguage();
    // The rule itself, for anyone else who must answer as the screens do (the desktop host's
    // language answer): every other language, Japanese and unknown ones too, reads English.
    static bool IsChinese(engine::SystemLanguage language);
    void OnCreate() override { ReadLanguage(); }
};

}  // namespace game
