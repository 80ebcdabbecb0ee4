#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class MeshRenderer;

// The game's word on its ground: the mesh renderers on this object and under it are a flat,
// opaque surface at y = `height`, and nothing beneath it is meant to be seen from above. The
// renderer decides what that saves: a camera above it leaves out what lies wholly beneath it and
// paints it first without depth work (its layers and what lies on it show in the order they are
// drawn), and on a software rasteriser skips the colour clear of a view that falls wholly on it.
class Ground : public RenderComponent<Ground> {
public:
    float height = 0;

    // What the ground is this frame, from its meshes' world bounds.
    struct Survey {
        std::vector<const MeshRenderer*> meshes;  // the enabled ones, sorted by address
        bool flat = false;  // every one lies flat at the height (and there is at least one)
        // The rectangle of y = height (x0, z0, x1, z1) the meshes fill without a gap, a little
        // inside their outer edges, while they are flat and side by side.
        std::optional<Vec4> cover;
        // Each mesh's rectangle on the plane (x0, z0, x1, z1).
        std::vector<Vec4> pieces;
        // True when the footprint of `box` on the plane lies within the cover or one piece.
        bool Spans(const Bounds& box) const;
    };
    Survey Look() const;

private:
    // The meshes' own bounds, worked out again only when a mesh's version changes.
    struct CachedBounds {
        std::weak_ptr<const Mesh> mesh;
        int version = -1;
        Bounds bounds;
    };
    const Bounds& LocalBounds(const MeshPtr& mesh) const;
    mutable std::vector<CachedBounds> bounds_;
};

}  // namespace engine
