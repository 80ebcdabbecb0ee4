/*
 * Gives each renderer a private clone of a shared material the first time one is asked for, and
 * keeps a flag per slot so the clone is made once.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    // Clearing the flag makes the next material() call clone the newly shared material.
    if (!owned_.empty()) owned_.front() = false;
}

void MeshRenderer::Own(std::size_t slot) {
    if (owned_.size() < sharedMaterials.size()) owned_.resize(sharedMaterials.size(), false);
    if (owned_[slot] || !sharedMaterials[slot]) return;
    sharedMaterials[slot] = sharedMaterials[slot]->Clone();
    owned_[slot] = true;
}

Material* MeshRenderer::material() {
    if (sharedMaterials.empty()) return nullptr;
    Own(0);
    return sharedMaterials.front().get();
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) Own(i);
    return sharedMaterials;
}

}  // namespace engine
