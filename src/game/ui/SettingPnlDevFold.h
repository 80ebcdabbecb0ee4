#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

// The developer section of the settings panel, folded away from players: the panel shows its
// players' controls only until the fold button opens the section, and the controls around it
// move to their places in the taller layout. The panel folds it again each time it shows.
class SettingPnlDevFold : public engine::Component {
public:
    // A rectangle placed and sized differently in the two layouts.
    struct Placement {
        engine::Ref<engine::ui::RectTransform> rect;
        engine::Vec2 foldedPos, foldedSize;
        engine::Vec2 unfoldedPos, unfoldedSize;
    };

    engine::Ref<engine::GameObject> devSection;
    std::vector<Placement> places;

    // Records the rectangle's current size for both layouts and puts it in the current one.
    void Place(engine::ui::RectTransform* rect, engine::Vec2 foldedPos, engine::Vec2 unfoldedPos);
    void Place(engine::ui::RectTransform* rect, engine::Vec2 foldedPos, engine::Vec2 foldedSize,
               engine::Vec2 unfoldedPos, engine::Vec2 unfoldedSize);

    bool unfolded() const { return unfolded_; }
    void SetUnfolded(bool on);
    void Toggle() { SetUnfolded(!unfolded_); }

private:
    void Apply(const Placement& p) const;
    bool unfolded_ = false;
};

}  // namespace game
