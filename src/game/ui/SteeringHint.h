#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Text;
}

namespace game {

// On the mode start screen, until the player's first run in the chosen mode: how the chosen
// steering style works. The first run of a mode stores "<mode>SteeringHintDone" = 1 and the
// hint for that mode is gone for good.
class SteeringHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> card;  // a child, shown and hidden
    engine::Ref<engine::ui::Text> hint;    // the card's text

    // The stored key of the current mode, and the hint's text for the current mode, style and
    // language.
    static std::string DoneKey();
    static std::string HintText();

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void MarkDone();
};

}  // namespace game
