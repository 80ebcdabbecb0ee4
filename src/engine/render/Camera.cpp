#include "engine/render/Camera.h"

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
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect > 0 ? aspect : 1.0f, nearClipPlane, farClipPlane);
}

float Camera::Aspect(const Screen& screen) const {
    float w = screen.width * viewport.z, h = screen.height * viewport.w;
    return h > 0 ? w / h : 1.0f;
}

std::optional<Vec3> Camera::WorldToScreenPoint(const Vec3& world, const Screen& screen) const {
    Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    if (view.z <= 0) return std::nullopt;
    Vec4 clip = ProjectionMatrix(Aspect(screen)) * view;
    Vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    float x = (viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.z) * screen.width;
    float y = (viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.w) * screen.height;
    return Vec3(x, y, view.z);
}

}  // namespace engine
