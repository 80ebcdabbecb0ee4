/*
 * Stores a local pose and derives world values by walking up the parents, which the owning
 * GameObject supplies. World setters convert their argument into the parent's frame and store only
 * the local result, so nothing is cached or needs refreshing. TransformPoint and
 * InverseTransformPoint carry positions through the whole chain, while rotations are composed
 * separately, parent first.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

// Normalizing here stops repeated turns from building up rounding error in the quaternion's
// length.
void Transform::SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
Vec3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& d) { localRotation_ = math::Euler(d); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& pos) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& q) {
    const Transform* p = parent();
    // Undoing the parent's rotation first makes rotation(), which is parent * local, give back q.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vec3& d) { SetRotation(math::Euler(d)); }

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // A per-axis product that ignores rotations, so it is not exact when a child is turned under
    // an unevenly scaled parent.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vec3& pos, const Quat& q) {
    SetPosition(pos);
    SetRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }

void Transform::SetForward(const Vec3& d) { SetRotation(math::LookRotation(d, Vec3(0, 1, 0))); }
void Transform::SetUp(const Vec3& d) { SetRotation(math::FromToRotation(Vec3(0, 1, 0), d)); }

void Transform::Translate(const Vec3& delta, Space space) {
    // Self turns delta by the rotation but does not scale it, so the distance moved in world units
    // is the length of delta.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
    else
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = math::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: half a turn about Y around the origin takes (1,0,0) to
    // (-1,0,0). The rotation below then turns the object by the same amount.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 d = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const Vec3& worldUp) { LookAt(target.position(), worldUp); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // Scale, then rotation, then translation: with position (1,0,0), scale 2 and no rotation,
    // local (1,0,0) becomes (3,0,0) in the parent's frame.
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    const Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Transform* par = parent();
    // Undoes TransformPoint in reverse: the ancestors first, from the root down, then this
    // object's translation, rotation and scale.
    Vec3 inParent = par ? par->InverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; its coordinate becomes 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
// Subtracting the transformed origin cancels every translation in the chain.
Vec3 Transform::TransformVector(const Vec3& local) const { return TransformPoint(local) - TransformPoint(Vec3(0)); }

Mat4 Transform::localToWorldMatrix() const {
    // Applied right to left, the same order as in TransformPoint.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
             glm::scale(Mat4(1.0f), localScale_);
    const Transform* par = parent();
    return par ? par->localToWorldMatrix() * m : m;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

}  // namespace engine
