/*
 * Works the answer out afresh on each call, asking the groups last.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/DisplayGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && EffectiveInteractable(gameObject());
}

}  // namespace engine::ui
