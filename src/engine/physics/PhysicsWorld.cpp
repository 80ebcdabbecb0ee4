#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PlacedShape.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Solid shapes within this distance count as touching; it keeps a body resting on another
// from flickering between touching and not, and is well inside Bullet's breaking threshold.
constexpr float kTouchSlop = 0.01f;
// Rays collide with this group; triggers sit in their own group so rays can leave them out.
constexpr int kSolidGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

// The broadphase is a sweep and prune over a cube that holds every place a long run reaches.
// It sorts bounds snapped to a grid; on their way there float coordinates this size lose up to
// 1/16 unit, so every box handed to it is grown by more than that (the narrowphase still decides
// what touches). Its handles are allocated up front; the world moves to a bigger one when full.
constexpr float kWorldHalfSize = 1048576.0f;  // 2^20
constexpr float kGridSlack = 0.07f;
constexpr unsigned kFirstCapacity = 256;

std::unique_ptr<bt32BitAxisSweep3> MakeBroadphase(unsigned capacity) {
    const btVector3 half(kWorldHalfSize, kWorldHalfSize, kWorldHalfSize);
    // Rays test every handle's box directly: a handful of rays a frame cost less than keeping a
    // second tree of all the boxes up to date every step.
    return std::make_unique<bt32BitAxisSweep3>(-half, half, capacity, nullptr, true);
}

int ClampLayer(int layer) {
    if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return layer;
    static Static<bool> warned{false};
    if (!warned) {
        warned = true;
        Log::Warning("Collision layer outside 0..31; clamped");
    }
    return std::clamp(layer, 0, PhysicsWorld::kLayerCount - 1);
}

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

enum class BodyKind { Static, Kinematic, Dynamic };

struct ColliderKey {
    std::array<float, 4> params{};
    Vec3 center{0, 0, 0};
    bool trigger = false;
    int layer = 0;
    bool operator==(const ColliderKey&) const = default;
};

ColliderKey KeyOf(const Collider& c) { return {c.ShapeParams(), c.center, c.isTrigger, c.layer}; }

}  // namespace

// One Bullet object: the pieces of one or more colliders of the same kind (trigger or solid)
// and layer, in a compound unless there is a single piece at the object's origin (which lets
// Bullet use its direct shape-to-shape tests). Solid pieces make a rigid body; trigger pieces a
// plain collision object, which Bullet neither moves nor solves (see PhysicsUnit::integrated).
struct PhysicsBody {
    PhysicsUnit* unit = nullptr;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    int layer = 0;
    bool moved = true;  // posed since its bounds were last handed to the broadphase
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;  // null for a single piece
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigid = nullptr;  // the object, when it is a rigid body
    std::vector<Collider*> children;  // compound child index -> collider
    std::vector<ShapePart> pieces;    // by child index, in the unit's frame
    Vec3 contactVelocity{0, 0, 0};

    Collider* ChildCollider(int index) const {
        if (index >= 0 && static_cast<std::size_t>(index) < children.size()) return children[static_cast<std::size_t>(index)];
        return children.empty() ? nullptr : children.front();
    }

    // The pieces where the unit's pose last put them; reset whenever it is pushed.
    const std::vector<PlacedShape>& Placed();
    bool placedStale = true;

private:
    std::vector<PlacedShape> placed_;
};

// What moves together: a Rigidbody with the colliders on its own object, or one collider that
// is not on a body's object (static, or on a child of a body and following its own pose).
struct PhysicsUnit {
    Rigidbody* rb = nullptr;     // the owning body, or the body a lone collider is attached to
    Collider* solo = nullptr;    // set for a lone collider's unit
    std::vector<Collider*> colliders;
    // The first carries a body's dynamics: its solid colliders, or a group of its triggers when
    // it has no solid ones. The others follow its pose without dynamics of their own.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    // A dynamic body with no solid collider feels no contact, so nothing but its velocities
    // moves it: the world integrates it as Bullet would, and Bullet only sees where it is.
    bool integrated = false;
    bool solid = false;          // has a solid collider
    std::size_t index = 0;       // position in the world's list
    bool dirty = true;
    // The values the bodies were built from.
    bool kinematic = false;
    float mass = 0;
    Vec3 scale{1, 1, 1};
    std::vector<ColliderKey> keys;
    // The pose the unit's bodies were last given, pushed again only when the transform differs
    // (which spares the broadphase); a body the world integrates itself moves every step.
    bool posed = false;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};

    GameObject& poseSource() const { return solo ? solo->gameObject() : rb->gameObject(); }
    bool dynamic() const { return !solo && !rb->isKinematic; }
};

const std::vector<PlacedShape>& PhysicsBody::Placed() {
    if (placedStale) {
        placedStale = false;
        placed_.clear();
        for (const ShapePart& p : pieces) placed_.push_back(PlacedShape::Place(p, unit->position, unit->rotation));
    }
    return placed_;
}

namespace {

using LayerRows = std::array<std::uint32_t, PhysicsWorld::kLayerCount>;

// Pairs the broadphase keeps: both sides have pieces, not both are static, their layers
// collide, and they are not parts of the same body.
struct PairFilter : btOverlapFilterCallback {
    const LayerRows* rows = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* b0 = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        auto* b1 = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (b0->children.empty() || b1->children.empty()) return false;
        if (b0->kind == BodyKind::Static && b1->kind == BodyKind::Static) return false;
        if (!((*rows)[static_cast<std::size_t>(b0->layer)] >> b1->layer & 1u)) return false;
        return !(b0->unit->rb && b0->unit->rb == b1->unit->rb);
    }
};

// Bullet's world with the bounds update taken over: boxes are grown for the broadphase grid,
// and static or kinematic objects that were not posed since the last update are left alone.
// (Bullet would also widen a dynamic body's box over its previous pose; that serves only
// continuous collision, which is off.)
class StepWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        const btScalar grow = gContactBreakingThreshold + kGridSlack;
        const btVector3 pad(grow, grow, grow);
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            auto* body = static_cast<PhysicsBody*>(o->getUserPointer());
            if (body->kind != BodyKind::Dynamic && !body->moved) continue;
            body->moved = false;
            btVector3 lo, hi;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
            m_broadphasePairCache->setAabb(o->getBroadphaseHandle(), lo - pad, hi + pad, m_dispatcher1);
        }
    }
};

struct PairRecord {
    std::uint64_t key = 0;
    Collider* a = nullptr;  // the lower id
    Collider* b = nullptr;
    bool trigger = false;
};

std::uint64_t PairKey(std::uint32_t x, std::uint32_t y) {
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

enum class EventType { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// Colliders are held by pointer and id: the id is cleared when a collider leaves the world (a
// handler may take one out), and the scene frees no memory before the end of the frame.
struct ContactEvent {
    EventType type = EventType::TriggerEnter;
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint32_t idA = 0, idB = 0;
    std::uint32_t firstPoint = 0, pointCount = 0;  // a collision's points, in the sorted list
};

// A contact as seen from one pair: a trigger pair has one record, a solid pair one per contact
// point (the normal points towards `a`).
struct PointRecord {
    PairRecord pair;
    ContactPoint point;
    Vec3 velocityA, velocityB;
};

struct PointOrder {
    std::uint64_t key;
    std::uint32_t index;  // into the records, which keeps the order deterministic
    bool operator<(const PointOrder& o) const { return key != o.key ? key < o.key : index < o.index; }
};

PhysicsBody* BodyOf(const btBroadphaseProxy* proxy) {
    return static_cast<PhysicsBody*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// Hands pairs with a trigger on either side to `onTriggerPair` instead of Bullet's narrowphase.
class StepDispatcher : public btCollisionDispatcher {
public:
    explicit StepDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        setNearCallback(&NearCallback);
    }
    void (*onTriggerPair)(PhysicsBody&, PhysicsBody&, std::vector<PointRecord>&) = nullptr;
    std::vector<PointRecord>* triggerOverlaps = nullptr;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        PhysicsBody* b0 = BodyOf(pair.m_pProxy0);
        PhysicsBody* b1 = BodyOf(pair.m_pProxy1);
        auto& self = static_cast<StepDispatcher&>(dispatcher);
        if (b0->trigger || b1->trigger)
            self.onTriggerPair(*b0, *b1, *self.triggerOverlaps);
        else
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
};

// Bullet's default pools hold thousands of contacts and cost megabytes up front; a game scene
// touches a few hundred pairs at most, and the pools fall back to the heap past their size.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    LayerRows layerRows;
    PairFilter filter;
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    StepDispatcher dispatcher{&configuration};
    unsigned capacity = kFirstCapacity;
    std::unique_ptr<bt32BitAxisSweep3> broadphase = MakeBroadphase(capacity);
    btSequentialImpulseConstraintSolver solver;
    StepWorld world{&dispatcher, broadphase.get(), &solver, &configuration};

    std::vector<std::unique_ptr<PhysicsUnit>> units;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<PairRecord> pairs;  // overlapping or touching after the last step, by key
    std::uint32_t nextId = 1;

    // Scratch kept between steps to avoid allocations.
    std::vector<PointRecord> records;
    std::vector<PointOrder> order;
    std::vector<PointRecord> points;  // records sorted by pair
    std::vector<PairRecord> current;
    std::vector<ContactEvent> events;
    std::vector<ShapePart> parts;

    Impl() {
        layerRows.fill(~0u);
        filter.rows = &layerRows;
        dispatcher.onTriggerPair = &FindTriggerOverlaps;
        dispatcher.triggerOverlaps = &records;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, -9.81f, 0));
    }
    ~Impl() {
        for (auto& u : units) RemoveBodies(*u);
    }

    // --- building ------------------------------------------------------------------------
    void RemoveBodies(PhysicsUnit& u) {
        for (auto& b : u.bodies) world.removeCollisionObject(b->object.get());
        u.bodies.clear();
    }

    // Room for one more Bullet object: when the broadphase is full, every object moves to one
    // twice its size. Contacts are found afresh in the next step; the pair records stay.
    void ReserveOne() {
        if (static_cast<unsigned>(world.getNumCollisionObjects()) < capacity) return;
        capacity *= 2;
        std::vector<PhysicsBody*> moved;
        const btCollisionObjectArray& all = world.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) moved.push_back(static_cast<PhysicsBody*>(all[i]->getUserPointer()));
        for (PhysicsBody* b : moved) world.removeCollisionObject(b->object.get());
        auto fresh = MakeBroadphase(capacity);
        world.setBroadphase(fresh.get());
        fresh->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        broadphase = std::move(fresh);
        for (PhysicsBody* b : moved) Add(*b);
    }

    std::unique_ptr<PhysicsBody> BuildBody(PhysicsUnit& u, BodyKind kind, bool trigger, int layer,
                                           const std::vector<Collider*>& members) {
        auto body = std::make_unique<PhysicsBody>();
        body->unit = &u;
        body->kind = kind;
        body->trigger = trigger;
        body->layer = layer;
        std::vector<btTransform> poses;
        for (Collider* c : members) {
            parts.clear();
            c->AppendShape(parts, u.scale);
            for (const ShapePart& p : parts) {
                if (p.kind == ShapePart::Kind::Sphere)
                    body->shapes.push_back(std::make_unique<btSphereShape>(std::max(p.radius, 1e-4f)));
                else
                    body->shapes.push_back(std::make_unique<btBoxShape>(ToBt(glm::max(p.halfExtents, Vec3(1e-4f)))));
                poses.emplace_back(ToBt(p.rotation), ToBt(p.position));
                body->children.push_back(c);
                body->pieces.push_back(p);
                body->pieces.back().halfExtents = glm::max(p.halfExtents, Vec3(1e-4f));
                body->pieces.back().radius = std::max(p.radius, 1e-4f);
            }
        }
        btCollisionShape* shape = nullptr;
        if (poses.size() == 1 && poses[0] == btTransform::getIdentity()) {
            shape = body->shapes[0].get();
        } else {
            // The tree over the pieces pays off only for many of them (a ring wall).
            body->compound = std::make_unique<btCompoundShape>(poses.size() > 8, static_cast<int>(poses.size()));
            for (std::size_t i = 0; i < poses.size(); ++i) body->compound->addChildShape(poses[i], body->shapes[i].get());
            shape = body->compound.get();
        }
        if (trigger) {
            body->object = std::make_unique<btCollisionObject>();
            body->object->setCollisionShape(shape);
        } else {
            const float mass = kind == BodyKind::Dynamic ? std::max(u.rb->mass, 1e-4f) : 0.0f;
            btVector3 inertia(0, 0, 0);
            if (mass > 0) {
                shape->calculateLocalInertia(mass, inertia);
                for (int i = 0; i < 3; ++i)
                    if (!(inertia[i] > 0)) inertia[i] = mass * 0.1f;  // a flat piece still turns
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            auto rigid = std::make_unique<btRigidBody>(info);
            rigid->setFlags(0);  // no gyroscopic terms: a commanded spin stays as it was set
            body->rigid = rigid.get();
            body->object = std::move(rigid);
        }
        btCollisionObject& o = *body->object;
        int flags = o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        if (kind == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kind == BodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.forceActivationState(DISABLE_DEACTIVATION);
        o.setUserPointer(body.get());
        const Transform& t = u.poseSource().transform();
        btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
        o.setWorldTransform(pose);
        o.setInterpolationWorldTransform(pose);
        ReserveOne();
        Add(*body);
        return body;
    }

    void Add(PhysicsBody& b) {
        const int group = b.trigger ? kTriggerGroup : kSolidGroup;
        if (b.rigid) {
            const btVector3 gravity = b.rigid->getGravity();
            world.addRigidBody(b.rigid, group, btBroadphaseProxy::AllFilter);
            b.rigid->setGravity(gravity);  // adding resets it
        } else {
            world.addCollisionObject(b.object.get(), group, btBroadphaseProxy::AllFilter);
        }
        b.moved = true;
    }

    void Snapshot(PhysicsUnit& u) {
        u.kinematic = u.rb && u.rb->isKinematic;
        u.mass = u.rb ? u.rb->mass : 0.0f;
        u.scale = u.poseSource().transform().lossyScale();
        u.keys.clear();
        for (Collider* c : u.colliders) u.keys.push_back(KeyOf(*c));
    }

    bool Changed(const PhysicsUnit& u, const Vec3& scale) const {
        if (u.rb && (u.rb->isKinematic != u.kinematic || u.rb->mass != u.mass)) return true;
        if (scale != u.scale || u.keys.size() != u.colliders.size()) return true;
        for (std::size_t i = 0; i < u.colliders.size(); ++i)
            if (!(KeyOf(*u.colliders[i]) == u.keys[i])) return true;
        return false;
    }

    void Rebuild(PhysicsUnit& u) {
        RemoveBodies(u);
        Snapshot(u);
        u.dirty = false;
        u.posed = false;
        u.solid = std::any_of(u.colliders.begin(), u.colliders.end(), [](Collider* c) { return !c->isTrigger; });
        if (u.solo) {
            u.bodies.push_back(BuildBody(u, u.rb ? BodyKind::Kinematic : BodyKind::Static, u.solo->isTrigger,
                                         ClampLayer(u.solo->layer), u.colliders));
            return;
        }
        // One Bullet object per kind and layer of collider. A dynamic body's solid colliders
        // cannot be split (they share its dynamics): they all take the first one's layer.
        u.integrated = !u.rb->isKinematic && !u.solid;
        const BodyKind kind = u.rb->isKinematic || u.integrated ? BodyKind::Kinematic : BodyKind::Dynamic;
        struct Group {
            bool trigger;
            int layer;
            std::vector<Collider*> members;
        };
        std::vector<Group> groups;
        int solidLayer = -1;
        for (Collider* c : u.colliders) {
            int layer = ClampLayer(c->layer);
            if (!u.rb->isKinematic && !c->isTrigger) {
                if (solidLayer < 0) solidLayer = layer;
                layer = solidLayer;
            }
            auto g = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& x) { return x.trigger == c->isTrigger && x.layer == layer; });
            if (g == groups.end()) g = groups.insert(groups.end(), Group{c->isTrigger, layer, {}});
            g->members.push_back(c);
        }
        if (groups.empty()) groups.push_back({true, 0, {}});  // dynamics without pieces
        auto main = std::find_if(groups.begin(), groups.end(), [](const Group& g) { return !g.trigger; });
        if (main == groups.end()) main = groups.begin();
        u.bodies.push_back(BuildBody(u, kind, main->trigger, main->layer, main->members));
        for (auto g = groups.begin(); g != groups.end(); ++g)
            if (g != main) u.bodies.push_back(BuildBody(u, BodyKind::Kinematic, g->trigger, g->layer, g->members));
    }

    // --- units ---------------------------------------------------------------------------
    PhysicsUnit* NewUnit() {
        auto u = std::make_unique<PhysicsUnit>();
        u->index = units.size();
        units.push_back(std::move(u));
        return units.back().get();
    }

    void DestroyUnit(PhysicsUnit* u) {
        RemoveBodies(*u);
        const std::size_t i = u->index;
        if (i + 1 != units.size()) {
            std::swap(units[i], units.back());
            units[i]->index = i;
        }
        units.pop_back();
    }

    Rigidbody* FindBody(const Collider& c) const {
        for (GameObject* o = &c.gameObject(); o; o = o->parent())
            for (const auto& comp : o->components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->unit_) return rb;
        return nullptr;
    }

    void Attach(Collider& c) {
        Rigidbody* rb = FindBody(c);
        c.attached_ = rb;
        c.parentSeen_ = c.gameObject().parent();
        if (rb && &rb->gameObject() == &c.gameObject()) {
            rb->unit_->colliders.push_back(&c);
            rb->unit_->dirty = true;
            c.unit_ = rb->unit_;
        } else {
            PhysicsUnit* u = NewUnit();
            u->solo = &c;
            u->rb = rb;
            u->colliders.push_back(&c);
            c.unit_ = u;
        }
    }

    void Detach(Collider& c) {
        PhysicsUnit* u = c.unit_;
        c.unit_ = nullptr;
        c.attached_ = nullptr;
        if (!u) return;
        if (u->solo == &c) {
            DestroyUnit(u);
            return;
        }
        std::erase(u->colliders, &c);
        // At once, so that no Bullet object keeps pointing at a collider that is going away.
        Rebuild(*u);
    }

    void DropPairs(std::uint32_t id) {
        std::erase_if(pairs, [id](const PairRecord& p) {
            return static_cast<std::uint32_t>(p.key >> 32) == id || static_cast<std::uint32_t>(p.key) == id;
        });
    }

    // --- stepping ------------------------------------------------------------------------
    // Trigger pairs never reach Bullet's narrowphase: whether two pieces overlap is all they need,
    // and the direct tests answer it for a fraction of the cost of contact manifolds. Each
    // overlapping pair of colliders is recorded once per step.
    static void FindTriggerOverlaps(PhysicsBody& a, PhysicsBody& b, std::vector<PointRecord>& out) {
        const std::vector<PlacedShape>& pa = a.Placed();
        const std::vector<PlacedShape>& pb = b.Placed();
        const std::size_t first = out.size();
        for (std::size_t i = 0; i < pa.size(); ++i)
            for (std::size_t j = 0; j < pb.size(); ++j) {
                Collider* ca = a.children[i];
                Collider* cb = b.children[j];
                const std::uint64_t key = PairKey(ca->id_, cb->id_);
                bool known = false;
                for (std::size_t k = first; k < out.size() && !known; ++k) known = out[k].pair.key == key;
                if (known || !pa[i].Overlaps(pb[j])) continue;
                PointRecord& r = out.emplace_back();
                r.pair = ca->id_ < cb->id_ ? PairRecord{key, ca, cb, true} : PairRecord{key, cb, ca, true};
            }
    }

    static bool TriggersStayTriggers(const PhysicsUnit& u) {
        if (u.keys.size() != u.colliders.size()) return false;
        for (std::size_t i = 0; i < u.colliders.size(); ++i)
            if (!u.colliders[i]->isTrigger || !u.keys[i].trigger) return false;
        return true;
    }

    // Brings Bullet up to date with the components: attachments, shapes and poses. A ray sees
    // solid colliders only, so for one the units of triggers are left to the next step.
    void Sync(bool forRay = false) {
        for (Collider* c : colliders)
            if (c->gameObject().parent() != c->parentSeen_) {
                Detach(*c);
                Attach(*c);
            }
        const btVector3 g = ToBt(gravity);
        for (auto& up : units) {
            PhysicsUnit& u = *up;
            if (forRay && !u.solid && !u.dirty && TriggersStayTriggers(u)) continue;
            const Transform& t = u.poseSource().transform();
            if (u.dirty || Changed(u, t.lossyScale())) Rebuild(u);
            const Vec3 position = t.position();
            const Quat rotation = t.rotation();
            const bool dynamic = u.dynamic();
            if (u.integrated || !u.posed || position != u.position || rotation != u.rotation) {
                u.posed = true;
                u.position = position;
                u.rotation = rotation;
                const btTransform pose(ToBt(rotation), ToBt(position));
                for (auto& b : u.bodies) {
                    b->object->setWorldTransform(pose);
                    b->moved = true;
                    b->placedStale = true;
                }
            }
            if (dynamic) u.bodies[0]->contactVelocity = u.rb->velocity;
            if (dynamic && !u.integrated) {
                btRigidBody& o = *u.bodies[0]->rigid;
                o.setLinearVelocity(ToBt(u.rb->velocity));
                o.setAngularVelocity(ToBt(u.rb->angularVelocity));
                o.setGravity(u.rb->useGravity ? g : btVector3(0, 0, 0));
            }
        }
    }

    void PullBack(float dt) {
        for (auto& up : units) {
            PhysicsUnit& u = *up;
            PhysicsBody& main = *u.bodies[0];
            if (main.rigid && main.kind == BodyKind::Kinematic) main.contactVelocity = FromBt(main.rigid->getLinearVelocity());
            for (std::size_t i = 1; i < u.bodies.size(); ++i) u.bodies[i]->contactVelocity = main.contactVelocity;
            if (!u.dynamic()) continue;
            if (u.integrated) {
                Integrate(u, dt);
                continue;
            }
            // Bullet moved it: its transform takes the new pose, and so do its other objects,
            // so that the next step need not push a pose Bullet already has.
            const btRigidBody& o = *main.rigid;
            const btTransform& pose = o.getWorldTransform();
            Transform& t = u.poseSource().transform();
            t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            u.position = t.position();
            u.rotation = t.rotation();
            for (auto& b : u.bodies) {
                if (b.get() != &main) b->object->setWorldTransform(pose);
                b->moved = true;
                b->placedStale = true;
            }
            u.rb->velocity = FromBt(o.getLinearVelocity());
            u.rb->angularVelocity = FromBt(o.getAngularVelocity());
        }
    }

    // What Bullet does to a free body, with its formulas: velocity first (gravity), then the
    // pose, turned by the exponential map with Bullet's limit on the turn of one step.
    void Integrate(PhysicsUnit& u, float dt) const {
        Rigidbody& rb = *u.rb;
        if (rb.useGravity) rb.velocity += gravity * dt;
        const Vec3 w = rb.angularVelocity;
        constexpr float kMaxTurn = 0.25f * math::kPi;
        float angle = glm::dot(w, w) > FLT_EPSILON ? glm::length(w) : 0.0f;
        if (angle * dt > kMaxTurn) angle = kMaxTurn / dt;
        const Vec3 axis = angle < 0.001f ? w * (0.5f * dt - dt * dt * dt * 0.020833333333f * angle * angle)
                                         : w * (std::sin(0.5f * angle * dt) / angle);
        Quat turned = Quat(std::cos(0.5f * angle * dt), axis.x, axis.y, axis.z) * u.rotation;
        const float len2 = glm::dot(turned, turned);
        if (len2 > 0) turned = turned * (1.0f / std::sqrt(len2));
        u.poseSource().transform().SetPositionAndRotation(u.position + rb.velocity * dt, turned);
    }

    // Adds the contacts of solid pairs (Bullet's manifolds; trigger pairs have none) to the
    // trigger overlaps the step recorded, and sorts them all by pair.
    void CollectContacts() {
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int count = m->getNumContacts();
            auto* b0 = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
            auto* b1 = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                Collider* c0 = b0->ChildCollider(pt.m_index0);
                Collider* c1 = b1->ChildCollider(pt.m_index1);
                if (!c0 || !c1 || c0 == c1 || pt.getDistance() >= kTouchSlop) continue;
                const std::uint64_t key = PairKey(c0->id_, c1->id_);
                const bool swap = c0->id_ > c1->id_;
                PointRecord& r = records.emplace_back();
                r.pair = {key, swap ? c1 : c0, swap ? c0 : c1, false};
                // Bullet's normal points from body 1 towards body 0.
                const Vec3 normal = FromBt(pt.m_normalWorldOnB);
                r.point.normal = swap ? -normal : normal;
                r.point.point = 0.5f * (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB()));
                r.point.separation = pt.getDistance();
                r.velocityA = swap ? b1->contactVelocity : b0->contactVelocity;
                r.velocityB = swap ? b0->contactVelocity : b1->contactVelocity;
            }
        }
        order.clear();
        for (std::size_t i = 0; i < records.size(); ++i) order.push_back({records[i].pair.key, static_cast<std::uint32_t>(i)});
        std::sort(order.begin(), order.end());
        points.clear();
        for (const PointOrder& o : order) points.push_back(records[o.index]);
    }

    void MakeEvent(EventType type, const PairRecord& p, std::size_t first = 0, std::size_t last = 0) {
        events.push_back({type, p.a, p.b, p.a->id_, p.b->id_, static_cast<std::uint32_t>(first),
                          static_cast<std::uint32_t>(last - first)});
    }

    // Compares this step's pairs with the last step's and lists what to tell.
    void Diff() {
        current.clear();
        events.clear();
        std::size_t prev = 0;
        std::size_t i = 0;
        auto gone = [&](const PairRecord& p) {
            if (p.trigger) MakeEvent(EventType::TriggerExit, p);
        };
        while (i < points.size() || prev < pairs.size()) {
            if (i < points.size() && (prev >= pairs.size() || points[i].pair.key <= pairs[prev].key)) {
                std::size_t end = i;
                while (end < points.size() && points[end].pair.key == points[i].pair.key) ++end;
                const PairRecord& p = points[i].pair;
                const bool seen = prev < pairs.size() && pairs[prev].key == p.key;
                if (seen && pairs[prev].trigger == p.trigger) {
                    if (p.trigger) MakeEvent(EventType::TriggerStay, p);
                } else {
                    if (seen) gone(pairs[prev]);
                    if (p.trigger)
                        MakeEvent(EventType::TriggerEnter, p);
                    else
                        MakeEvent(EventType::CollisionEnter, p, i, end);
                }
                if (seen) ++prev;
                current.push_back(p);
                i = end;
            } else {
                gone(pairs[prev]);
                ++prev;
            }
        }
        std::swap(pairs, current);
    }

    static bool StillIn(const Collider* c, std::uint32_t id) { return c->id_ == id; }

    // Tells one side: its own object and, for a collider on a child of a body, the body's object.
    void Tell(const ContactEvent& e, bool sideA) const {
        Collider* self = sideA ? e.a : e.b;
        Collider* other = sideA ? e.b : e.a;
        const std::uint32_t selfId = sideA ? e.idA : e.idB;
        const std::uint32_t otherId = sideA ? e.idB : e.idA;
        if (!StillIn(self, selfId) || !StillIn(other, otherId)) return;
        GameObject* targets[2] = {&self->gameObject(), nullptr};
        if (self->attached_ && &self->attached_->gameObject() != targets[0]) targets[1] = &self->attached_->gameObject();

        Collision collision;
        if (e.type == EventType::CollisionEnter) {
            const PointRecord* first = points.data() + e.firstPoint;
            collision.collider = other;
            collision.gameObject = &other->gameObject();
            collision.rigidbody = other->attached_;
            collision.relativeVelocity = sideA ? first->velocityA - first->velocityB : first->velocityB - first->velocityA;
            for (const PointRecord* r = first; r != first + e.pointCount; ++r) {
                collision.contacts.push_back(r->point);
                if (!sideA) collision.contacts.back().normal = -r->point.normal;
            }
        }
        for (GameObject* target : targets) {
            if (!target) continue;
            target->ForEachLiveComponent([&](Component& c) {
                // A handler before this one may have taken either collider out.
                if (!StillIn(other, otherId) || !StillIn(self, selfId)) return;
                switch (e.type) {
                    case EventType::TriggerEnter: c.OnTriggerEnter(*other); break;
                    case EventType::TriggerStay: c.OnTriggerStay(*other); break;
                    case EventType::TriggerExit: c.OnTriggerExit(*other); break;
                    case EventType::CollisionEnter: c.OnCollisionEnter(collision); break;
                }
            });
        }
    }

    void Dispatch() const {
        // Handlers cannot start a step, so the lists stay as they are while they run.
        for (const ContactEvent& e : events) {
            Tell(e, true);
            Tell(e, false);
        }
    }

    Vec3 gravity{0, -9.81f, 0};
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : impl_->colliders) {
        c->world_ = nullptr;
        c->unit_ = nullptr;
        c->attached_ = nullptr;
        c->id_ = 0;
    }
    for (Rigidbody* rb : impl_->bodies) {
        rb->world_ = nullptr;
        rb->unit_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Find(const Component& component) {
    if (PhysicsWorld* w = component.scene().GetSystem<PhysicsWorld>()) return w;
    static Static<bool> warned{false};
    if (!warned) {
        warned = true;
        Log::Warning("Physics component in a scene without a PhysicsWorld; it takes no part in physics");
    }
    return nullptr;
}

void PhysicsWorld::Register(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    c.id_ = impl_->nextId++;
    impl_->colliders.push_back(&c);
    impl_->Attach(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    impl_->Detach(c);
    impl_->DropPairs(c.id_);
    std::erase(impl_->colliders, &c);
    c.world_ = nullptr;
    c.id_ = 0;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.world_) return;
    rb.world_ = this;
    PhysicsUnit* u = impl_->NewUnit();
    u->rb = &rb;
    rb.unit_ = u;
    impl_->bodies.push_back(&rb);
    // Colliders below it that were enabled before it now move with it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->world_ == this) {
            impl_->Detach(*c);
            impl_->Attach(*c);
        }
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.world_ != this) return;
    std::vector<Collider*> moved;
    for (Collider* c : impl_->colliders)
        if (c->attached_ == &rb) moved.push_back(c);
    PhysicsUnit* u = rb.unit_;
    u->colliders.clear();  // taken apart with the unit below; nothing to rebuild
    for (Collider* c : moved) {
        if (c->unit_ == u) c->unit_ = nullptr;
        impl_->Detach(*c);
    }
    impl_->DestroyUnit(u);
    rb.unit_ = nullptr;
    rb.world_ = nullptr;
    std::erase(impl_->bodies, &rb);
    for (Collider* c : moved) impl_->Attach(*c);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    a = ClampLayer(a);
    b = ClampLayer(b);
    LayerRows& rows = impl_->layerRows;
    const LayerRows before = rows;
    if (collide) {
        rows[static_cast<std::size_t>(a)] |= 1u << b;
        rows[static_cast<std::size_t>(b)] |= 1u << a;
    } else {
        rows[static_cast<std::size_t>(a)] &= ~(1u << b);
        rows[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
    // Pairs are filtered when Bullet first sees them: every object is added afresh.
    if (rows != before)
        for (auto& u : impl_->units) u->dirty = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return impl_->layerRows[static_cast<std::size_t>(ClampLayer(a))] >> ClampLayer(b) & 1u;
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    Impl& m = *impl_;
    m.gravity = gravity;
    m.Sync();
    m.records.clear();
    // One step of exactly dt: the scene already runs a fixed step.
    m.world.stepSimulation(dt, 0, dt);
    m.PullBack(dt);
    m.CollectContacts();
    m.Diff();
    m.Dispatch();
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
    Impl& m = *impl_;
    m.gravity = gravity;
    m.Sync(true);
    m.world.updateAabbs();

    // The broadphase hands a ray every object (see MakeBroadphase); the boxes cull them here.
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int child = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            btScalar lambda = m_closestHitFraction;
            btVector3 normal;
            return btRayAabb(m_rayFromWorld, m_rayToWorld, proxy->m_aabbMin, proxy->m_aabbMax, lambda, normal);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    const Vec3 dir = direction / len;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    Closest cb(from, to);
    cb.m_collisionFilterGroup = kSolidGroup;
    cb.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kTriggerGroup;
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    m.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        const auto* body = static_cast<const PhysicsBody*>(cb.m_collisionObject->getUserPointer());
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = body->ChildCollider(cb.child);
        hit->rigidbody = hit->collider ? hit->collider->attachedRigidbody() : nullptr;
    }
    return true;
}

std::size_t PhysicsWorld::BodyCount() const {
    return static_cast<std::size_t>(impl_->world.getNumCollisionObjects());
}

}  // namespace engine
