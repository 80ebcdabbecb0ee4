#pragma once
// The heaviest moment of a CarVsCops run as the physics sees it, and how its bodies move: the
// bare Bullet program and the engine's physics benchmark both build and drive exactly this, so
// that their step costs can be set side by side. Plain numbers only (no engine, no Bullet).
#include <cmath>

namespace chase_mix {

// The collision layers the game gives its colliders, and the pairs of them that meet. Layer 0
// stays the default of everything else in the scene.
constexpr int kPlayerLayer = 8;       // the player car's body
constexpr int kPlayerChaseLayer = 9;  // its wider box, for police cars and missiles only
constexpr int kEnemyLayer = 10;       // police cars
constexpr int kMissileLayer = 11;
constexpr int kCoinLayer = 12;
constexpr int kWorldLayer = 13;  // ring walls and obstacles (LoopDrive)
constexpr int kLayers[] = {kPlayerLayer, kPlayerChaseLayer, kEnemyLayer, kMissileLayer, kCoinLayer, kWorldLayer};

// Among the layers above only these pairs meet; every other pair of them never does.
inline bool LayersMeet(int a, int b) {
    auto is = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return is(kPlayerLayer, kEnemyLayer) || is(kPlayerLayer, kMissileLayer) || is(kPlayerLayer, kCoinLayer) ||
           is(kPlayerLayer, kWorldLayer) || is(kPlayerChaseLayer, kEnemyLayer) || is(kPlayerChaseLayer, kMissileLayer) ||
           is(kEnemyLayer, kEnemyLayer);
}

struct Counts {
    int smallCops = 6;
    int bigCops = 3;
    int missiles = 3;
    int helicopters = 1;
    int coins = 8;
    bool coinBodies = false;  // coins as kinematic bodies rather than bare static colliders
    int Chasers() const { return smallCops + bigCops + missiles; }
};

struct Size {
    float x, y, z;
};

// The player car: a kinematic body with two trigger boxes around the same lifted centre, the
// body's box on the player layer and a wider one on the chase layer.
struct PlayerBox {
    Size size;
    int layer;
};
constexpr PlayerBox kPlayerBoxes[] = {{{0.6f, 0.4f, 1.2f}, kPlayerLayer}, {{0.8f, 0.4f, 1.4f}, kPlayerChaseLayer}};
constexpr float kPlayerBoxCentreY = 0.25f;
constexpr float kPlayerSpeed = 10.0f;

// Chasers: dynamic bodies without gravity, one trigger box each standing on the ground (its centre
// half its height up), steered by angular velocity and moved forward by code.
enum class Chaser { SmallCop, BigCop, Missile };
struct ChaserKind {
    Size box;
    float speed;  // units per second
    float gain;   // yaw rate per radian off the aim
    int layer;
};
inline ChaserKind KindOf(Chaser c) {
    switch (c) {
        case Chaser::SmallCop: return {{0.6f, 0.56f, 1.2f}, 12.0f, 2.5f, kEnemyLayer};
        case Chaser::BigCop: return {{0.8f, 0.8f, 1.7f}, 11.0f, 2.0f, kEnemyLayer};
        case Chaser::Missile: return {{0.3f, 0.3f, 0.9f}, 16.0f, 3.0f, kMissileLayer};
    }
    return {{1, 1, 1}, 10.0f, 2.0f, 0};
}
// Chaser i of the mix: small cops first, then big cops, then missiles.
inline Chaser ChaserAt(const Counts& n, int i) {
    if (i < n.smallCops) return Chaser::SmallCop;
    return i < n.smallCops + n.bigCops ? Chaser::BigCop : Chaser::Missile;
}

constexpr float kCoinRadius = 0.4f;  // a sphere resting on the ground: its centre a radius up
constexpr float kCoinSpacing = 2.5f;
constexpr float kHelicopterHeight = 6.0f;
constexpr float kStep = 0.02f;

// A pose on the ground plane. Forward is (sin yaw, 0, cos yaw): a positive yaw about +y turns +z
// towards +x, as the game's rotations do.
struct Planar {
    float x = 0, z = 0, yaw = 0;
};

// The player weaves gently while it drives forward; `t` is the time of the step being made.
inline void AdvancePlayer(Planar& p, float t) {
    p.yaw = 0.35f * std::sin(0.4f * t);
    p.x += std::sin(p.yaw) * kPlayerSpeed * kStep;
    p.z += std::cos(p.yaw) * kPlayerSpeed * kStep;
}

// Where chaser i starts: on rings around the player's start, facing it.
inline Planar ChaserStart(int i) {
    const float a = 2.399963f * static_cast<float>(i);  // golden angle: spread all round
    const float r = 5.0f + 1.3f * static_cast<float>(i % 7);
    Planar p{r * std::sin(a), r * std::cos(a), 0};
    p.yaw = std::atan2(-p.x, -p.z);
    return p;
}

// Each chaser aims at its own point close around the player, so the pack swarms the car and
// its members cross each other instead of collapsing onto one line.
inline void AimOf(int i, const Planar& player, float t, float& x, float& z) {
    const float a = 2.399963f * static_cast<float>(i) + 0.7f * t;
    const float r = 0.6f + 0.25f * static_cast<float>(i % 5);
    x = player.x + r * std::sin(a);
    z = player.z + r * std::cos(a);
}

// The yaw rate that turns a chaser at (x, z) facing (fx, fz) towards the point (tx, tz).
inline float SteerRate(float x, float z, float fx, float fz, float tx, float tz, float gain) {
    const float dx = tx - x, dz = tz - z;
    return gain * std::atan2(fz * dx - fx * dz, fx * dx + fz * dz);
}

// Coins lie in a row on the player's road; one left behind jumps to the front of the row.
inline Planar CoinStart(int i) { return {0, 8.0f + kCoinSpacing * static_cast<float>(i), 0}; }
inline bool CoinLeftBehind(const Planar& coin, const Planar& player) { return coin.z < player.z - 4.0f; }
inline Planar CoinAhead(const Planar& coin, const Planar& player, int coins) {
    Planar p = coin;
    while (p.z < player.z - 4.0f) p.z += kCoinSpacing * static_cast<float>(coins);
    p.x = player.x + 1.5f * std::sin(0.9f * p.z);
    return p;
}

}  // namespace chase_mix
