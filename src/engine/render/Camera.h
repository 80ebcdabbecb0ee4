#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/RenderComponent.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Scene;
struct Screen;

enum class CameraClear {
    Skybox,      // colour from the scene's sky (or backgroundColor without one), depth cleared
    SolidColor,  // backgroundColor, depth cleared
    DepthOnly,   // draws over the cameras before it
};

// A perspective view from its object's pose, looking along the object's +z. Every active and
// enabled camera draws, in increasing `depth`, under the screen layer; a camera with a
// `canvasOrder` draws among the canvases instead (a 3D view between two screen layers).
class Camera : public RenderComponent<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees (but see fieldOfViewAcrossShorterSide)
    // Set: fieldOfView spans the screen's shorter side, so a portrait screen keeps the view's
    // width and a narrower one shows more above and below, not less at the sides.
    bool fieldOfViewAcrossShorterSide = false;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::FromBytes(49, 77, 121);
    CameraClear clearFlags = CameraClear::Skybox;
    float depth = 0;
    Vec4 viewport{0, 0, 1, 1};          // x, y, width, height as fractions of the screen, from bottom-left
    std::uint32_t cullingMask = ~0u;    // bit n draws renderers of layer n
    // Set: drawn after every canvas whose sortOrder is at most this and before the others, so
    // it covers the canvases below it and those above cover it. Use DepthOnly to keep what the
    // canvases below drew.
    std::optional<int> canvasOrder;
    // The first active camera tagged "MainCamera", else null.
    static Camera* Main(const Scene& scene);

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    float VerticalFieldOfView(float aspect) const;  // degrees
    float Aspect(const Screen& screen) const;
    // Screen pixels from the bottom-left, and the distance in front of the camera as z; empty
    // for a point behind the camera.
    std::optional<Vec3> WorldToScreenPoint(const Vec3& world, const Screen& screen) const;
    // Window pixels from the top-left where the camera shows the point; empty when the point is
    // outside what it shows (behind it, short of its near plane or past its far one, or off its
    // viewport).
    std::optional<Vec2> WindowPixel(const Vec3& world, const Screen& screen) const;
    // The farthest in front of the camera (along its view direction) that the rays through the
    // picture's corners reach where they come down through the plane y = `height` between the
    // near and far planes, inside `within` (x0, z0, x1, z1) if given; empty when a corner ray
    // misses. The view's footprint on the plane is convex, and so is the rectangle, so the
    // corners decide for every pixel: with `within`, the whole view falls on the rectangle, and
    // nothing at or above the plane that the camera shows lies farther.
    std::optional<float> FarthestOnPlane(float aspect, float height, const std::optional<Vec4>& within = std::nullopt) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

}  // namespace engine
