#pragma once
#include <cstdint>
#include <limits>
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
    // Meshes whose bounds lie wholly below this height are not drawn: under a ground drawn
    // without the depth test (Material::depthTest) they would show through it.
    float cullBelow = -std::numeric_limits<float>::infinity();
    // Set: drawn after every canvas whose sortOrder is at most this and before the others, so
    // it covers the canvases below it and those above cover it. Use DepthOnly to keep what the
    // canvases below drew.
    std::optional<int> canvasOrder;
    // Set: a rectangle of the ground plane y = 0 (x0, z0, x1, z1) that the frame paints opaquely
    // before anything else. While the whole view falls on it, the colour clear is left out: every
    // pixel is painted anyway, and a software rasteriser pays for a clear as a full-screen fill.
    std::optional<Vec4> paintedGround;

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
    // True when paintedGround is set and every view ray through the picture's corners meets
    // y = 0 inside it, between the near and far planes. The rectangle is convex and so is the
    // view's footprint on the plane, so the corners decide for every pixel.
    bool ViewFallsOnPaintedGround(float aspect) const { return PaintedGroundDepth(aspect).has_value(); }
    // While the view falls on the painted ground, the farthest any of it lies in front of the
    // camera (along its view direction): nothing the camera shows is farther, since all else
    // stands on the ground. Empty otherwise.
    std::optional<float> PaintedGroundDepth(float aspect) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};

}  // namespace engine
