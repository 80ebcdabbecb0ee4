#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with one material per submesh slot (our meshes have one; extra materials
// are drawn over the same triangles, which is how an outline or glow pass is layered).
class MeshRenderer : public RenderComponent<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) { sharedMaterials.push_back(std::move(mat)); }

    MeshPtr mesh;
    std::vector<MaterialPtr> sharedMaterials;
    int layer = 0;  // cameras draw the layers in their culling mask

    // The first shared material, or null.
    MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its first material, made on first use, so that changing it
    // leaves other objects that share the original alone. Null when there is no material.
    Material* material();
    const std::vector<MaterialPtr>& materials();  // own copies of every slot

private:
    std::vector<bool> owned_;
    void Own(std::size_t slot);
};

}  // namespace engine
