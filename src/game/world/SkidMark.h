#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace game {

// Lays tyre marks: a mark rides under the wheel while it touches the ground, and is left in the
// world where the wheel leaves it. Marks left behind are not removed here.
class SkidMark : public engine::Component {
public:
    engine::Template skidMarkPrefab;
    engine::Ref<engine::GameObject> skidMark;  // the mark now attached, or none

    static constexpr float groundRayLength = 0.1f;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void AttachNewMark();
};

}  // namespace game
