/*
 * Builds the panel shown before a run: shade, title, mission box, start button, coin counter and
 * steering hint, all placed under the panel object that ScreenBuild supplies, so
 * b.refs.subModeStartPnl has to be set before the call. The mission box and the coin counter are
 * handed back through b.refs. A small component keeps the title current by polling the game mode
 * and language, and the start button leads on to the game panel.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/core/DataController.h"
#include "game/ui/GamePnl.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/PanelManager.h"
#include "game/ui/SteeringHint.h"
#include "game/ui/SubModeStartPnl.h"
#include "game/ui/UIManager.h"

namespace game::screens {

using namespace engine;

namespace {
const Vec2 kTitlePos(0, 440);
const Vec2 kStartPos(0, -360);
const Vec2 kStartSize(440, 160);
const Vec2 kCoinPos(230, 600);
const Vec2 kHintPos(0, -180);
const Vec2 kHintSize(680, 130);
const Color kHintBack(0, 0, 0, 0.45f);

// The chosen mode's name over the mission box.
class ModeTitle : public Component {
public:
    // Runs every frame, so a change of mode or language shows up without any event.
    void OnUpdate() override {
        auto* text = GetComponent<ui::Text>();
        if (!text) return;
        const bool loop = DataController::gameMode == DataController::GameMode::LoopDrive;
        if (LanguageManager::isChineseVersion)
            text->text = loop ? "环道飞驰" : "警车追击";
        else
            text->text = loop ? "Loop Drive" : "Car vs Cops";
    }
};
}  // namespace

void BuildSubModeStartScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.subModeStartPnl;
    Shade(s, "Shade", p, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    ui::Text* title = Shadowed(Text(s, "ModeTitleTxt", p, kTitlePos, {700, 110}, {"Car vs Cops"}, look::kTitleSize, look::kGold));
    title->bold = true;
    title->gameObject().AddComponent<ModeTitle>();
    b.refs.missionBoxRoot = Container(s, "MissionBox", p);
    // The handler captures the members it needs, not b itself, so a later click doesn't depend on
    // the ScreenBuild. The game panel is opened before this one is closed.
    Button(s, "StartBtn", p, kStartPos, kStartSize, look::kPrimary, {"Start", "开始"},
           [ui = b.ui, panels = b.panels, game = b.game, sub = b.subModeStart] {
               ui->OnStartGameBtnClick();
               panels->OpenPanel(game);
               panels->ClosePanel(sub);
           },
           64);
    b.refs.subModeCoinCounter = CoinCounter(b, "SubModeCoinsNumTxt", p, kCoinPos);

    // How the chosen steering works, until the first run in the mode.
    GameObject* holder = Rect(s, "SteeringHintRoot", p, kHintPos, kHintSize);
    GameObject* back = Card(s, "SteeringHint", holder, {0, 0}, kHintSize, kHintBack);
    back->GetComponent<ui::Image>()->raycastTarget = false;
    auto* hint = holder->AddComponent<SteeringHint>();
    // The text area is inset from its card: 680 x 130 less 30 x 10 leaves 650 x 120.
    hint->hint = Text(s, "SteeringHintTxt", back, {0, 0}, kHintSize - Vec2(30, 10), {""}, 36, look::kText);
    hint->card = back;
}

}  // namespace game::screens
