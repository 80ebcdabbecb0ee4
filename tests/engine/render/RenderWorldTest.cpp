/*
 * Checks that the render world and the UI system list just the members that are enabled, and in a
 * steady order. Names turns the render world's list for one type into object names, and
 * CheckMembership takes three objects of that type through disabling, deactivation and
 * destruction, comparing the names after the changes. The remaining tests cover the clearing of
 * particles and trails on reactivation, the order of cameras, the choice of light, and the lists
 * of texts and images.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Lists members in the render world's own order, which the callers compare exactly. A scene
// without a render world gives an empty list. The names are copied, so a list stays usable after
// its objects are destroyed.
template <class T>
std::vector<std::string> Names(const Scene& scene) {
    std::vector<std::string> out;
    if (const RenderWorld* world = RenderWorld::Of(scene))
        for (const T* member : world->template All<T>()) out.push_back(member->name());
    return out;
}

using List = std::vector<std::string>;

// Every kind the render world keeps joins when enabled and leaves when its component is
// disabled, its object (or a parent) deactivated, or either destroyed; a member that comes back
// takes its first place again.
template <class T>
void CheckMembership() {
    Scene scene(1);
    T *a = nullptr, *b = nullptr, *c = nullptr;
    GameObject* parent = nullptr;
    scene.Build([&] {
        parent = scene.CreateObject("Parent");
        a = scene.CreateObject("A", parent)->template AddComponent<T>();
        b = scene.CreateObject("B")->template AddComponent<T>();
        c = scene.CreateObject("C")->template AddComponent<T>();
    });
    EXPECT_EQ(Names<T>(scene), (List{"A", "B", "C"}));
    a->SetEnabled(false);
    EXPECT_EQ(Names<T>(scene), (List{"B", "C"})) << "component disabled";
    a->SetEnabled(true);
    EXPECT_EQ(Names<T>(scene), (List{"A", "B", "C"})) << "back in its first place";
    parent->SetActive(false);
    EXPECT_EQ(Names<T>(scene), (List{"B", "C"})) << "a parent deactivated";
    // B is switched off before A's parent comes back and returns after A. If returning members
    // were simply added at the end, the list would read C, A, B.
    b->gameObject().SetActive(false);
    parent->SetActive(true);
    b->gameObject().SetActive(true);
    EXPECT_EQ(Names<T>(scene), (List{"A", "B", "C"})) << "the order of coming back does not count";
    scene.DestroyNow(&b->gameObject());
    EXPECT_EQ(Names<T>(scene), (List{"A", "C"})) << "destroyed now";
    // Unlike DestroyNow, this takes effect during a step, so the Step below is needed before C can
    // be expected to be gone.
    scene.Destroy(&c->gameObject());
    scene.Step(1.0f / 60);
    EXPECT_EQ(Names<T>(scene), (List{"A"})) << "destroyed at the end of the frame";
    scene.Build([&] { scene.CreateObject("D")->template AddComponent<T>(); });
    EXPECT_EQ(Names<T>(scene), (List{"A", "D"}));
}

TEST(RenderWorld, KeepsEachKindWhileItIsEnabled) {
    CheckMembership<Camera>();
    CheckMembership<MeshRenderer>();
    CheckMembership<ParticleSystem>();
    CheckMembership<TrailRenderer>();
    CheckMembership<Light>();
}

TEST(RenderWorld, ParticlesAndTrailsStillStartAfreshWhenSwitchedBackOn) {
    Scene scene(1);
    ParticleSystem* ps = nullptr;
    TrailRenderer* trail = nullptr;
    scene.Build([&] {
        ps = scene.CreateObject("Fx")->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        trail = scene.CreateObject("Trail")->AddComponent<TrailRenderer>();
    });
    // With the rate at 0 these five are the only particles, so a later count of 0 can only mean
    // that they were cleared.
    ps->Emit(5);
    for (int i = 0; i < 3; ++i) {
        trail->transform().SetPosition({static_cast<float>(i), 0, 0});
        scene.Step(1.0f / 60);
    }
    ASSERT_GT(ps->particleCount(), 0);
    ASSERT_FALSE(trail->points().empty());
    ps->gameObject().SetActive(false);
    trail->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    trail->gameObject().SetActive(true);
    // Read before any further step, so the trail has had no chance to lay a new point and must be
    // quite empty.
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(trail->points().empty());
    // The name appears once: coming back must not enter a member twice.
    EXPECT_EQ(Names<ParticleSystem>(scene), (List{"Fx"}));
    EXPECT_EQ(Names<TrailRenderer>(scene), (List{"Trail"}));
}

TEST(RenderWorld, DrawsCamerasByDepthAndUsesTheFirstLight) {
    Scene scene(1);
    Light* sun = nullptr;
    scene.Build([&] {
        // Created out of depth order, with two cameras sharing depth 0. The lowest depth is drawn
        // first, and the tie keeps the order of creation, Middle before AlsoMiddle.
        const std::pair<const char*, float> cameras[] = {{"Front", 2}, {"Back", -1}, {"Middle", 0}, {"AlsoMiddle", 0}};
        for (auto [name, depth] : cameras) scene.CreateObject(name)->AddComponent<Camera>()->depth = depth;
        sun = scene.CreateObject("Sun")->AddComponent<Light>();
        scene.CreateObject("Moon")->AddComponent<Light>();
    });
    RenderWorld& world = RenderWorld::Ensure(scene);
    std::vector<std::string> order;
    for (const Camera* c : world.CamerasByDepth()) order.push_back(c->name());
    EXPECT_EQ(order, (List{"Back", "Middle", "AlsoMiddle", "Front"}));
    EXPECT_EQ(world.light(), sun);
    // The light is the first enabled one, so with Sun off the choice passes to Moon.
    sun->SetEnabled(false);
    ASSERT_TRUE(world.light());
    EXPECT_EQ(world.light()->name(), "Moon");
}

TEST(UiSystem, KnowsItsEnabledTextsAndImages) {
    Scene scene(1);
    ui::Text* text = nullptr;
    ui::Image* image = nullptr;
    scene.Build([&] {
        GameObject* o = scene.CreateObject("Label");
        text = o->AddComponent<ui::Text>("hello");
        image = o->AddComponent<ui::Image>();
    });
    ui::UiSystem& ui = ui::UiSystem::Ensure(scene);
    EXPECT_EQ(ui.texts(), std::vector<ui::Text*>{text});
    EXPECT_EQ(ui.images(), std::vector<ui::Image*>{image});
    // Text and image sit on the same object, so this one switch has to empty both lists.
    text->gameObject().SetActive(false);
    EXPECT_TRUE(ui.texts().empty());
    EXPECT_TRUE(ui.images().empty());
    // Switched on again first, as otherwise the lists would already be empty and the destruction
    // below would prove nothing.
    text->gameObject().SetActive(true);
    scene.DestroyNow(&text->gameObject());
    EXPECT_TRUE(ui.texts().empty());
    EXPECT_TRUE(ui.images().empty());
}

}  // namespace
}  // namespace engine
