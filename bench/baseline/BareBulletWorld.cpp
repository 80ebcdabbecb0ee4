// What Bullet alone costs for the heaviest CarVsCops moment: a Bullet world with nothing of ours
// around it, holding the bodies of ChaseMix.h set up as PhysicsWorld sets up its Bullet world
// (the same broadphase, bounds and bounds update, trigger flags, collision groups and pair filter
// by layer matrix), moved each step the way the game moves them, its overlaps read after each
// step. Prints one JSON line with the mean cost of a step (moves, step and read).
// The bodies are what a plain Bullet program makes of the mix: police cars and missiles dynamic
// rigid bodies, every trigger pair through Bullet's narrowphase. PhysicsWorld does less with
// them (it tests trigger overlaps itself and moves bodies that feel no contact itself), which is
// why it can step the same mix in less time than this.
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ChaseMix.h"

namespace {

using namespace chase_mix;

// Finish turns the kind into Bullet's terms: Dynamic gets mass 1, the other two mass 0, and
// Kinematic the kinematic flag as well.
enum class Kind { Static, Kinematic, Dynamic };

// What the pair filter and the bounds update need of a Bullet object; PhysicsWorld keeps the
// same facts per body.
struct BodyInfo {
    Kind kind = Kind::Static;
    // False only keeps the pair filter from pairing the body; Bullet still holds a shape for it,
    // an empty compound.
    bool hasShape = true;
    int layer = 0;
    int owner = 0;      // objects of the same owner never pair
    bool moved = true;  // posed since its bounds were last updated
};

// Bit b of rows[a] says whether layers a and b may pair. Everything starts allowed, and only pairs
// of kLayers that LayersMeet refuses are cleared: refusing 3 with 5 clears bit 5 of row 3. Layer
// numbers must lie in 0 to 31, one bit each.
struct LayerMatrix {
    unsigned rows[32];
    LayerMatrix() {
        for (unsigned& r : rows) r = ~0u;
        for (int a : kLayers)
            for (int b : kLayers)
                if (!LayersMeet(a, b)) rows[a] &= ~(1u << b);
    }
};

// A callback replaces Bullet's own test of group and mask bits, so this alone decides which bodies
// with touching bounds become pairs. Both objects must carry a BodyInfo as user pointer, and
// layers must be set before the first body is added.
struct PairFilter : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const BodyInfo*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const BodyInfo*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a->hasShape || !b->hasShape || (a->kind == Kind::Static && b->kind == Kind::Static)) return false;
        if (!(layers->rows[a->layer] >> b->layer & 1u)) return false;
        // Build numbers each body with its own owner, so here this holds for two different bodies.
        return a->owner != b->owner;
    }
};

// PhysicsWorld's broadphase is the 32-bit sweep and prune; the others are here to compare.
enum class Broadphase { SweepAndPrune32, SweepAndPrune16, Dbvt, Simple };

// The same bounds, grid slack and handle count as PhysicsWorld's sweep and prune.
constexpr float kWorldHalfSize = 1048576.0f;
// The sweeps offset a coordinate by the world's lower corner. In single precision, values just
// above 1048576 lie 0.125 apart, a rounding error of up to 0.0625, which this slack exceeds.
constexpr float kGridSlack = 0.07f;
// The sweeps and the simple broadphase do not grow past this many handles, so the player, chasers,
// helicopters and coins together must fit in it.
constexpr unsigned kCapacity = 256;

std::unique_ptr<btBroadphaseInterface> MakeBroadphase(Broadphase kind) {
    const btVector3 half(kWorldHalfSize, kWorldHalfSize, kWorldHalfSize);
    switch (kind) {
        // Passing no pair cache makes the broadphase create its own. The final true leaves out the
        // extra tree Bullet keeps for ray casts, which would have to follow every bounds update.
        case Broadphase::SweepAndPrune32: return std::make_unique<bt32BitAxisSweep3>(-half, half, kCapacity, nullptr, true);
        // Sixteen bits across 2 x 1048576 units give cells about 32 units wide, so far more bodies
        // share a cell and become candidate pairs than with 32 bits.
        case Broadphase::SweepAndPrune16:
            return std::make_unique<btAxisSweep3>(-half, half, static_cast<unsigned short>(kCapacity), nullptr, true);
        case Broadphase::Dbvt: return std::make_unique<btDbvtBroadphase>();
        case Broadphase::Simple: return std::make_unique<btSimpleBroadphase>(static_cast<int>(kCapacity));
    }
    return nullptr;
}

// As PhysicsWorld's: bounds grown for the sweep and prune grid, static and kinematic objects
// not posed since the last update left alone, no widening for continuous collision.
class StepWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Bullet calls this in each step before it looks for pairs. With its default contact threshold
    // of 0.02 the bounds grow by 0.02 + 0.07 = 0.09 on every side. A dynamic body is measured each
    // time, whatever its moved flag says.
    void updateAabbs() override {
        const btScalar grow = gContactBreakingThreshold + kGridSlack;
        const btVector3 pad(grow, grow, grow);
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* o = m_collisionObjects[i];
            auto* info = static_cast<BodyInfo*>(o->getUserPointer());
            if (info->kind != Kind::Dynamic && !info->moved) continue;
            info->moved = false;
            btVector3 lo, hi;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
            m_broadphasePairCache->setAabb(o->getBroadphaseHandle(), lo - pad, hi + pad, m_dispatcher1);
        }
    }
};

const char* NameOf(Broadphase kind) {
    switch (kind) {
        case Broadphase::SweepAndPrune32: return "sap32";
        case Broadphase::SweepAndPrune16: return "sap16";
        case Broadphase::Dbvt: return "dbvt";
        case Broadphase::Simple: return "simple";
    }
    return "?";
}

// Room for 256 contact manifolds and 256 collision algorithms is set aside up front; beyond that
// Bullet takes them from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// Bullet keeps plain pointers to the shapes and to info, so a Body must stay at one address while
// it is in the world. Members are destroyed in reverse order: the rigid body goes before its
// compound, and the compound before its pieces.
struct Body {
    BodyInfo info;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Parallel to shapes: poses[i] places shapes[i] within the body.
    std::vector<btTransform> poses;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> object;
};

class BareWorld {
public:
    BareWorld(Broadphase kind, const Counts& counts) : counts_(counts), broadphase_(MakeBroadphase(kind)) {
        // The filter must be complete and installed before Build, because adding a body can
        // already form pairs.
        filter_.layers = &layers_;
        world_ = std::make_unique<StepWorld>(&dispatcher_, broadphase_.get(), &solver_, &configuration_);
        world_->getPairCache()->setOverlapFilterCallback(&filter_);
        world_->setGravity(btVector3(0, -9.81f, 0));
        Build();
    }
    // The world refers to the bodies without owning them, and bodies_ is destroyed before world_,
    // so they are taken out first.
    ~BareWorld() {
        for (auto& b : bodies_) world_->removeRigidBody(b->object.get());
    }

    // The player moves first, so chasers, helicopter and coins all react to its new position.
    // Poses must be set before the simulation, which finds the overlaps that are counted last.
    void Step() {
        t_ += kStep;
        AdvancePlayer(player_, t_);
        Place(*playerBody_, player_, 0);
        for (int i = 0; i < static_cast<int>(chasers_.size()); ++i) MoveChaser(i);
        if (helicopter_) {
            btTransform pose = helicopter_->object->getWorldTransform();
            // The heading is kept from Bullet while the position is overwritten. Steering is
            // worked out from the new position, 3 behind the player, towards a point 5 ahead of
            // it, so the target is always 8 units further along z.
            const btVector3 f = pose.getBasis().getColumn(2);
            pose.setOrigin(btVector3(player_.x, kHelicopterHeight, player_.z - 3.0f));
            helicopter_->object->setWorldTransform(pose);
            helicopter_->info.moved = true;
            helicopter_->object->setAngularVelocity(
                btVector3(0, SteerRate(pose.getOrigin().x(), pose.getOrigin().z(), f.x(), f.z(), player_.x, player_.z + 5, 1.5f), 0));
        }
        for (std::size_t i = 0; i < coins_.size(); ++i)
            if (CoinLeftBehind(coinPoses_[i], player_)) {
                coinPoses_[i] = CoinAhead(coinPoses_[i], player_, counts_.coins);
                Place(*coins_[i], coinPoses_[i], 0);
            }
        // Zero substeps makes Bullet take one step of exactly kStep, with no time carried over. It
        // finds collisions before it integrates velocities, so the overlaps belong to the poses
        // set above and the turns show in the next step.
        world_->stepSimulation(kStep, 0, kStep);
        overlaps_ += CountOverlaps();
    }

    // A running total since construction, warm-up included; callers take the difference of two
    // readings.
    long Overlaps() const { return overlaps_; }

private:
    // Each body enters the world at the origin when Finish adds it. Place comes after, as the
    // rigid body does not exist earlier, and its moved flag brings the bounds along in the next
    // step.
    void Build() {
        int owner = 0;
        {
            auto& b = NewBody(true, kPlayerLayer, ++owner);
            for (const Size& s : kPlayerBoxes) AddBox(b, s, kPlayerBoxCentreY);
            playerBody_ = &Finish(b, Kind::Kinematic);
            Place(*playerBody_, player_, 0);
        }
        for (int i = 0; i < counts_.Chasers(); ++i) {
            const ChaserKind k = KindOf(ChaserAt(counts_, i));
            auto& b = NewBody(true, k.layer, ++owner);
            AddBox(b, k.box, 0);
            chasers_.push_back(&Finish(b, Kind::Dynamic));
            Place(*chasers_.back(), ChaserStart(i), 0);
        }
        for (int i = 0; i < counts_.helicopters; ++i) {
            auto& b = NewBody(true, 0, ++owner);
            b.info.hasShape = false;
            helicopter_ = &Finish(b, Kind::Dynamic);
            Place(*helicopter_, Planar{0, -3, 0}, kHelicopterHeight);
        }
        for (int i = 0; i < counts_.coins; ++i) {
            auto& b = NewBody(true, kCoinLayer, ++owner);
            b.shapes.push_back(std::make_unique<btSphereShape>(kCoinRadius));
            b.poses.push_back(btTransform::getIdentity());
            // Both kinds have mass 0, but the pair filter drops static against static, so
            // kinematic coins can also pair with each other where the layer matrix allows it.
            coins_.push_back(&Finish(b, counts_.coinBodies ? Kind::Kinematic : Kind::Static));
            coinPoses_.push_back(CoinStart(i));
            Place(*coins_.back(), coinPoses_.back(), 0);
        }
    }

    // trigger is remembered in trigger_ for the next Finish, so one body must be finished before
    // another is begun.
    Body& NewBody(bool trigger, int layer, int owner) {
        bodies_.push_back(std::make_unique<Body>());
        Body& b = *bodies_.back();
        b.info.layer = layer;
        b.info.owner = owner;
        trigger_ = trigger;
        return b;
    }

    void AddBox(Body& b, const Size& s, float centreY) {
        // Bullet's box takes half extents: a size of 2 becomes 1.
        b.shapes.push_back(std::make_unique<btBoxShape>(btVector3(s.x * 0.5f, s.y * 0.5f, s.z * 0.5f)));
        b.poses.emplace_back(btQuaternion::getIdentity(), btVector3(0, centreY, 0));
    }

    Body& Finish(Body& b, Kind kind) {
        b.info.kind = kind;
        // As PhysicsWorld does: a single piece at the origin is used directly, anything else
        // goes in a compound.
        btCollisionShape* shape = nullptr;
        if (b.shapes.size() == 1 && b.poses[0] == btTransform::getIdentity()) {
            shape = b.shapes[0].get();
        } else {
            // Only compounds of more than 8 pieces get a bounding tree; with fewer, Bullet goes
            // through the pieces one by one.
            b.compound = std::make_unique<btCompoundShape>(b.shapes.size() > 8, static_cast<int>(b.shapes.size()));
            for (std::size_t i = 0; i < b.shapes.size(); ++i) b.compound->addChildShape(b.poses[i], b.shapes[i].get());
            shape = b.compound.get();
        }
        const float mass = kind == Kind::Dynamic ? 1.0f : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) {
            if (b.info.hasShape) shape->calculateLocalInertia(mass, inertia);
            // Bullet turns an inertia of zero into an inverse of zero. The shapeless helicopter,
            // still at 0 on each axis, gets 1 x 0.1 = 0.1 instead.
            for (int i = 0; i < 3; ++i)
                if (!(inertia[i] > 0)) inertia[i] = mass * 0.1f;
        }
        // With no motion state, the poses given through setWorldTransform are the only source of
        // position.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.object = std::make_unique<btRigidBody>(info);
        btRigidBody& o = *b.object;
        // The constructor has already marked a body of mass 0 as static, so flags are added to
        // what is there, not assigned afresh.
        int flags = o.getCollisionFlags();
        if (kind == Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Contact points are still produced, which CountOverlaps relies on, but the solver does
        // not push the bodies apart.
        if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setFlags(0);
        // Bullet skips a pair in which neither body is active, and would put bodies without
        // velocity to sleep although they are being moved by hand.
        o.forceActivationState(DISABLE_DEACTIVATION);
        // Must precede addRigidBody, since the pair filter reads it.
        o.setUserPointer(&b.info);
        const int group = trigger_ ? btBroadphaseProxy::SensorTrigger : btBroadphaseProxy::DefaultFilter;
        world_->addRigidBody(&o, group, btBroadphaseProxy::AllFilter);
        // Must follow addRigidBody, which gives the body the world's gravity.
        if (kind == Kind::Dynamic) o.setGravity(btVector3(0, 0, 0));
        return b;
    }

    static void Place(Body& b, const Planar& p, float y) {
        btTransform pose(btQuaternion(btVector3(0, 1, 0), p.yaw), btVector3(p.x, y, p.z));
        b.object->setWorldTransform(pose);
        b.info.moved = true;
    }

    // Position is moved by hand along the current heading and linear velocity stays zero, so
    // Bullet does not move the chaser a second time; it only applies the turn. Unlike the
    // helicopter's, the steering is worked out from the position before the move.
    void MoveChaser(int i) {
        btRigidBody& o = *chasers_[static_cast<std::size_t>(i)]->object;
        const ChaserKind k = KindOf(ChaserAt(counts_, i));
        btTransform pose = o.getWorldTransform();
        const btVector3 f = pose.getBasis().getColumn(2);
        float tx = 0, tz = 0;
        AimOf(i, player_, t_, tx, tz);
        o.setAngularVelocity(btVector3(0, SteerRate(pose.getOrigin().x(), pose.getOrigin().z(), f.x(), f.z(), tx, tz, k.gain), 0));
        pose.setOrigin(pose.getOrigin() + btVector3(f.x(), 0, f.z()) * (k.speed * kStep));
        o.setWorldTransform(pose);
        chasers_[static_cast<std::size_t>(i)]->info.moved = true;
    }

    // Overlapping collider pairs after the step (a compound's pieces are colliders of their
    // own), counted as the engine counts trigger overlaps.
    long CountOverlaps() {
        // A manifold can hold several points for one pair of pieces, and points not yet touching.
        // Points with piece indices and distances (0, -0.1), (0, -0.2), (1, -0.05), (1, 0.01)
        // count as 2: the second repeats piece 0 and the last has no penetration.
        long n = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                bool seen = false;
                for (int k = 0; k < j && !seen; ++k) {
                    const btManifoldPoint& q = m->getContactPoint(k);
                    // The earlier point must itself penetrate, or a separated point would hide a
                    // real overlap of the same pieces.
                    seen = q.getDistance() < 0 && q.m_index0 == p.m_index0 && q.m_index1 == p.m_index1;
                }
                if (p.getDistance() < 0 && !seen) ++n;
            }
        }
        return n;
    }

    // Declaration order matters: configuration, dispatcher, broadphase and solver are built before
    // the world that uses them and destroyed after it.
    Counts counts_;
    LayerMatrix layers_;
    PairFilter filter_;
    btDefaultCollisionConfiguration configuration_{PoolSizes()};
    btCollisionDispatcher dispatcher_{&configuration_};
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<StepWorld> world_;
    std::vector<std::unique_ptr<Body>> bodies_;
    Body* playerBody_ = nullptr;
    Body* helicopter_ = nullptr;
    std::vector<Body*> chasers_, coins_;
    std::vector<Planar> coinPoses_;
    Planar player_;
    float t_ = 0;
    long overlaps_ = 0;
    bool trigger_ = false;
};

// Takes a whole decimal number from 0 to 100000000. Empty text, "12x" and "-1" are refused, as is
// a number too large for long, which strtol clamps above the limit. On failure out keeps its
// value.
bool ReadInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 100000000) return false;
    out = static_cast<int>(v);
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bare-bullet-world [--steps N] [--warmup N] [--broadphase sap32|sap16|dbvt|simple]\n"
                 "                         [--small N] [--big N] [--missiles N] [--helicopters N] [--coins N]\n"
                 "                         [--coin-bodies 0|1]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 5000, warmup = 200, coinBodies = 0;
    Counts counts;
    Broadphase broadphase = Broadphase::SweepAndPrune32;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option needs a value, so a name left alone at the end shows the usage.
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        int* target = arg == "--steps" ? &steps
                    : arg == "--warmup" ? &warmup
                    : arg == "--small" ? &counts.smallCops
                    : arg == "--big" ? &counts.bigCops
                    : arg == "--missiles" ? &counts.missiles
                    : arg == "--helicopters" ? &counts.helicopters
                    : arg == "--coins" ? &counts.coins
                    : arg == "--coin-bodies" ? &coinBodies
                    : nullptr;
        if (arg == "--broadphase") {
            const std::string v = value;
            if (v == "sap32") broadphase = Broadphase::SweepAndPrune32;
            else if (v == "sap16") broadphase = Broadphase::SweepAndPrune16;
            else if (v == "dbvt") broadphase = Broadphase::Dbvt;
            else if (v == "simple") broadphase = Broadphase::Simple;
            else return Usage();
        } else if (!target || !ReadInt(value, *target)) {
            return Usage();
        }
    }
    // steps divides both printed means, so it must be at least 1.
    if (steps < 1 || coinBodies > 1) return Usage();
    counts.coinBodies = coinBodies == 1;

    BareWorld world(broadphase, counts);
    for (int i = 0; i < warmup; ++i) world.Step();
    // Read after the warm-up so that its overlaps stay out of the mean.
    const long overlapsBefore = world.Overlaps();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) world.Step();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    // The leading 1 in the body count is the player. 250000 microseconds over 5000 steps would
    // print as 50.000.
    std::printf("{\"program\":\"bare-bullet-world\",\"broadphase\":\"%s\",\"steps\":%d,\"bodies\":%d,"
                "\"usPerStep\":%.3f,\"overlapsPerStep\":%.2f}\n",
                NameOf(broadphase), steps, 1 + counts.Chasers() + counts.helicopters + counts.coins,
                spent.count() / steps, static_cast<double>(world.Overlaps() - overlapsBefore) / steps);
    return 0;
}
