#pragma once
#include "engine/core/MathTypes.h"
#include "engine/core/Picture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// The look of the chase: police cars, missile, helicopter and coin. Every mesh, material and
// picture is made once by BuildChaseLooks and shared by every object the Dress* calls fit out,
// so a pool of thirty police cars holds one body mesh. Build the looks once per scene (they
// belong to that scene's objects) and keep them with whoever copies the templates.
struct ChaseLooks {
    engine::MeshPtr policeBody, bigPoliceBody;    // livery in vertex colours
    engine::MaterialPtr policePaint;              // lit, untextured
    engine::MeshPtr roofMark, bigRoofMark;        // the roof number, flat
    engine::MaterialPtr roofMarkPaint;
    engine::MeshPtr sirenLamp, bigSirenLamp;
    engine::MaterialPtr sirenRed, sirenBlue;      // unlit, emissive
    engine::MeshPtr glow, bigGlow;                // a flat halo under each lamp
    engine::MaterialPtr glowRed, glowBlue;
    engine::MaterialPtr tyreTrail;
    engine::MeshPtr missileBody, missileFlame;
    engine::MaterialPtr missilePaint, flameCore, flameParticle, missileSmoke;
    engine::MeshPtr heliBody, heliRotor, heliRotorBlur, heliTailRotor;
    engine::MaterialPtr heliPaint, rotorBlur;
    engine::MeshPtr coin;
    engine::MaterialPtr coinGold;
    engine::MeshPtr shadowDisc;                   // a unit disc, scaled per object
    engine::MaterialPtr shadow;
};

ChaseLooks BuildChaseLooks();

// Sizes of the police cars as built (width, roof height, length), for colliders.
inline const engine::Vec3 kPoliceCarSize{0.6f, 0.56f, 1.2f};
inline const engine::Vec3 kBigPoliceCarSize{0.8f, 0.8f, 1.7f};
// Where the tyre trails of each car go (local x is plus or minus the first value).
inline constexpr float kPoliceTrailX = 0.24f, kPoliceTrailZ = -0.4f;
inline constexpr float kBigPoliceTrailX = 0.32f, kBigPoliceTrailZ = -0.56f;
// Where the damage smoke rises from: the bonnet, and on the missile its tail.
inline const engine::Vec3 kPoliceSmokeAt{0, 0.35f, 0.35f};
inline const engine::Vec3 kBigPoliceSmokeAt{0, 0.5f, 0.55f};
inline const engine::Vec3 kMissileSmokeAt{0, 0.35f, -0.5f};

// The two lamps of a light bar, each its own object so a flasher can switch them in turn. The
// red lamp starts on and the blue one off, so a car flashes from its first frame.
struct SirenLamps {
    engine::GameObject* red = nullptr;
    engine::GameObject* blue = nullptr;
};
// A police car on y = 0 facing +z under `car`: a black-and-white sedan, or when `big` a blue and
// white van, each with a push bar, a roof number and a light bar whose lamps glow.
SirenLamps DressPoliceCar(engine::Scene& scene, const ChaseLooks& looks, engine::GameObject* car, bool big);

// Smoke from a damaged car as an inactive child: light damage is grey, hard damage dark with
// flames licking through it. It rises in the world, so it trails behind a moving car.
engine::GameObject* AddDamageSmoke(engine::Scene& scene, engine::GameObject* parent, bool hard,
                                   engine::Vec3 localPosition = kPoliceSmokeAt);
// A tyre track laid behind a rear wheel at local (x, z).
engine::GameObject* AddTyreTrail(engine::Scene& scene, const ChaseLooks& looks, engine::GameObject* parent, float x,
                                 float z = kPoliceTrailZ);

// A missile facing +z, flying 0.35 above its object's origin (which stays on y = 0), about
// 0.3 x 0.3 x 0.9, with a flame jet, a smoke trail and a soft shadow on the ground.
void DressMissile(engine::Scene& scene, const ChaseLooks& looks, engine::GameObject* missile);

// A police helicopter facing +z with its body `height` above the object's origin. The rotors
// are separate children that spin about their own up axis (the tail rotor's up points sideways);
// the shadow is a soft dark disc just above y = 0.
struct HelicopterParts {
    engine::GameObject* rotor = nullptr;
    engine::GameObject* tailRotor = nullptr;
    engine::GameObject* shadow = nullptr;
};
HelicopterParts DressHelicopter(engine::Scene& scene, const ChaseLooks& looks, engine::GameObject* heli, float height);

// A gold coin standing up, 0.7 across with a thick rim and a star on both faces, over a soft
// shadow. Returns the coin itself, a child to spin about y.
engine::GameObject* DressCoin(engine::Scene& scene, const ChaseLooks& looks, engine::GameObject* coin);

}  // namespace game
