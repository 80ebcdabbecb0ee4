/*
 * Builds view and projection matrices from a camera's pose and lens settings, and uses them to
 * carry points between the world and the screen. WorldToScreenPoint projects a point forwards and
 * WindowPixel narrows its result to what the viewport shows, while FarthestOnPlane runs the same
 * matrices backwards to cast rays through the picture's corners. Nothing is cached: the matrices
 * are rebuilt on each call, so a changed pose or field counts from the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"

namespace engine {

Camera* Camera::Main(const Scene& scene) {
    for (GameObject* o : scene.FindAllWithTag("MainCamera"))
        if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

Mat4 Camera::ViewMatrix() const {
    // The world is left-handed and a camera looks along its +z: the view is the inverse of the
    // camera's pose without scale, which is exactly what a left-handed projection expects.
    const Transform& t = transform();
    Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Written as a negation so that NaN also falls back to 1, as zero and negative aspects do.
    if (!(aspect > 0)) aspect = 1.0f;
    return glm::perspectiveLH_NO(VerticalFieldOfView(aspect) * math::kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (!fieldOfViewAcrossShorterSide || !(aspect > 0) || aspect >= 1) return fieldOfView;
    // Widens the half-angle's tangent by 1 / aspect: 60 degrees at aspect 0.5 gives about 98.2
    // vertically, keeping 60 across the width.
    return 2 * std::atan(std::tan(fieldOfView * 0.5f * math::kDeg2Rad) / aspect) * math::kRad2Deg;
}

float Camera::Aspect(const Screen& screen) const {
    float w = screen.width * viewport.z, h = screen.height * viewport.w;
    return h > 0 ? w / h : 1.0f;
}

std::optional<Vec3> Camera::WorldToScreenPoint(const Vec3& world, const Screen& screen) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    // For this projection clip.w equals view.z, so this also keeps the division below from zero
    // and from mirroring points behind the camera.
    if (view.z <= 0) return std::nullopt;
    Vec4 clip = ProjectionMatrix(Aspect(screen)) * view;
    Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Maps -1..1 into the viewport: ndc.x 0 with viewport x 0.5 and width 0.5 lands at 0.75 of the
    // screen's width.
    float x = (viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.z) * screen.width;
    float y = (viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.w) * screen.height;
    return Vec3(x, y, view.z);
}

std::optional<Vec2> Camera::WindowPixel(const Vec3& world, const Screen& screen) const {
    const std::optional<Vec3> p = WorldToScreenPoint(world, screen);
    if (!p || p->z < nearClipPlane || p->z > farClipPlane) return std::nullopt;
    const float x0 = viewport.x * screen.width, x1 = (viewport.x + viewport.z) * screen.width;
    const float y0 = viewport.y * screen.height, y1 = (viewport.y + viewport.w) * screen.height;
    if (p->x < x0 || p->x > x1 || p->y < y0 || p->y > y1) return std::nullopt;
    return Vec2(p->x, static_cast<float>(screen.height) - p->y);
}

std::optional<float> Camera::FarthestOnPlane(float aspect, float height, const std::optional<Vec4>& within) const {
    const Mat4 view = ViewMatrix();
    const Mat4 unproject = glm::inverse(ProjectionMatrix(aspect) * view);
    float farthest = 0;
    auto at = [&](float x, float y, float z) {
        Vec4 p = unproject * Vec4(x, y, z, 1.0f);
        return Vec3(p) / p.w;
    };
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            // Depths -1 and 1 are the near and far planes only under the _NO projection above; the
            // two must change together.
            const Vec3 nearPoint = at(x, y, -1), farPoint = at(x, y, 1);
            // The ray must come down through the plane before the far plane.
            if (!(nearPoint.y > height && farPoint.y < height)) return std::nullopt;
            // The check above makes the divisor positive. Heights 10 and -30 around a plane at 0
            // give 10 / 40, a quarter of the way.
            const Vec3 hit = glm::mix(nearPoint, farPoint, (nearPoint.y - height) / (nearPoint.y - farPoint.y));
            if (within) {
                const Vec4& r = *within;
                if (hit.x < r.x || hit.x > r.z || hit.z < r.y || hit.z > r.w) return std::nullopt;
            }
            // Depth is linear over the plane, so the footprint's corners bound it too.
            farthest = std::max(farthest, (view * Vec4(hit, 1.0f)).z);
        }
    return farthest;
}

}  // namespace engine
