/*
 * Fills the revive panel with a title, a countdown ring and two buttons, one for the video and one
 * marked X. Both buttons report to the UIMessager, while the RevivePnl is given the ring's image
 * and the X button to work with.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/core/UIMessager.h"
#include "game/ui/RevivePnl.h"

namespace game::screens {

using namespace engine;

namespace {
const Vec2 kTitlePos(0, 400);
const Vec2 kRingPos(0, 110);
constexpr float kRingSize = 340;
const Vec2 kVideoPos(0, -200);
const Vec2 kVideoSize(520, 140);
const Vec2 kXPos(0, -380);
const Vec2 kXSize(120, 120);

// Looks the hub up at each press instead of keeping a pointer from the build, so a press while
// there is no instance does nothing.
void CallHub(void (UIMessager::*op)()) {
    if (UIMessager* hub = UIMessager::Instance()) (hub->*op)();
}
}  // namespace

void BuildReviveScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.revivePnl;
    Shade(s, "Shade", p, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    Shadowed(Text(s, "ReviveTitleTxt", p, kTitlePos, {700, 110}, {"Continue?", "继续游戏？"}, look::kTitleSize, look::kGold))->bold = true;

    PicturePtr ring = Ring(256, 0.78f);
    Box(s, "RingBackImg", p, kRingPos, {kRingSize, kRingSize}, look::kMuted, ring)->GetComponent<ui::Image>()->raycastTarget = false;
    // Has the same place, size and picture as the muted ring made before it, so the muted one
    // shows wherever the radial fill is cut away.
    GameObject* cd = Box(s, "revivingCdImg", p, kRingPos, {kRingSize, kRingSize}, look::kPrimary, ring);
    auto* cdImage = cd->GetComponent<ui::Image>();
    cdImage->raycastTarget = false;
    cdImage->type = ui::Image::Type::Filled;
    cdImage->fillMethod = ui::Image::FillMethod::Radial360;
    cdImage->fillOrigin = 2;
    b.revive->revivingCdImg = cdImage;
    Text(s, "ReviveHintTxt", p, kRingPos, {260, 120}, {"Revive", "复活"}, 52);

    Button(s, "ReviveVideoBtn", p, kVideoPos, kVideoSize, look::kPrimary, {"Watch video to revive", "看视频复活"},
           [] { CallHub(&UIMessager::OnRevivePnlWatchVideoReviveBtnClick); }, 40);
    b.revive->XBtn = Button(s, "XBtn", p, kXPos, kXSize, look::kDanger, {"X"},
                            [] { CallHub(&UIMessager::OnRevivePnlXBtnClick); }, 56);
}

}  // namespace game::screens
