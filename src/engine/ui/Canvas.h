#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/PartsTracker.h"

namespace engine::ui {

// The root of a tree of screen controls. Its rectangle is the whole screen in layout units, and
// the 750 x 1334 reference canvas always fits inside it: scale (pixels per unit) is screen
// height / 1334, or screen width / 750 on a screen narrower than the reference's shape, so the
// canvas is 1334 units high and wider on a wide screen, 750 wide and taller on a tall one. Controls
// anchored to the canvas's edges follow them. It follows the scene's screen size whenever it is read.
// Canvases draw in ascending sortOrder (ties: the one created first is below). A canvas inside
// another canvas's tree is a root of its own: it covers the screen and draws by its own order.
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 750;
    static constexpr float kReferenceHeight = 1334;

    int sortOrder = 0;

    float scale() const;    // pixels per layout unit
    Vec2 size() const;      // layout units
    unsigned sequence() const { return sequence_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    unsigned sequence_ = 0;
    detail::PartsTracker tracker_;
};

}  // namespace engine::ui
