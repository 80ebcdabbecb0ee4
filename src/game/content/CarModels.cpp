/*
 * Assembles ten low-poly cars, one mesh per car, from coloured boxes and cylinders. Each model
 * function chains calls on a temporary CarParts; every call appends placed parts, and Make
 * combines them into the mesh that is returned. In car coordinates x runs across, y up from the
 * ground and z towards the front, and a box is given by its centre and full size. The models share
 * no state, so one can be reshaped without touching the others.
 */
#include "game/content/CarModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathHelpers.h"
#include "engine/render/MeshBuilder.h"

namespace game {

using engine::Color;
using engine::Mat4;
using engine::MeshBuilder;
using engine::Vec3;
using Part = MeshBuilder::Part;

namespace {

const Color kPaint = Color::White();  // the skin texture shows through white
const Color kGlass(0.55f, 0.68f, 0.85f);
const Color kTyre(0.12f, 0.12f, 0.12f);
const Color kTrim(0.35f, 0.35f, 0.38f);
const Color kLamp(1.0f, 0.95f, 0.7f);

// Building parts in car coordinates: centre and size of a box, wheels by their contact point.
class CarParts {
public:
    // Leaving out the colour gives kPaint, so a box belongs to the skinned bodywork unless a
    // colour is passed. Returning the builder itself lets the calls chain.
    CarParts& Box(Vec3 centre, Vec3 size, Color c = kPaint) {
        parts_.push_back({MeshBuilder::Box(size), glm::translate(Mat4(1.0f), centre), c});
        return *this;
    }
    // Four wheels at x = +-halfTrack, z = +-halfBase.
    CarParts& Wheels(float halfTrack, float halfBase, float radius, float width = 0.12f) {
        // One wheel mesh serves all four parts; only their transforms differ.
        engine::MeshPtr wheel = MeshBuilder::Cylinder(radius, width, 12);
        // The cylinder is built along y, so a quarter turn about z lays its axis across the car.
        Mat4 sideways = glm::rotate(Mat4(1.0f), engine::math::kPi * 0.5f, Vec3(0, 0, 1));
        // The turn applies first, then the move. Lifting the centre by the radius puts the tread
        // on y = 0, whatever the wheel size.
        for (float x : {-halfTrack, halfTrack})
            for (float z : {-halfBase, halfBase})
                parts_.push_back({wheel, glm::translate(Mat4(1.0f), {x, radius, z}) * sideways, kTyre});
        return *this;
    }
    // Takes z before y, unlike the boxes. Lamps are 0.02 deep, so a z equal to the front face
    // leaves half of that, 0.01, standing out; wholly inside the body they would be hidden.
    CarParts& Lamps(float z, float y, float halfSpan) {
        for (float x : {-halfSpan, halfSpan}) Box({x, y, z}, {0.1f, 0.05f, 0.02f}, kLamp);
        return *this;
    }
    engine::MeshPtr Make(const char* name) const { return MeshBuilder::Combine(parts_, name); }

private:
    std::vector<Part> parts_;
};

engine::MeshPtr Sedan() {
    return CarParts()
        .Box({0, 0.2f, 0}, {0.56f, 0.2f, 1.18f})
        .Box({0, 0.38f, -0.05f}, {0.48f, 0.17f, 0.6f}, kGlass)
        .Box({0, 0.475f, -0.05f}, {0.46f, 0.03f, 0.56f})
        .Lamps(0.59f, 0.22f, 0.2f)
        .Wheels(0.27f, 0.38f, 0.11f)
        .Make("CarSedan");
}

// The body is shifted forward by 0.02, so its front is at 0.02 + 0.5 = 0.52, which is the z given
// to the lamps.
engine::MeshPtr Hatchback() {
    return CarParts()
        .Box({0, 0.2f, 0.02f}, {0.56f, 0.2f, 1.0f})
        .Box({0, 0.38f, -0.12f}, {0.5f, 0.18f, 0.66f}, kGlass)
        .Box({0, 0.48f, -0.12f}, {0.48f, 0.03f, 0.62f})
        .Lamps(0.52f, 0.22f, 0.19f)
        .Wheels(0.27f, 0.33f, 0.11f)
        .Make("CarHatchback");
}

// The bed sides stand exactly on the body: its top is 0.22 + 0.1 = 0.32 and their bottom 0.38 -
// 0.06 = 0.32. Raising the body means raising them too.
engine::MeshPtr Pickup() {
    return CarParts()
        .Box({0, 0.22f, 0}, {0.58f, 0.2f, 1.2f})
        .Box({0, 0.42f, 0.18f}, {0.52f, 0.22f, 0.36f}, kGlass)
        .Box({0, 0.545f, 0.18f}, {0.5f, 0.03f, 0.34f})
        .Box({-0.27f, 0.38f, -0.3f}, {0.04f, 0.12f, 0.56f})  // bed sides
        .Box({0.27f, 0.38f, -0.3f}, {0.04f, 0.12f, 0.56f})
        .Box({0, 0.38f, -0.58f}, {0.58f, 0.12f, 0.04f})
        .Lamps(0.6f, 0.24f, 0.2f)
        .Wheels(0.28f, 0.4f, 0.13f)
        .Make("CarPickup");
}

// The panes are thin boxes that break through the body's surface. At the sides the body ends at x
// = 0.29 and the glass at 0.305; flush faces would compete for the same depth and flicker.
engine::MeshPtr Van() {
    return CarParts()
        .Box({0, 0.33f, -0.04f}, {0.58f, 0.46f, 1.1f})
        .Box({0, 0.38f, 0.52f}, {0.5f, 0.2f, 0.04f}, kGlass)
        .Box({-0.295f, 0.42f, -0.05f}, {0.02f, 0.14f, 0.8f}, kGlass)
        .Box({0.295f, 0.42f, -0.05f}, {0.02f, 0.14f, 0.8f}, kGlass)
        .Lamps(0.51f, 0.2f, 0.2f)
        .Wheels(0.28f, 0.38f, 0.11f)
        .Make("CarVan");
}

// The spoiler's posts span y 0.2 to 0.3, so they sink into the body, whose top is 0.22, and into
// the blade, which starts at 0.285.
engine::MeshPtr Sports() {
    return CarParts()
        .Box({0, 0.15f, 0}, {0.6f, 0.14f, 1.2f})
        .Box({0, 0.27f, -0.1f}, {0.44f, 0.1f, 0.42f}, kGlass)
        .Box({0, 0.33f, -0.1f}, {0.42f, 0.02f, 0.38f})
        .Box({0, 0.3f, -0.56f}, {0.58f, 0.03f, 0.1f}, kTrim)  // spoiler
        .Box({-0.22f, 0.25f, -0.56f}, {0.03f, 0.1f, 0.04f}, kTrim)
        .Box({0.22f, 0.25f, -0.56f}, {0.03f, 0.1f, 0.04f}, kTrim)
        .Lamps(0.6f, 0.16f, 0.22f)
        .Wheels(0.29f, 0.4f, 0.1f, 0.14f)
        .Make("CarSports");
}

// Body, glass, roof and rails meet at y = 0.44, 0.62 and 0.65 without overlap, so a change to one
// height must carry through to the parts above it.
engine::MeshPtr Suv() {
    return CarParts()
        .Box({0, 0.3f, 0}, {0.6f, 0.28f, 1.16f})
        .Box({0, 0.53f, -0.08f}, {0.56f, 0.18f, 0.82f}, kGlass)
        .Box({0, 0.635f, -0.08f}, {0.56f, 0.03f, 0.8f})
        .Box({-0.2f, 0.665f, -0.08f}, {0.03f, 0.03f, 0.7f}, kTrim)  // roof rails
        .Box({0.2f, 0.665f, -0.08f}, {0.03f, 0.03f, 0.7f}, kTrim)
        .Lamps(0.585f, 0.34f, 0.21f)
        .Wheels(0.29f, 0.38f, 0.15f, 0.14f)
        .Make("CarSuv");
}

// The body is only 0.21 to each side while the wheels start at 0.3 - 0.08 = 0.22, so they stand
// free of it. There is no glass; the cage's crossbar covers the post tops at 0.66.
engine::MeshPtr Buggy() {
    return CarParts()
        .Box({0, 0.24f, 0}, {0.42f, 0.12f, 1.0f})
        .Box({0, 0.3f, 0.3f}, {0.36f, 0.08f, 0.3f})
        .Box({-0.18f, 0.48f, -0.12f}, {0.03f, 0.36f, 0.03f}, kTrim)  // roll cage
        .Box({0.18f, 0.48f, -0.12f}, {0.03f, 0.36f, 0.03f}, kTrim)
        .Box({0, 0.66f, -0.12f}, {0.4f, 0.03f, 0.03f}, kTrim)
        .Box({0, 0.36f, -0.2f}, {0.3f, 0.12f, 0.16f}, kTrim)  // seat
        .Lamps(0.5f, 0.3f, 0.14f)
        .Wheels(0.3f, 0.36f, 0.17f, 0.16f)
        .Make("CarBuggy");
}

// The cabin ends at z = 0.01 and the body at 0.63, which leaves a long bonnet for the scoop. The
// scoop's base, 0.275, dips just under the body's top at 0.28.
engine::MeshPtr Muscle() {
    return CarParts()
        .Box({0, 0.19f, 0.02f}, {0.6f, 0.18f, 1.22f})
        .Box({0, 0.34f, -0.22f}, {0.5f, 0.13f, 0.46f}, kGlass)
        .Box({0, 0.415f, -0.22f}, {0.48f, 0.03f, 0.42f})
        .Box({0, 0.3f, 0.3f}, {0.18f, 0.05f, 0.34f}, kTrim)  // hood scoop
        .Lamps(0.63f, 0.2f, 0.22f)
        .Wheels(0.29f, 0.42f, 0.12f, 0.15f)
        .Make("CarMuscle");
}

// The cab starts at z = 0.17 and the box body ends at -0.02; the chassis beneath bridges that gap
// and holds the two together. The stacks rise from the cab's roof at 0.63 to 0.87.
engine::MeshPtr TruckCab() {
    return CarParts()
        .Box({0, 0.18f, -0.1f}, {0.5f, 0.08f, 1.0f}, kTrim)  // chassis
        .Box({0, 0.42f, 0.35f}, {0.58f, 0.42f, 0.36f})
        .Box({0, 0.5f, 0.535f}, {0.5f, 0.18f, 0.02f}, kGlass)
        .Box({0, 0.32f, -0.3f}, {0.58f, 0.22f, 0.56f})  // box body
        .Box({-0.2f, 0.75f, 0.25f}, {0.05f, 0.24f, 0.05f}, kTrim)  // exhaust stacks
        .Box({0.2f, 0.75f, 0.25f}, {0.05f, 0.24f, 0.05f}, kTrim)
        .Lamps(0.54f, 0.28f, 0.22f)
        .Wheels(0.28f, 0.4f, 0.13f)
        .Make("CarTruck");
}

// The one model without lamps. The rear wing's post runs from y = 0.19 to 0.33, joining the body's
// top at 0.2 to the wing's underside at 0.32.
engine::MeshPtr Formula() {
    return CarParts()
        .Box({0, 0.14f, 0}, {0.24f, 0.12f, 1.1f})
        .Box({0, 0.12f, 0.56f}, {0.6f, 0.03f, 0.12f}, kTrim)   // front wing
        .Box({0, 0.34f, -0.54f}, {0.52f, 0.04f, 0.14f}, kTrim)  // rear wing
        .Box({0, 0.26f, -0.48f}, {0.04f, 0.14f, 0.04f}, kTrim)
        .Box({0, 0.23f, -0.05f}, {0.16f, 0.08f, 0.22f}, kGlass)  // cockpit
        .Box({-0.18f, 0.15f, -0.1f}, {0.12f, 0.1f, 0.4f})        // side pods
        .Box({0.18f, 0.15f, -0.1f}, {0.12f, 0.1f, 0.4f})
        .Wheels(0.28f, 0.4f, 0.12f, 0.14f)
        .Make("CarFormula");
}

}  // namespace

// The list order fixes each model's index, from 0 for the sedan to 9 for the formula car. Every
// call builds fresh meshes, so a caller should keep the result rather than ask again.
std::vector<engine::MeshPtr> BuildCarModels() {
    return {Sedan(), Hatchback(), Pickup(), Van(), Sports(), Suv(), Buggy(), Muscle(), TruckCab(), Formula()};
}

}  // namespace game
