#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PartsTracker.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Shows, hides and locks a whole subtree of controls. Nested groups multiply their alphas and
// combine their flags: a control takes input only if every group above it is interactable and
// blocks input. A disabled group component counts as absent.
class DisplayGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;

    void Show() { alpha = 1; interactable = true; blocksInput = true; }
    void Hide() { alpha = 0; interactable = false; blocksInput = false; }

private:
    detail::PartsTracker tracker_;
};

// The effect of every group on the object and its ancestors.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
    void Combine(const DisplayGroup& g) {
        alpha *= g.alpha;
        interactable = interactable && g.interactable;
        blocksInput = blocksInput && g.blocksInput;
    }
};
GroupState EffectiveGroupState(const GameObject& object);
float EffectiveAlpha(const GameObject& object);
bool EffectiveInteractable(const GameObject& object);
bool EffectiveBlocksInput(const GameObject& object);

}  // namespace engine::ui
