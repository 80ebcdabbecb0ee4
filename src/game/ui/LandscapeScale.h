#pragma once
#include "engine/core/Component.h"

namespace game {

// Grows its object (and what it holds) by `landscapeScale` while the screen is wider than tall,
// and back to its own size otherwise, following a resized window. The canvas keeps the portrait
// reference height on a landscape screen, so its controls come out small there; a group pinned
// to a corner with its pivot on that corner grows from it and stays in it.
class LandscapeScale : public engine::Component {
public:
    float landscapeScale = 1;

    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace game
