#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/DemoScene.h"

namespace game {
namespace {

using namespace engine;

// The demonstration runs headless as it would in a window: the car drives and lays its
// trail, the burst plays, and the button counts taps that go through the pointer.
TEST(DemoScene, RunsHeadlessAndCountsTapsOnItsButton) {
    Scene scene(5);
    BuildDemoScene(scene);
    ASSERT_NE(Camera::Main(scene), nullptr);
    ASSERT_NE(scene.GetSystem<RenderSettings>(), nullptr);
    EXPECT_EQ(scene.GetSystem<RenderSettings>()->skybox->kind, MaterialKind::Sky);

    for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60);
    EXPECT_GT(scene.Find("Trail")->GetComponent<TrailRenderer>()->positionCount(), 5);
    EXPECT_GT(scene.Find("Burst")->GetComponent<ParticleSystem>()->particleCount(), 0);

    GameObject* button = scene.Find("DemoClickBtn");
    ASSERT_NE(button, nullptr);
    Vec2 centre = ui::ScreenRectOf(*button).center();
    for (int tap = 0; tap < 2; ++tap) {
        scene.input.PointerPress(centre);
        scene.Step(1.0f / 60);
        scene.input.PointerRelease(centre);
        scene.Step(1.0f / 60);
    }
    auto texts = scene.GetSystem<ui::UiSystem>()->VisibleTexts();
    bool found = false;
    for (const auto& [name, text] : texts) found = found || text == "点击 Clicks: 2";
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(scene.Find("DemoSlider")->GetComponent<ui::Slider>()->value(), 0.4f);
}

}  // namespace
}  // namespace game
