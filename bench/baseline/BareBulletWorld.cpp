// The floor of the game's physics at the heaviest CarVsCops moment: Bullet alone, nothing of
// ours around it, holding the bodies of ChaseMix.h as the game's physics holds them and at
// Bullet's own cheapest for what the game asks of them.
//   Every collider of the mix is a trigger, so every one is a btGhostObject: Bullet's own
//   overlap object, which keeps the list of what overlaps it from the broadphase's pairs and
//   is neither integrated nor solved. The player car's two boxes (two layers) are two objects,
//   a chaser's box one, a coin's sphere one (static), the helicopter an object without pieces.
//   The same broadphase (32-bit sweep and prune, the same bounds, grid slack and capacity), the
//   same bounds update (objects not moved left alone), the same collision groups and masks
//   (triggers in the sensor group, meeting all) and the same pair filter (the layer matrix, no
//   static pairs, no pairs without pieces, no pairs within a body).
//   Chasers are moved by code, turned by their steering rate and driven forward, as the game
//   moves a body that feels no contact.
// Each step moves the bodies, updates the bounds of those that moved and reads every ghost's
// overlaps; with --exact, Bullet's narrowphase also tests each of those pairs, which is what
// the game's answer (shapes that overlap, not only their bounds) costs Bullet.
// Timed as the game runs it: frames of 1/60 s, each taking as many 0.02 s steps as its time
// needs (five steps in six frames). Prints one JSON line with the mean cost of a frame and of a
// step.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ChaseMix.h"

namespace {

using namespace chase_mix;

// What the pair filter and the bounds update need of an object; the game's physics keeps the
// same facts per object.
struct ObjectInfo {
    bool isStatic = false;
    bool hasPieces = true;
    int layer = 0;
    int owner = 0;      // objects of the same body never pair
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

const ObjectInfo& InfoOf(const btBroadphaseProxy* p) {
    return *static_cast<const ObjectInfo*>(static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

struct PairFilter : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectInfo& a = InfoOf(p0);
        const ObjectInfo& b = InfoOf(p1);
        if (!a.hasPieces || !b.hasPieces || (a.isStatic && b.isStatic)) return false;
        if (!(layers->rows[a.layer] >> b.layer & 1u)) return false;
        return a.owner != b.owner;
    }
};

// The same bounds, grid slack and handle count as the game's sweep and prune.
constexpr float kWorldHalfSize = 1048576.0f;
// The sweeps offset a coordinate by the world's lower corner. In single precision, values just
// above 1048576 lie 0.125 apart, a rounding error of up to 0.0625, which this slack exceeds.
constexpr float kGridSlack = 0.07f;
// The sweeps and the simple broadphase do not grow past this many handles, so the player, chasers,
// helicopters and coins together must fit in it.
constexpr unsigned kCapacity = 256;

// Room for 256 contact manifolds and 256 collision algorithms is set aside up front; beyond that
// Bullet takes them from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct Object {
    ObjectInfo info;
    std::unique_ptr<btCollisionShape> piece;
    std::unique_ptr<btCompoundShape> compound;  // every piece sits off its body's origin
    std::unique_ptr<btGhostObject> ghost;
};

struct Chaser {
    Object* object = nullptr;
    float x = 0, z = 0, yaw = 0;
};

class FloorWorld {
public:
    FloorWorld(const Counts& counts, bool exact) : counts_(counts), exact_(exact) {
        const btVector3 half(kWorldHalfSize, kWorldHalfSize, kWorldHalfSize);
        broadphase_ = std::make_unique<bt32BitAxisSweep3>(-half, half, kCapacity, nullptr, true);
        broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
        filter_.layers = &layers_;
        world_ = std::make_unique<btCollisionWorld>(&dispatcher_, broadphase_.get(), &configuration_);
        world_->getPairCache()->setOverlapFilterCallback(&filter_);
        Build();
    }
    ~FloorWorld() {
        for (auto& o : objects_) world_->removeCollisionObject(o->ghost.get());
    }

    void Step() {
        t_ += kStep;
        AdvancePlayer(player_, t_);
        for (Object* o : playerObjects_) Place(*o, player_.x, 0, player_.z, player_.yaw);
        for (int i = 0; i < static_cast<int>(chasers_.size()); ++i) MoveChaser(i);
        if (helicopter_) {
            const float fx = std::sin(heliYaw_), fz = std::cos(heliYaw_);
            const float hx = player_.x, hz = player_.z - 3.0f;
            heliYaw_ += SteerRate(hx, hz, fx, fz, player_.x, player_.z + 5, 1.5f) * kStep;
            Place(*helicopter_, hx, kHelicopterHeight, hz, heliYaw_);
        }
        for (std::size_t i = 0; i < coins_.size(); ++i)
            if (CoinLeftBehind(coinPoses_[i], player_)) {
                coinPoses_[i] = CoinAhead(coinPoses_[i], player_, counts_.coins);
                Place(*coins_[i], coinPoses_[i].x, 0, coinPoses_[i].z, 0);
            }
        UpdateBounds();
        world_->computeOverlappingPairs();
        if (exact_) dispatcher_.dispatchAllCollisionPairs(world_->getPairCache(), world_->getDispatchInfo(), &dispatcher_);
        overlaps_ += CountOverlaps();
    }

    long Overlaps() const { return overlaps_; }
    int Objects() const { return world_->getNumCollisionObjects(); }

private:
    void Build() {
        int owner = 0;
        ++owner;
        for (const PlayerBox& b : kPlayerBoxes)
            playerObjects_.push_back(&Add(Box(b.size), kPlayerBoxCentreY, b.layer, owner, btCollisionObject::CF_KINEMATIC_OBJECT));
        for (Object* o : playerObjects_) Place(*o, player_.x, 0, player_.z, player_.yaw);
        for (int i = 0; i < counts_.Chasers(); ++i) {
            const ChaserKind k = KindOf(ChaserAt(counts_, i));
            const Planar start = ChaserStart(i);
            Chaser c{&Add(Box(k.box), 0.5f * k.box.y, k.layer, ++owner, btCollisionObject::CF_KINEMATIC_OBJECT), start.x,
                     start.z, start.yaw};
            Place(*c.object, c.x, 0, c.z, c.yaw);
            chasers_.push_back(c);
        }
        for (int i = 0; i < counts_.helicopters; ++i) {
            helicopter_ = &Add(nullptr, 0, 0, ++owner, btCollisionObject::CF_KINEMATIC_OBJECT);
            Place(*helicopter_, 0, kHelicopterHeight, -3, 0);
        }
        for (int i = 0; i < counts_.coins; ++i) {
            coins_.push_back(&Add(std::make_unique<btSphereShape>(kCoinRadius), kCoinRadius, kCoinLayer, ++owner,
                                  btCollisionObject::CF_STATIC_OBJECT));
            coinPoses_.push_back(CoinStart(i));
            Place(*coins_.back(), coinPoses_.back().x, 0, coinPoses_.back().z, 0);
        }
    }

    static std::unique_ptr<btCollisionShape> Box(const Size& s) {
        return std::make_unique<btBoxShape>(btVector3(s.x * 0.5f, s.y * 0.5f, s.z * 0.5f));
    }

    // A ghost with one piece `centreY` above its origin (none for the helicopter), in the
    // sensor group meeting all, as the game adds a trigger.
    Object& Add(std::unique_ptr<btCollisionShape> piece, float centreY, int layer, int owner, int kindFlag) {
        objects_.push_back(std::make_unique<Object>());
        Object& o = *objects_.back();
        o.info = {kindFlag == btCollisionObject::CF_STATIC_OBJECT, piece != nullptr, layer, owner, true};
        o.compound = std::make_unique<btCompoundShape>(false, 1);
        if (piece) o.compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, centreY, 0)), piece.get());
        o.piece = std::move(piece);
        o.ghost = std::make_unique<btGhostObject>();
        o.ghost->setCollisionShape(o.compound.get());
        o.ghost->setCollisionFlags(kindFlag | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o.ghost->forceActivationState(DISABLE_DEACTIVATION);
        o.ghost->setUserPointer(&o.info);
        world_->addCollisionObject(o.ghost.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
        return o;
    }

    static void Place(Object& o, float x, float y, float z, float yaw) {
        o.ghost->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), yaw), btVector3(x, y, z)));
        o.info.moved = true;
    }

    void MoveChaser(int i) {
        Chaser& c = chasers_[static_cast<std::size_t>(i)];
        const ChaserKind k = KindOf(ChaserAt(counts_, i));
        float fx = std::sin(c.yaw), fz = std::cos(c.yaw);
        float tx = 0, tz = 0;
        AimOf(i, player_, t_, tx, tz);
        c.yaw += SteerRate(c.x, c.z, fx, fz, tx, tz, k.gain) * kStep;
        fx = std::sin(c.yaw), fz = std::cos(c.yaw);
        c.x += fx * k.speed * kStep;
        c.z += fz * k.speed * kStep;
        Place(*c.object, c.x, 0, c.z, c.yaw);
    }

    // As the game's: bounds grown for the sweep and prune grid, objects not posed since the last
    // update left alone.
    void UpdateBounds() {
        const btScalar grow = gContactBreakingThreshold + kGridSlack;
        const btVector3 pad(grow, grow, grow);
        for (auto& o : objects_) {
            if (!o->info.moved) continue;
            o->info.moved = false;
            btVector3 lo, hi;
            o->ghost->getCollisionShape()->getAabb(o->ghost->getWorldTransform(), lo, hi);
            broadphase_->setAabb(o->ghost->getBroadphaseHandle(), lo - pad, hi + pad, &dispatcher_);
        }
    }

    // Overlapping pairs after the step, each counted once: the ghosts' lists of bounds that
    // overlap, or with --exact the pairs whose shapes Bullet found overlapping.
    long CountOverlaps() {
        long n = 0;
        if (!exact_) {
            for (auto& o : objects_) n += o->ghost->getNumOverlappingObjects();
            return n / 2;
        }
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j)
                if (m->getContactPoint(j).getDistance() < 0) {
                    ++n;
                    break;
                }
        }
        return n;
    }

    Counts counts_;
    bool exact_ = false;
    LayerMatrix layers_;
    PairFilter filter_;
    btGhostPairCallback ghostPairs_;
    btDefaultCollisionConfiguration configuration_{PoolSizes()};
    btCollisionDispatcher dispatcher_{&configuration_};
    std::unique_ptr<bt32BitAxisSweep3> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> playerObjects_;
    Object* helicopter_ = nullptr;
    float heliYaw_ = 0;
    std::vector<Chaser> chasers_;
    std::vector<Object*> coins_;
    std::vector<Planar> coinPoses_;
    Planar player_;
    float t_ = 0;
    long overlaps_ = 0;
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
                 "usage: bare-bullet-world [--frames N] [--warmup N] [--exact 0|1]\n"
                 "                         [--small N] [--big N] [--missiles N] [--helicopters N] [--coins N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 6000, warmup = 240, exact = 0;
    Counts counts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        int* target = arg == "--frames" ? &frames
                    : arg == "--warmup" ? &warmup
                    : arg == "--exact" ? &exact
                    : arg == "--small" ? &counts.smallCops
                    : arg == "--big" ? &counts.bigCops
                    : arg == "--missiles" ? &counts.missiles
                    : arg == "--helicopters" ? &counts.helicopters
                    : arg == "--coins" ? &counts.coins
                    : nullptr;
        if (!target || !ReadInt(value, *target)) return Usage();
    }
    if (frames < 1 || exact > 1) return Usage();

    FloorWorld world(counts, exact == 1);
    // The game's frame loop: a frame's time into an accumulator, as many fixed steps as it holds.
    constexpr float kFrame = 1.0f / 60;
    float accumulator = 0;
    long steps = 0;
    auto frame = [&] {
        accumulator += kFrame;
        while (accumulator + 1e-7f >= kStep) {
            accumulator -= kStep;
            world.Step();
            ++steps;
        }
    };
    for (int i = 0; i < warmup; ++i) frame();
    const long overlapsBefore = world.Overlaps(), stepsBefore = steps;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    const long timedSteps = steps - stepsBefore;
    std::printf("{\"program\":\"bare-bullet-world\",\"exact\":%s,\"frames\":%d,\"steps\":%ld,\"objects\":%d,"
                "\"usPerFrame\":%.3f,\"usPerStep\":%.3f,\"overlapsPerStep\":%.2f}\n",
                exact ? "true" : "false", frames, timedSteps, world.Objects(), spent.count() / frames,
                spent.count() / static_cast<double>(timedSteps),
                static_cast<double>(world.Overlaps() - overlapsBefore) / static_cast<double>(timedSteps));
    return 0;
}
