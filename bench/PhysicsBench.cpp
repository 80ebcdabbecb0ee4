#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RingCollider.h"

namespace {

using namespace engine;

// Counts what it hears, so that the dispatch does real work.
class ContactCounter : public Component {
public:
    long count = 0;
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerStay(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { ++count; }
    void OnCollisionEnter(const Collision&) override { ++count; }
};

void AddGround(Scene& scene) {
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(200, 1, 200);
}

GameObject* AddBody(Scene& scene, Vec3 pos, Vec3 size, bool trigger, bool kinematic, bool gravity) {
    GameObject* o = scene.CreateObject("Body");
    o->transform().SetPosition(pos);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    o->AddComponent<ContactCounter>();
    return o;
}

long Contacts(const std::vector<GameObject*>& bodies) {
    long n = 0;
    for (GameObject* o : bodies) n += o->GetComponent<ContactCounter>()->count;
    return n;
}

// The LoopDrive case: police cars circling between the two ring walls over the ground, steered
// by angular velocity and moved forward through their transforms.
void BM_Step40TriggersRingGround(benchmark::State& state) {
    Scene scene;
    auto& world = scene.AddSystem<PhysicsWorld>();
    AddGround(scene);
    for (auto [inner, outer] : {std::pair{3.5f, 4.0f}, std::pair{6.0f, 6.5f}}) {
        GameObject* wall = scene.CreateObject("Wall");
        auto* ring = wall->AddComponent<RingCollider>();
        ring->innerRadius = inner;
        ring->outerRadius = outer;
        ring->isTrigger = true;
        wall->AddComponent<ContactCounter>();
    }
    std::vector<GameObject*> cars;
    for (int i = 0; i < 40; ++i) {
        const float a = 0.157f * static_cast<float>(i);
        const float r = 3.6f + 0.07f * static_cast<float>(i);  // some inside the walls
        cars.push_back(AddBody(scene, Vec3(std::sin(a) * r, 0.25f, std::cos(a) * r), Vec3(0.5f, 0.5f, 1), true, false, false));
    }
    world.OnPhysicsStep(0.02f);
    for (auto _ : state) {
        for (GameObject* c : cars) {
            c->transform().RotateAround(Vec3(0), Vec3(0, 1, 0), 0.6f);
            c->GetComponent<Rigidbody>()->angularVelocity = Vec3(0, 0.3f, 0);
        }
        world.OnPhysicsStep(0.02f);
    }
    state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(Contacts(cars)),
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Step40TriggersRingGround)->Unit(benchmark::kMicrosecond);

// 300 dynamic solid boxes resting on the ground, each in one collision.
void BM_Step300RestingBodies(benchmark::State& state) {
    Scene scene;
    auto& world = scene.AddSystem<PhysicsWorld>();
    AddGround(scene);
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 300; ++i)
        bodies.push_back(AddBody(scene, Vec3((i % 20) * 2.0f - 20, 0.6f, (i / 20) * 2.0f - 15), Vec3(1), false, false, true));
    for (int i = 0; i < 50; ++i) world.OnPhysicsStep(0.02f);
    for (auto _ : state) world.OnPhysicsStep(0.02f);
}
BENCHMARK(BM_Step300RestingBodies)->Unit(benchmark::kMicrosecond);

// 300 kinematic trigger boxes moved by game code every step, many overlapping neighbours.
void BM_Step300MovingTriggers(benchmark::State& state) {
    Scene scene;
    auto& world = scene.AddSystem<PhysicsWorld>();
    AddGround(scene);
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 300; ++i)
        bodies.push_back(AddBody(scene, Vec3((i % 20) * 1.2f - 12, 0.25f, (i / 20) * 1.2f - 9), Vec3(1), true, true, false));
    world.OnPhysicsStep(0.02f);
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->transform().Translate(Vec3(std::sin(t + static_cast<float>(i)) * 0.05f, 0, 0.02f), Space::World);
        world.OnPhysicsStep(0.02f);
    }
    state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(Contacts(bodies)),
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Step300MovingTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
