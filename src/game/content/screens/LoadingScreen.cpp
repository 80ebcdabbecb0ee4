/*
 * Builds the full-screen loading cover with its title and status text, and separately offers a
 * coin readout that other screens can place on a parent of their choice. The readout is a coin
 * picture beside a number, and the caller gets the number's object back to keep it up to date.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/Pictures.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"

namespace game::screens {

using namespace engine;

void BuildLoadingScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.loadingPnl;
    // An opaque cover that also swallows presses while it is up.
    GameObject* bg = Box(s, "LoadingBg", p, {0, 0}, {750, 1334}, Color::White(),
                         TextureBuilder::Gradient(4, 128, Color(0.10f, 0.16f, 0.32f), Color(0.02f, 0.03f, 0.08f)));
    bg->GetComponent<ui::RectTransform>()->Stretch();
    Shadowed(Text(s, "LoadingTitleTxt", p, {0, 120}, {700, 140}, {"PURSUIT", "追击"}, look::kTitleSize * 1.4f, look::kGold))->bold = true;
    Text(s, "LoadingTxt", p, {0, -80}, {600, 80}, {"Loading...", "加载中……"}, look::kBodySize);
}

GameObject* CoinCounter(ScreenBuild& b, const char* name, GameObject* parent, Vec2 pos) {
    Scene& s = b.scene;
    static const PicturePtr coin = CoinPicture(64);
    // Around pos, the coin ends at -42 and the text box starts at -15, leaving a gap of 27. Left
    // alignment makes longer numbers grow away from the coin.
    GameObject* mark = Box(s, std::string(name) + "Mark", parent, pos - Vec2(70, 0), {56, 56}, Color::White(), coin);
    mark->GetComponent<ui::Image>()->raycastTarget = false;
    ui::Text* text = Outlined(Text(s, name, parent, pos + Vec2(60, 0), {150, 70}, {"0"}, 44, look::kGold));
    text->alignment = ui::TextAlignment::MiddleLeft;
    // The counter stays in the top right corner on every screen shape.
    Pin(mark, {1, 1});
    Pin(&text->gameObject(), {1, 1});
    return &text->gameObject();
}

}  // namespace game::screens
