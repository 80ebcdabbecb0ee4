#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/PartsTracker.h"

namespace engine::ui {

// Something drawn in a control's rectangle. A graphic with raycastTarget set is what the
// pointer hits; the press then goes to the nearest object at or above it that listens.
// A disabled graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

private:
    detail::PartsTracker tracker_;
};

}  // namespace engine::ui
