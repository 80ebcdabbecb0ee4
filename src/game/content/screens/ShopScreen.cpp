#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Text.h"
#include "game/content/Pictures.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/progression/ScrollFixed.h"
#include "game/progression/WatchVideoGetRewardBtn.h"
#include "game/ui/CarShopPnl.h"
#include "game/ui/PanelManager.h"
#include "game/ui/UIManager.h"

namespace game::screens {

using namespace engine;

namespace {
const Color kShowroomTop(0.10f, 0.12f, 0.22f, 1);
const Color kShowroomBottom(0.02f, 0.03f, 0.06f, 1);
const Vec2 kTitlePos(0, 470);
const Vec2 kClosePos(-300, 590);
const Vec2 kCloseSize(110, 100);
const Vec2 kCoinPos(230, 600);
// The carousel's drag band: the full width across the middle, where the cars stand.
const float kScrollY = 80, kScrollHeight = 560;
const Vec2 kBuyPos(0, -350);
const Vec2 kBuySize(380, 130);
const Vec2 kVideoPos(0, -510);
const Vec2 kVideoSize(520, 110);
const Color kOwnedGreen(0.20f, 0.66f, 0.36f, 1);

// The opening button of a screen the shop lies over.
void OpensShop(ScreenBuild& b, GameObject* screen, const char* name) {
    GameObject* o = screen ? screen->FindDescendant(name) : nullptr;
    auto* button = o ? o->GetComponent<ui::Button>() : nullptr;
    if (!button) return;
    button->onClick.AddListener([panels = b.panels, shop = b.carShop] { panels->OpenPanel(shop); });
}
}  // namespace

// The shop panel over the screen it was opened from: an opaque showroom backdrop (which also
// keeps presses from the screen below) on the main canvas, the carousel's camera above it (its
// canvasOrder), and the controls on a canvas of their own above the camera.
void BuildShopScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.carShopPnl;
    GameObject* backdrop = Container(s, "ShopBackdrop", p);
    backdrop->AddComponent<ui::Image>()->picture = TextureBuilder::Gradient(4, 128, kShowroomBottom, kShowroomTop);

    GameObject* front = Container(s, "ShopFront", p);
    front->AddComponent<ui::Canvas>()->sortOrder = kShopFrontSortOrder;

    Shadowed(Text(s, "ShopTitleTxt", front, kTitlePos, {600, 100}, {"Car Shop", "车库"}, look::kTitleSize, look::kGold))->bold = true;
    ui::Button* close = IconButton(s, "ShopCloseBtn", front, kClosePos, kCloseSize, look::kMuted, BackArrowPicture(64), 60,
                                   [panels = b.panels, shop = b.carShop] { panels->ClosePanel(shop); });
    Pin(&close->gameObject(), {0, 1});  // in the top left corner on every screen shape
    b.refs.coinCounters.push_back(CoinCounter(b, "ShopCoinsNumTxt", front, kCoinPos));

    // The drag band: a clear picture that catches the pointer, moving the tagged content.
    ui::Image* band = ImageBox(s, "ShopScroll", front, {0, kScrollY}, {0, kScrollHeight}, Color::Clear());
    auto* bandRect = band->GetComponent<ui::RectTransform>();
    bandRect->anchorMin.x = 0;
    bandRect->anchorMax.x = 1;
    GameObject* content = Rect(s, "Content", &band->gameObject(), {0, 0}, {0, 0});
    content->tag = "Content";
    content->AddComponent<ScrollFixed>();
    auto* scroll = band->gameObject().AddComponent<ui::ScrollContent>();
    scroll->content = content->GetComponent<ui::RectTransform>();

    UIManager* ui = b.ui;
    ui::Button* buy = Button(s, "BuyItBtn", front, kBuyPos, kBuySize, look::kPrimary, {""},
                             [ui] { ui->OnBuyItBtnClick(); });
    static const PicturePtr coin = CoinPicture(64);
    GameObject* mark = Box(s, "BuyItCoinMark", &buy->gameObject(), {-70, 0}, {56, 56}, Color::White(), coin);
    mark->GetComponent<ui::Image>()->raycastTarget = false;
    ui::Text* price = Text(s, "PriceTxt", &buy->gameObject(), {40, 0}, {200, 100}, {"200"}, 56);
    price->bold = true;
    ui->buyItBtn = buy;
    ui->priceText = price;

    // The label is the second child, and carries no Chinese variant: the shop sets it in the
    // language the host reports.
    ui::Button* choose = Button(s, "ChooseItBtn", front, kBuyPos, kBuySize, kOwnedGreen, {""},
                                [ui] { ui->OnChooseItBtnClick(); });
    ui::Image* shine = ImageBox(s, "ChooseItShine", &choose->gameObject(), {0, 30}, {kBuySize.x - 24, 50}, Color(1, 1, 1, 0.12f));
    shine->raycastTarget = false;
    Round(*shine, 22);
    Text(s, "ChooseItTxt", &choose->gameObject(), {0, 0}, kBuySize, {"Select"}, 52)->bold = true;
    choose->gameObject().SetActive(false);
    ui->chooseItBtn = choose;

    ui::Button* video = Button(s, "ShopVideoBtn", front, kVideoPos, kVideoSize, look::kSecondary,
                               {"Watch video: +25 coins", "看视频 +25 金币"}, nullptr, 40);
    auto* reward = video->gameObject().AddComponent<WatchVideoGetRewardBtn>();
    reward->gameState = WatchVideoGetRewardBtn::State::Shop;
    video->onClick.AddListener([ref = Ref<WatchVideoGetRewardBtn>(reward)] {
        if (ref) ref->OnWatchVideoGetCoinBtnClick();
    });
    ui->shopVideoBtn = video;

    ui->carShopPanel = b.carShop;
    OpensShop(b, b.refs.mainMenuPnl, "ShopBtn");
    OpensShop(b, b.refs.gameOverPnl, "GameOverShopBtn");
}

}  // namespace game::screens
