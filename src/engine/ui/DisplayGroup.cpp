/*
 * Walks from an object up through its parents and folds each live, enabled group into one
 * GroupState: two alphas of 0.5 give 0.25. Each helper repeats the whole walk, so callers needing
 * several values should take the state once.
 */
#include "engine/ui/DisplayGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

GroupState EffectiveGroupState(const GameObject& object) {
    GroupState s;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<const DisplayGroup*>(c.get()); g && g->IsAlive() && g->enabled()) s.Combine(*g);
    return s;
}

float EffectiveAlpha(const GameObject& object) { return EffectiveGroupState(object).alpha; }
bool EffectiveInteractable(const GameObject& object) { return EffectiveGroupState(object).interactable; }
bool EffectiveBlocksInput(const GameObject& object) { return EffectiveGroupState(object).blocksInput; }

}  // namespace engine::ui
