#include "game/content/Explosions.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace game {

using namespace engine;

namespace {

// One burst of particles from a child of the explosion. Bursts leave along the child's +z, so
// children that throw upwards are turned -90 degrees about x; the root stays unturned.
struct Burst {
    const char* name;
    bool upwards;
    std::vector<ParticleSystem::Burst> bursts;
    float lifetime, speed, size, spread, gravity;
    Color colour;
    float radius = 0;
    float height = 0.45f;  // above the root; a sprite reaching below the ground is cut off there
};

void AddBurst(Scene& scene, GameObject* root, const Burst& b, float size, const MaterialPtr& material) {
    GameObject* o = scene.CreateObject(b.name, root);
    o->transform().SetLocalPosition({0, b.height * size, 0});
    if (b.upwards) o->transform().SetLocalRotation(math::Euler(-90, 0, 0));
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.3f;
    ps->rateOverTime = 0;
    ps->bursts = b.bursts;
    ps->startLifetime = b.lifetime;
    ps->startSpeed = b.speed * size;
    ps->startSize = b.size * size;
    ps->shapeAngle = b.spread;
    ps->shapeRadius = b.radius * size;
    // Gravity acts on speeds that grow with size; scaling it alike keeps the shape.
    ps->gravityModifier = b.gravity * size;
    ps->startColor = b.colour;
    ps->material = material;
}

// A hard-edged square for chunks of debris (the default sprite is a soft dot).
MaterialPtr ChunkMaterial() {
    auto picture = std::make_shared<Picture>("Chunk", 8, 8, Color::White());
    for (int i = 0; i < 8; ++i)
        for (int j : {0, 7}) {
            picture->SetPixel(i, j, Color(1, 1, 1, 0));
            picture->SetPixel(j, i, Color(1, 1, 1, 0));
        }
    auto m = std::make_shared<Material>("ExplosionChunk", MaterialKind::Unlit);
    m->mainTexture = std::move(picture);
    m->transparent = true;
    return m;
}

}  // namespace

Template ExplosionTemplate(std::string name, float size) {
    // Drawn in this order: smoke behind, the fire over it, the flash over everything. Few, large
    // particles, none living longer than it reads: each one's every blended pixel and its two
    // triangles are paid for.
    const std::vector<Burst> kBursts = {
        {"Smoke", true, {{0.1f, 6}, {0.25f, 4}}, 1.1f, 1.6f, 1.4f, 55, -0.06f, Color(0.27f, 0.26f, 0.25f, 0.75f), 0.4f},
        {"Debris", true, {{0, 10}}, 0.8f, 4.8f, 0.2f, 50, 1.8f, Color(0.16f, 0.13f, 0.12f, 1)},
        {"Fire", true, {{0, 16}}, 0.6f, 3.6f, 1.15f, 75, -0.15f, Color(1.0f, 0.42f, 0.08f, 0.95f), 0.2f},
        {"FireCore", true, {{0, 11}}, 0.45f, 1.8f, 1.1f, 60, -0.1f, Color(1.0f, 0.88f, 0.45f, 1)},
        {"Sparks", true, {{0, 16}}, 0.6f, 7.0f, 0.14f, 65, 1.2f, Color(1.0f, 0.85f, 0.4f, 1)},
        {"Flash", false, {{0, 1}}, 0.15f, 0, 2.8f, 180, 0, Color(1.0f, 0.95f, 0.75f, 1), 0, 1.4f},
    };
    MaterialPtr chunk = ChunkMaterial();
    return {name, [name, size, chunk, bursts = kBursts](Scene& scene, GameObject* parent) {
                GameObject* root = scene.CreateObject(name, parent);
                for (const Burst& b : bursts)
                    AddBurst(scene, root, b, size, std::string_view(b.name) == "Debris" ? chunk : nullptr);
                return root;
            }};
}

}  // namespace game
