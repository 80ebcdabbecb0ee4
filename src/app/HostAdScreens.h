#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
namespace ui { class Text; }
}  // namespace engine

namespace app {

// What the desktop host shows in place of the phone's ads, on its own canvas above the game:
// a banner strip along the bottom, a rectangle ad box, a full-screen interstitial the player
// closes, and a full-screen rewarded video with a countdown and a close button.
class HostAdScreens {
public:
    explicit HostAdScreens(engine::Scene& scene) : scene_(scene) {}

    std::function<void()> onInterstitialClosed;
    std::function<void()> onVideoClosed;  // the player left the video early

    void SetBanner(bool shown);
    void SetRectAd(bool shown);
    void SetInterstitial(bool shown);
    void SetVideo(bool shown);
    void SetVideoSecondsLeft(double seconds);

private:
    void Build();
    engine::GameObject* Panel(const char* name, engine::GameObject* parent);
    engine::ui::Text* Label(engine::GameObject* parent, const char* text, float size);
    void CloseButton(const char* name, engine::GameObject* parent, std::function<void()> onClick);
    static void Show(const engine::Ref<engine::GameObject>& o, bool shown);

    engine::Scene& scene_;
    bool built_ = false;
    engine::Ref<engine::GameObject> banner_, rect_, interstitial_, video_;
    engine::Ref<engine::ui::Text> countdown_;
};

}  // namespace app
