/*
 * Checks how a scene creates, copies, finds, parents and destroys objects, and what becomes of
 * state outside the scene when it goes. Each test builds its own Scene on the stack and acts on it
 * directly, without a shared fixture. The Speed component records what its creation hook saw, and
 * CarTemplate supplies a small object tree to copy. The singleton slot and Static values outlive a
 * single scene object, so the tests depend on scene teardown to clear them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/core/SingletonBehaviour.h"

using namespace engine;

namespace {

class Speed : public Component {
public:
    float value = 1;
    Ref<GameObject> wheel;  // points into its own copy
    int creates = 0;
    // Starts at a value that neither the default 1 nor the template's 7 can give, so -1 means the
    // hook never ran and 1 means it ran before the builder set its values.
    float valueSeenAtCreate = -1;
    void OnCreate() override {
        ++creates;
        valueSeenAtCreate = value;
    }
};

Template CarTemplate() {
    return {"Car", [](Scene& s, GameObject* parent) {
                // The name given here is replaced by the template's name: the test expects the
                // copy to be called Car.
                GameObject* car = s.CreateObject("body", parent);
                car->tag = "Enemy";
                GameObject* wheel = s.CreateObject("Wheel", car);
                wheel->transform().SetLocalPosition({1, 0, 0});
                auto* sp = car->AddComponent<Speed>();
                // Set after AddComponent has returned, so the hook can read 7 only if creation
                // hooks wait until the builder is done.
                sp->value = 7;
                sp->wheel = wheel;
                return car;
            }};
}

TEST(SceneObjects, TemplateCopiesCarryNameValuesAndInnerReferences) {
    Scene scene;
    GameObject* a = scene.Instantiate(CarTemplate());
    GameObject* b = scene.Instantiate(CarTemplate(), Vec3(10, 0, 0), math::Identity());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, "Car");
    auto* sa = a->GetComponent<Speed>();
    auto* sb = b->GetComponent<Speed>();
    EXPECT_EQ(sa->valueSeenAtCreate, 7) << "creation hook must see the builder's values";
    EXPECT_EQ(sa->creates, 1);
    EXPECT_EQ(sa->wheel.get(), a->FindChild("Wheel"));
    EXPECT_EQ(sb->wheel.get(), b->FindChild("Wheel"));
    EXPECT_NE(sa->wheel.get(), sb->wheel.get());
    EXPECT_FLOAT_EQ(sb->wheel->transform().position().x, 11.0f);
    EXPECT_EQ(scene.FindAllWithTag("Enemy").size(), 2u);
}

TEST(SceneObjects, RefsReadNullOnceDestroyed) {
    Scene scene;
    GameObject* o = scene.CreateObject("o");
    GameObject* child = scene.CreateObject("child", o);
    Ref<GameObject> ref(o);
    Ref<GameObject> childRef(child);
    Ref<Speed> compRef(o->AddComponent<Speed>());
    scene.Destroy(o);
    EXPECT_TRUE(ref) << "a plain destroy takes effect at the end of the frame";
    scene.EndFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(SceneObjects, DelayedDestroyWaitsForGameTime) {
    Scene scene;
    Ref<GameObject> ref(scene.CreateObject("fx"));
    scene.Destroy(ref.get(), 2.0f);
    for (int i = 0; i < 19; ++i) scene.Step(0.1f);
    EXPECT_TRUE(ref);
    // Nineteen steps give about 1.9 s, short of the delay. Two more follow, not one, as twenty
    // float additions of 0.1 may end just under 2.0.
    scene.Step(0.1f);
    scene.Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST(SceneObjects, FindByTagSkipsInactiveObjects) {
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    a->tag = b->tag = "Coin";
    a->SetActive(false);
    EXPECT_EQ(scene.FindWithTag("Coin"), b);
    EXPECT_EQ(scene.FindAllWithTag("Coin").size(), 1u);
    EXPECT_EQ(scene.FindWithTag("None"), nullptr);
}

TEST(SceneObjects, SetParentKeepsOrResetsWorldPose) {
    Scene scene;
    GameObject* p = scene.CreateObject("p");
    p->transform().SetPosition({5, 0, 0});
    p->transform().SetRotation(math::Euler(0, 90, 0));
    GameObject* c = scene.CreateObject("c");
    c->transform().SetPosition({5, 0, 1});
    c->SetParent(p, true);
    EXPECT_NEAR(glm::distance(c->transform().position(), Vec3(5, 0, 1)), 0.0f, 1e-5f);
    // Relative to p, c is offset by (0, 0, 1); undoing p's 90 degree turn about y makes that (-1,
    // 0, 0).
    EXPECT_NEAR(glm::distance(c->transform().localPosition(), Vec3(-1, 0, 0)), 0.0f, 1e-5f);
    GameObject* d = scene.CreateObject("d");
    d->transform().SetLocalPosition({0, 0, 1});
    // With false the local numbers stay as they are and the world pose changes: (0, 0, 1) turns
    // into (1, 0, 0) and p's (5, 0, 0) is added.
    d->SetParent(p, false);
    // +z turned 90 degrees about y points along +x.
    EXPECT_NEAR(glm::distance(d->transform().position(), Vec3(6, 0, 0)), 0.0f, 1e-5f);
}

TEST(SceneObjects, ReparentingUnderInactiveParentDisables) {
    Scene scene;
    GameObject* off = scene.CreateObject("off");
    off->SetActive(false);
    GameObject* o = scene.CreateObject("o");
    auto* s = o->AddComponent<Speed>();
    ASSERT_TRUE(s->isActiveAndEnabled());
    o->SetParent(off);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_FALSE(s->isActiveAndEnabled());
}

class Manager : public SingletonBehaviour<Manager> {};

TEST(SceneObjects, SingletonKeepsTheFirstUntilItIsDestroyed) {
    Scene scene;
    GameObject* first = scene.CreateObject("first");
    Manager* m1 = first->AddComponent<Manager>();
    Manager* m2 = scene.CreateObject("second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), m1);
    scene.DestroyNow(first);
    EXPECT_EQ(Manager::Instance(), nullptr) << "an existing later object does not take the slot";
    (void)m2;
    // The slot is claimed on creation, so m3 gets it although m2 is older and still alive.
    Manager* m3 = scene.CreateObject("third")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), m3);
}

TEST(SceneObjects, StaticsResetWhenTheSceneIsTornDown) {
    // Static storage makes the counter outlive the inner block, so its return to 3 must come from
    // the scene's teardown.
    static Static<int> counter{3};
    {
        Scene scene;
        scene.CreateObject("m")->AddComponent<Manager>();
        counter = 9;
        EXPECT_NE(Manager::Instance(), nullptr);
    }
    EXPECT_EQ(static_cast<int>(counter), 3);
    Scene next;
    EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
