/*
 * Keeps an empty back-key handler subscribed while the component is enabled.
 */
#include "game/ui/Managers.h"

#include "game/core/UIMessager.h"

namespace game {

void Managers::OnEnable() { UIMessager::EscClickEvent.Subscribe(this, &Managers::EscClickEvent); }
void Managers::OnDisable() { UIMessager::EscClickEvent.Unsubscribe(this, &Managers::EscClickEvent); }

}  // namespace game
