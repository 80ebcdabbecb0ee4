#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/MathTypes.h"
#include "engine/core/SceneSystem.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Scene;

// The scene's physics, on Bullet. Each step: push every body's pose from its transform (world
// pose, world scale applied to the shapes), advance by exactly the step, write dynamic bodies
// back into their transforms and velocity fields, then report contacts to the components of
// both objects:
//   trigger enter on the first step two colliders overlap (one of them a trigger; shapes that
//   only touch do not overlap), stay on every later step while they do, exit when they part;
//   collision enter when two solid colliders start touching.
// A contact needs a rigid body on at least one side, and the two colliders' layers must collide
// (the layer matrix; every pair collides until told otherwise). Pairs that cannot meet are never
// looked at, so leaving out the pairs no game rule reads is what keeps a busy step cheap.
// A collider on a child object of a body is a separate shape that follows its own world pose;
// its contacts are told to its own object and to the body's object. A dynamic body's solid
// colliders move as one and take the layer of the first of them.
// Disabling a collider, or deactivating its object, takes it out at once and reports no exit;
// if it comes back while still overlapping, that is a fresh enter. (The game's handlers act on
// enter and stay only, and a pooled object that comes back must be able to hit again.)
// Nothing ever sleeps. Contacts stay right anywhere within a million units of the origin.
class PhysicsWorld : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity{0, -9.81f, 0};

    void OnPhysicsStep(float fixedDeltaTime) override;

    // Closest solid collider along the ray (triggers are skipped; layers do not matter),
    // against the poses the transforms have now.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr);

    // The layer matrix. Layer numbers outside 0..kLayerCount-1 (here and in Collider::layer) are
    // clamped into it, with one warning. A change takes effect at the next step.
    static constexpr int kLayerCount = 32;
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    std::size_t BodyCount() const;  // Bullet objects in use

    // The world of the component's scene; warns once per scene when there is none.
    static PhysicsWorld* Find(const Component& component);

    // Called by the components when they are enabled and disabled.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
