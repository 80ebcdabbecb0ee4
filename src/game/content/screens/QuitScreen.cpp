/*
 * Fills the quit panel with a card, a question and two buttons: Yes calls QuitGame on the panel,
 * while No closes the panel and then has the UIManager show the main menu again.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/QuitPnl.h"
#include "game/ui/UIManager.h"

namespace game::screens {

using namespace engine;

namespace {
// The upper half stays clear for the host's rectangle ad.
const Vec2 kCardPos(0, -260);
// Centred at y = -260 and 380 high, the card spans -450 to -70, wholly below the screen's middle;
// the title and buttons are placed from the panel, not the card, so move them along with it.
const Vec2 kCardSize(620, 380);
const Vec2 kButtonSize(240, 110);
constexpr float kButtonX = 140, kButtonY = -340;
}  // namespace

void BuildQuitScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.quitPnl;
    Shade(s, "Shade", p, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    Card(s, "Card", p, kCardPos, kCardSize, look::kCard)->GetComponent<ui::Image>()->raycastTarget = false;
    Text(s, "QuitTitleTxt", p, {0, -160}, {560, 100}, {"Quit the game?", "退出游戏？"}, 56);
    Button(s, "QuitYesBtn", p, {-kButtonX, kButtonY}, kButtonSize, look::kDanger, {"Yes", "是"},
           [quit = b.quit] { quit->QuitGame(); });
    Button(s, "QuitNoBtn", p, {kButtonX, kButtonY}, kButtonSize, look::kSecondary, {"No", "否"},
           [panels = b.panels, quit = b.quit, ui = b.ui] {
               panels->ClosePanel(quit);
               ui->ShowMainMenuPnl();
           });
}

}  // namespace game::screens
