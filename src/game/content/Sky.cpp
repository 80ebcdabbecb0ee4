/*
 * Paints four sky materials, each with its own 512 by 256 panorama, and returns them with lists of
 * preset turns for the first three. BuildLook copies the result into the SkyBoxManager.
 */
#include "game/content/Sky.h"

#include "engine/render/TextureBuilder.h"

namespace game {

using engine::Color;

namespace {
constexpr int kWidth = 512, kHeight = 256;

engine::MaterialPtr Sky(const char* name, Color zenith, Color horizon, Color ground, float sunHeading, Color sun) {
    auto m = std::make_shared<engine::Material>(name, engine::MaterialKind::Sky);
    m->mainTexture = engine::TextureBuilder::SkyPanorama(kWidth, kHeight, zenith, horizon, ground, sunHeading, sun);
    return m;
}
}  // namespace

SkyContent BuildSkies() {
    SkyContent s;
    // Order matters at the front: BuildLook shows the first entry, the sunset, until the first
    // change.
    s.skyBoxes = {
        Sky("sunset", Color(0.22f, 0.3f, 0.62f), Color(0.98f, 0.62f, 0.38f), Color(0.3f, 0.25f, 0.22f), 200,
            Color(1.0f, 0.85f, 0.55f)),
        Sky("snowMountain", Color(0.35f, 0.55f, 0.85f), Color(0.9f, 0.93f, 0.98f), Color(0.75f, 0.78f, 0.82f), 40,
            Color(1, 1, 0.95f)),
        Sky("coolField", Color(0.2f, 0.5f, 0.9f), Color(0.7f, 0.88f, 0.95f), Color(0.3f, 0.45f, 0.28f), 120,
            Color(1, 0.98f, 0.85f)),
        // Turned by nobody: its sun stays where it was drawn.
        Sky("duskCity", Color(0.1f, 0.08f, 0.25f), Color(0.65f, 0.35f, 0.5f), Color(0.15f, 0.12f, 0.18f), 300,
            Color(1.0f, 0.6f, 0.5f)),
    };
    // Whole numbers, one list to a sky; duskCity has none, so a new sky that should turn needs its
    // own list in SkyContent.
    s.sunsetArray = {0, 60, 200};
    s.snowMountainArray = {30, 150, 270};
    s.coolFieldArray = {0, 120, 240};
    return s;
}

}  // namespace game
