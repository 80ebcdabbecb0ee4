#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Base of the controls the player operates. A control answers only while it is interactable
// itself, live, and every display group above it is interactable.
class Selectable : public Component {
public:
    bool interactable = true;
    bool IsInteractable() const;
};

}  // namespace engine::ui
