#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"

namespace game::screens {

using namespace engine;

// The daily bonus gets its behaviour and controls from the progression area; here it is only the
// panel with its background.
void BuildLaterScreens(ScreenBuild& b) {
    Scene& s = b.scene;
    // The daily bonus brings its own card and title (the progression content fills the panel).
    GameObject* bonus = b.refs.dailyBonusPnl;
    Shade(s, "Shade", bonus, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
}

}  // namespace game::screens
