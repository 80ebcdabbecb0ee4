/*
 * Gives the physics tests a scene with a physics world, short ways to build objects, and a
 * component that turns contact callbacks into text. A test places objects with Make or Box,
 * attaches a ContactLog where it wants to listen, calls Steps to advance, and compares what Take
 * returns. Positions changed between steps count from the next step on.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RingCollider.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes every contact it hears as "enter Name(Tag)", "stay ...", "exit ...", "collision ...".
class ContactLog : public Component {
public:
    // Shared, so a test can still read what a log heard after its object was destroyed.
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
    // Overwritten by each collision and not cleared by Take(), so it can be examined after the
    // text was read.
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override { Add("enter", other.gameObject()); }
    void OnTriggerStay(Collider& other) override { Add("stay", other.gameObject()); }
    void OnTriggerExit(Collider& other) override { Add("exit", other.gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        Add("collision", *c.gameObject);
        lastCollision = c;
    }
    // All entries since the last call, joined by ", ".
    std::string Take() { return TakeFrom(*heard); }
    // Works on the list alone, without the component, for logs whose object is gone. Clearing the
    // list makes the next call return only newer entries, or an empty string if none came.
    static std::string TakeFrom(std::vector<std::string>& entries) {
        std::string s;
        for (const auto& e : entries) s += (s.empty() ? "" : ", ") + e;
        entries.clear();
        return s;
    }

private:
    void Add(const char* what, const GameObject& other) {
        heard->push_back(std::string(what) + " " + other.name + "(" + other.tag + ")");
    }
};

// None adds no Rigidbody, which leaves the object's colliders static unless a parent has a body.
enum class Body { None, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
protected:
    Scene scene;
    // Must follow scene, which it is created from; members are initialized in declaration order.
    PhysicsWorld& world = scene.AddSystem<PhysicsWorld>();

    GameObject* Make(const std::string& name, Vec3 pos, Body body = Body::None, const std::string& tag = "Untagged") {
        GameObject* o = scene.CreateObject(name);
        o->tag = tag;
        o->transform().SetPosition(pos);
        if (body != Body::None) {
            auto* rb = o->AddComponent<Rigidbody>();
            rb->isKinematic = body == Body::Kinematic;
            // Gravity is off unless a test turns it on, so that dynamic bodies do not fall away
            // while contacts are checked.
            rb->useGravity = false;
        }
        return o;
    }
    BoxCollider* AddBox(GameObject* o, Vec3 size, bool trigger, Vec3 center = Vec3(0)) {
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->center = center;
        b->isTrigger = trigger;
        return b;
    }
    GameObject* Box(const std::string& name, Vec3 pos, float size, bool trigger, Body body = Body::None,
                    const std::string& tag = "Untagged") {
        GameObject* o = Make(name, pos, body, tag);
        AddBox(o, Vec3(size), trigger);
        return o;
    }
    void Steps(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Step(0.02f);  // one physics step per frame
    }
};

}  // namespace physics_test
