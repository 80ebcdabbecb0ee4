#pragma once
#include "engine/core/Component.h"
#include "engine/core/StaticRegistry.h"

namespace game {

// Decides once, at start-up, whether the device is Chinese; Chinese texts and pictures follow it.
class LanguageManager : public engine::Component {
public:
    static inline engine::Static<bool> isChineseVersion{false};
    static bool ReadLanguage();
    void OnCreate() override { ReadLanguage(); }
};

}  // namespace game
