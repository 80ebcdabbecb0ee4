/*
 * Builds the ad panels on the first request to show or hide one, and from then on only switches
 * them on and off. Build hangs four inactive panels under one canvas; the setters call it first,
 * then toggle their panel through Show. A close button hides its panel before it calls the owner's
 * callback, so the owner has only its own state to update.
 */
#include "app/HostAdScreens.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {
constexpr int kHostCanvasOrder = 1000;  // above every game canvas
constexpr float kBannerHeight = 110;
const Color kAdGrey(0.18f, 0.19f, 0.22f, 1);
const Color kAdText(0.92f, 0.92f, 0.92f, 1);
}  // namespace

// The panel comes back inactive, so Build can place it and add its children before a setter makes
// it appear. Position and size are left to the caller.
GameObject* HostAdScreens::Panel(const char* name, GameObject* parent) {
    GameObject* o = scene_.CreateObject(name, parent);
    o->AddComponent<ui::RectTransform>();
    auto* image = o->AddComponent<ui::Image>();
    image->color = kAdGrey;
    image->coversScene = true;  // the banner strip and the full-screen ads hide the game under them
    o->SetActive(false);
    return o;
}

// Fills the parent and takes its name plus "Label", as in "BannerAdLabel". Distinct names matter
// because the game snapshot keeps one text per name.
ui::Text* HostAdScreens::Label(GameObject* parent, const char* text, float size) {
    GameObject* o = scene_.CreateObject(std::string(parent->name) + "Label", parent);
    o->AddComponent<ui::RectTransform>()->Stretch();
    auto* t = o->AddComponent<ui::Text>(text);
    t->fontSize = size;
    t->color = kAdText;
    return t;
}

void HostAdScreens::CloseButton(const char* name, GameObject* parent, std::function<void()> onClick) {
    GameObject* o = scene_.CreateObject(name, parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    // Anchors and pivot share the top right corner, so the offset below puts the button 30 units
    // in from the right edge and 60 down from the top.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->pivot = {1, 1};
    rt->sizeDelta = {120, 120};
    rt->SetAnchoredPosition({-30, -60});
    o->AddComponent<ui::Image>()->color = Color(0.35f, 0.36f, 0.4f, 1);
    // The check is needed because calling an empty std::function throws.
    o->AddComponent<ui::Button>()->onClick.AddListener([fn = std::move(onClick)] {
        if (fn) fn();
    });
    Label(o, "X", 64);
}

void HostAdScreens::Build() {
    // The setters call this every time; the flag keeps a second canvas from being made.
    if (built_) return;
    built_ = true;
    GameObject* canvas = scene_.CreateObject("HostAdCanvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>()->sortOrder = kHostCanvasOrder;

    GameObject* banner = Panel("BannerAd", canvas);
    auto* brt = banner->GetComponent<ui::RectTransform>();
    // The anchors span the full width, so a size of 0 across means as wide as the canvas, and only
    // the height is given.
    brt->SetAnchors({0, 0}, {1, 0});
    brt->pivot = {0.5f, 0};
    brt->sizeDelta = {0, kBannerHeight};
    brt->SetAnchoredPosition({0, 0});
    Label(banner, "Banner ad", 40);
    banner_ = banner;

    GameObject* rect = Panel("RectAd", canvas);
    auto* rrt = rect->GetComponent<ui::RectTransform>();
    // Both anchors meet in the middle, so here sizeDelta is the size itself, 600 by 500.
    rrt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rrt->sizeDelta = {600, 500};
    rrt->SetAnchoredPosition({0, 300});
    Label(rect, "Ad", 60);
    rect_ = rect;

    GameObject* inter = Panel("InterstitialAd", canvas);
    inter->GetComponent<ui::RectTransform>()->Stretch();
    Label(inter, "Interstitial ad", 60);
    // The handler captures this, so these screens must stay in place for as long as the button can
    // be clicked.
    CloseButton("InterstitialCloseBtn", inter, [this] {
        SetInterstitial(false);
        if (onInterstitialClosed) onInterstitialClosed();
    });
    interstitial_ = inter;

    GameObject* video = Panel("RewardedVideoAd", canvas);
    video->GetComponent<ui::RectTransform>()->Stretch();
    Label(video, "Rewarded video", 60);
    GameObject* cd = scene_.CreateObject("VideoCountdown", video);
    auto* cdr = cd->AddComponent<ui::RectTransform>();
    cdr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cdr->sizeDelta = {600, 100};
    cdr->SetAnchoredPosition({0, -150});
    auto* cdt = cd->AddComponent<ui::Text>("");
    cdt->fontSize = 44;
    cdt->color = kAdText;
    countdown_ = cdt;
    CloseButton("VideoCloseBtn", video, [this] {
        SetVideo(false);
        if (onVideoClosed) onVideoClosed();
    });
    video_ = video;
}

void HostAdScreens::Show(const engine::Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void HostAdScreens::SetBanner(bool shown) {
    Build();
    Show(banner_, shown);
}

void HostAdScreens::SetRectAd(bool shown) {
    Build();
    Show(rect_, shown);
}

void HostAdScreens::SetInterstitial(bool shown) {
    Build();
    Show(interstitial_, shown);
}

void HostAdScreens::SetVideo(bool shown) {
    Build();
    Show(video_, shown);
}

// Needs the countdown text that Build makes, so before the first setter call it does nothing.
void HostAdScreens::SetVideoSecondsLeft(double seconds) {
    if (!countdown_) return;
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is over. An overrun
    // such as -1.3 is held at 0.
    int whole = static_cast<int>(std::ceil(seconds));
    countdown_->text = "Reward in " + std::to_string(whole < 0 ? 0 : whole) + " s";
}

}  // namespace app
