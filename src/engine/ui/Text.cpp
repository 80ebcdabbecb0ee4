/*
 * Enters a text in its scene's UiSystem when enabled and takes it out when disabled.
 */
#include "engine/ui/Text.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Text::OnEnable() { UiSystem::Ensure(scene()).Register(this); }

void Text::OnDisable() {
    if (auto* ui = scene().GetSystem<UiSystem>()) ui->Unregister(this);
}

}  // namespace engine::ui
