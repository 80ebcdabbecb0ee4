/*
 * Times the physics layer by calling PhysicsWorld's step directly, with no frame loop, input or
 * drawing around it. Each benchmark builds its own scene, runs some untimed steps so that start-up
 * work stays out of the figure, then moves objects through their transforms and steps the world
 * inside the timed loop. Contact callbacks land in per-object counters, which are summed at the
 * end and divided by the iteration count. The chase benchmarks share one scene class, which builds
 * a mix of bodies once and then moves all of it ahead of each physics step.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "baseline/ChaseMix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RingCollider.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Counts what it hears, so that the dispatch does real work.
class ContactCounter : public Component {
public:
    // Every callback adds here, exits and solid collisions included, so this measures dispatch
    // work and not how many pairs overlap at a time.
    long count = 0;
    long overlaps = 0;  // enters and stays
    void OnTriggerEnter(Collider&) override {
        ++count;
        ++overlaps;
    }
    void OnTriggerStay(Collider&) override {
        ++count;
        ++overlaps;
    }
    // An exit means the pair has parted, so it leaves overlaps alone.
    void OnTriggerExit(Collider&) override { ++count; }
    void OnCollisionEnter(const Collision&) override { ++count; }
};

void AddGround(Scene& scene) {
    GameObject* ground = scene.CreateObject("Ground");
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0, the level the
    // other heights are chosen against.
    ground->transform().SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vec3(200, 1, 200);
}

// The ContactCounter added here is what Contacts() later reads without a null check, so bodies
// handed to that function must come from here or carry a counter of their own.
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

// A running total since the bodies were made, untimed steps included. It is not halved: where two
// of the listed bodies hear the same event, it counts twice.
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
    // Two concentric walls, each 0.5 thick: radii 3.5 to 4 and 6 to 6.5.
    for (auto [inner, outer] : {std::pair{3.5f, 4.0f}, std::pair{6.0f, 6.5f}}) {
        GameObject* wall = scene.CreateObject("Wall");
        auto* ring = wall->AddComponent<RingCollider>();
        ring->innerRadius = inner;
        ring->outerRadius = outer;
        ring->isTrigger = true;
        // Gives the walls' callbacks work to do as well; their tallies are not part of the
        // reported counter, which sums the cars alone.
        wall->AddComponent<ContactCounter>();
    }
    std::vector<GameObject*> cars;
    for (int i = 0; i < 40; ++i) {
        // 40 cars at 0.157 radians make 6.28, one full turn, so they are spread evenly round the
        // circle.
        const float a = 0.157f * static_cast<float>(i);
        // The radius grows from 3.6 to 6.33. The centres of cars 0 to 5 (up to 3.95) lie within
        // the inner wall and those of 35 to 39 (from 6.05) within the outer; the rest start
        // between the two.
        const float r = 3.6f + 0.07f * static_cast<float>(i);  // some inside the walls
        cars.push_back(AddBody(scene, Vec3(std::sin(a) * r, 0.25f, std::cos(a) * r), Vec3(0.5f, 0.5f, 1), true, false, false));
    }
    world.OnPhysicsStep(0.02f);
    for (auto _ : state) {
        for (GameObject* c : cars) {
            // Turning about the origin keeps a car's distance from the centre, so the mix of cars
            // inside and between the walls does not drift as iterations add up.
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
    // The boxes start with centres at 0.6, 0.1 above their resting height of 0.5. These 50 steps,
    // one simulated second, let them land before timing starts. The grid spacing of 2 leaves a gap
    // of 1 between boxes, so neighbours stay apart.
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
        // Boxes start 1.2 apart and are 1 wide, a gap of 0.2. Steps of sin(t + i) * 0.05 with t
        // growing by 0.02 add up to a swing of about 2.5 each way, and x neighbours are one radian
        // out of phase, so their spacing varies by up to about 2.4: pairs keep meeting and
        // parting. The z move is the same for all and leaves the rows' spacing alone.
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->transform().Translate(Vec3(std::sin(t + static_cast<float>(i)) * 0.05f, 0, 0.02f), Space::World);
        world.OnPhysicsStep(0.02f);
    }
    state.counters["contacts/step"] = benchmark::Counter(static_cast<double>(Contacts(bodies)),
                                                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Step300MovingTriggers)->Unit(benchmark::kMicrosecond);

// The heaviest CarVsCops moment (bench/baseline/ChaseMix.h) on engine components, moved as the
// game moves them; bare-bullet-world steps the same mix on Bullet alone, so the two figures
// side by side are the price of the engine's physics layer.
class ChaseScene {
public:
    explicit ChaseScene(const chase_mix::Counts& counts = {}) : counts_(counts), world_(scene_.AddSystem<PhysicsWorld>()) {
        using namespace chase_mix;
        // Fills the matrix from the same LayersMeet rule as the bare Bullet program, so both
        // filter the same pairs. Setting it before the objects are built means no collider exists
        // under other rules.
        for (int a : kLayers)
            for (int b : kLayers) world_.SetLayersCollide(a, b, LayersMeet(a, b));
        scene_.Build([&] {
            player_ = Body("Player", true);
            for (const PlayerBox& b : kPlayerBoxes) Box(player_, b.size, kPlayerBoxCentreY, b.layer);
            Place(player_->transform(), playerPose_, 0);
            for (int i = 0; i < counts_.Chasers(); ++i) {
                const ChaserKind k = KindOf(ChaserAt(counts_, i));
                // Not kinematic: Step() only sets an angular velocity and leaves the turning to
                // the physics step.
                GameObject* o = Body("Chaser", false);
                // Raising the box by half its height puts its underside at the object's origin, so
                // a chaser placed at y = 0 stands on the ground level.
                Box(o, k.box, 0.5f * k.box.y, k.layer);
                Place(o->transform(), ChaserStart(i), 0);
                chasers_.push_back(o->GetComponent<Rigidbody>());
            }
            // The helicopter gets a body but no collider. With a count of zero the pointer stays
            // null, which Step() checks.
            for (int i = 0; i < counts_.helicopters; ++i) {
                helicopter_ = Body("Helicopter", false)->GetComponent<Rigidbody>();
                Place(helicopter_->transform(), Planar{0, -3, 0}, kHelicopterHeight);
            }
            for (int i = 0; i < counts_.coins; ++i) {
                GameObject* coin = scene_.CreateObject("Coin");
                if (counts_.coinBodies) {
                    auto* rb = coin->AddComponent<Rigidbody>();
                    rb->isKinematic = true;
                    rb->useGravity = false;
                }
                auto* sphere = coin->AddComponent<SphereCollider>();
                sphere->radius = kCoinRadius;
                sphere->center = Vec3(0, kCoinRadius, 0);
                sphere->isTrigger = true;
                sphere->layer = kCoinLayer;
                coin->AddComponent<ContactCounter>();
                // Pushed together with coins_, because Step() uses one index for both lists.
                coinPoses_.push_back(CoinStart(i));
                Place(coin->transform(), coinPoses_.back(), 0);
                coins_.push_back(coin);
            }
        });
    }

    // Order matters: the player moves first because the chasers, helicopter, coins and ground all
    // read its new pose, and the physics step comes last so that it sees every move of this step.
    void Step() {
        using namespace chase_mix;
        t_ += kStep;
        AdvancePlayer(playerPose_, t_);
        Place(player_->transform(), playerPose_, 0);
        for (int i = 0; i < static_cast<int>(chasers_.size()); ++i) {
            Rigidbody* rb = chasers_[static_cast<std::size_t>(i)];
            Transform& t = rb->transform();
            // Read before the new steering is set, so the car drives along the heading it already
            // has; the turn chosen here shows in a later step's forward.
            const Vec3 p = t.position(), f = t.forward();
            float tx = 0, tz = 0;
            AimOf(i, playerPose_, t_, tx, tz);
            const ChaserKind k = KindOf(ChaserAt(counts_, i));
            rb->angularVelocity = Vec3(0, SteerRate(p.x, p.z, f.x, f.z, tx, tz, k.gain), 0);
            // Leaving out f.y keeps the car at its height whatever its tilt.
            t.SetPosition(p + Vec3(f.x, 0, f.z) * (k.speed * kStep));
        }
        if (helicopter_) {
            Transform& t = helicopter_->transform();
            const Vec3 f = t.forward();
            // The position is copied from the player, not flown to; only the yaw is steered. With
            // the player at z = 10 the helicopter sits at 7 and aims at 15. p is read after the
            // move so that the aim starts from the new place.
            t.SetPosition(Vec3(playerPose_.x, kHelicopterHeight, playerPose_.z - 3.0f));
            const Vec3 p = t.position();
            helicopter_->angularVelocity = Vec3(0, SteerRate(p.x, p.z, f.x, f.z, playerPose_.x, playerPose_.z + 5, 1.5f), 0);
        }
        // Coins passed by the player are reused further ahead, so their number stays constant over
        // any run length; the others are not touched and cost no transform change.
        for (std::size_t i = 0; i < coins_.size(); ++i)
            if (CoinLeftBehind(coinPoses_[i], playerPose_)) {
                coinPoses_[i] = CoinAhead(coinPoses_[i], playerPose_, counts_.coins);
                Place(coins_[i]->transform(), coinPoses_[i], 0);
            }
        if (ground_) ground_->transform().SetPosition(Vec3(playerPose_.x, -0.5f, playerPose_.z));
        world_.OnPhysicsStep(kStep);
    }

    // A solid ground under the run that keeps up with the player (a static collider moved by
    // code), on the world layer: of the mix it meets only the player car.
    void AddGround() {
        // Call once, and before Step(): only Step() sets the ground's position, and it moves just
        // the object held in ground_.
        ground_ = scene_.CreateObject("Ground");
        auto* box = ground_->AddComponent<BoxCollider>();
        box->size = Vec3(200, 1, 200);
        box->layer = chase_mix::kWorldLayer;
    }
    PhysicsWorld& world() { return world_; }
    Vec3 PlayerPosition() const { return player_->transform().position(); }

    // Overlapping collider pairs so far: every enter or stay is heard by both sides.
    long Overlaps() {
        // The helicopter is left out, having no collider to overlap with. Halving relies on both
        // sides being in this sum: a chaser touching the player and one coin gives four notices,
        // hence two pairs. The ground has no counter, so the figure is meant for a scene without
        // it.
        long n = player_->GetComponent<ContactCounter>()->overlaps;
        for (Rigidbody* rb : chasers_) n += rb->GetComponent<ContactCounter>()->overlaps;
        for (GameObject* c : coins_) n += c->GetComponent<ContactCounter>()->overlaps;
        return n / 2;
    }

private:
    GameObject* Body(const char* name, bool kinematic) {
        GameObject* o = scene_.CreateObject(name);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = false;
        o->AddComponent<ContactCounter>();
        return o;
    }
    static void Box(GameObject* o, const chase_mix::Size& s, float centreY, int layer) {
        auto* box = o->AddComponent<BoxCollider>();
        box->size = Vec3(s.x, s.y, s.z);
        box->center = Vec3(0, centreY, 0);
        box->isTrigger = true;
        box->layer = layer;
    }
    // Yaw is in radians, as glm::angleAxis takes it. The whole rotation is replaced, so any tilt
    // is dropped.
    static void Place(Transform& t, const chase_mix::Planar& p, float y) {
        t.SetPositionAndRotation(Vec3(p.x, y, p.z), glm::angleAxis(p.yaw, Vec3(0, 1, 0)));
    }

    chase_mix::Counts counts_;
    // Must stay declared before world_: members are initialised in declaration order, and world_
    // is bound to a system added to this scene.
    Scene scene_;
    PhysicsWorld& world_;
    GameObject* player_ = nullptr;
    GameObject* ground_ = nullptr;
    Rigidbody* helicopter_ = nullptr;
    // Index i is also the i passed to ChaserAt and AimOf, so the order must stay that of
    // construction.
    std::vector<Rigidbody*> chasers_;
    std::vector<GameObject*> coins_;
    std::vector<chase_mix::Planar> coinPoses_;
    chase_mix::Planar playerPose_;
    float t_ = 0;
};

// Argument 1: the coins carry kinematic bodies (0: bare static colliders, the cheaper).
void BM_StepChaseMix(benchmark::State& state) {
    chase_mix::Counts counts;
    counts.coinBodies = state.range(0) != 0;
    ChaseScene chase(counts);
    for (int i = 0; i < 200; ++i) chase.Step();  // the pack closes in, as bare-bullet-world warms up
    // Taken after the warm-up so that the counter covers timed steps alone: 1000 before and 5000
    // after 100 iterations gives 40 per step.
    const long before = chase.Overlaps();
    for (auto _ : state) chase.Step();
    state.counters["overlaps/step"] =
        benchmark::Counter(static_cast<double>(chase.Overlaps() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepChaseMix)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The skid marks' ground ray of one wheel, cast once a frame in the same mix over a solid ground;
// less the step's share, what a ray costs.
void BM_RaycastInChaseMix(benchmark::State& state) {
    ChaseScene chase;
    chase.AddGround();
    for (int i = 0; i < 200; ++i) chase.Step();
    long hits = 0;
    int frame = 0;
    for (auto _ : state) {
        // Six frames of 1/60 s last 0.1 s, which is five steps of 0.02 s, so each sixth frame
        // casts its ray without a step.
        if (++frame % 6 != 0) chase.Step();  // about five steps every six frames
        // From 0.3 above the player's origin, a ray of length 1 reaches down to -0.7 and so
        // crosses the ground's top at y = 0, which Step() has kept beneath the player.
        hits += chase.world().Raycast(chase.PlayerPosition() + Vec3(0, 0.3f, 0), Vec3(0, -1, 0), 1.0f);
    }
    state.counters["hits/ray"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastInChaseMix)->Unit(benchmark::kMicrosecond);

}  // namespace
