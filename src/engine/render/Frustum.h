#pragma once
#include <array>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"

namespace engine {

// The six planes of a camera's view volume, for telling which meshes it cannot see. The tests
// are conservative: a box is dropped only when it lies wholly outside one plane, so a box that
// crosses an edge, or a corner region near one, is kept.
class Frustum {
public:
    // From a GL-style projection times view (clip z from -w to w).
    static Frustum FromViewProjection(const Mat4& viewProjection);

    // The axis-aligned box in world space that holds `local` moved by `model`.
    static Bounds WorldBounds(const Bounds& local, const Mat4& model);

    bool Intersects(const Bounds& world) const;

private:
    std::array<Vec4, 6> planes_{};  // xyz the inward normal, w the offset: inside when dot >= 0
};

}  // namespace engine
