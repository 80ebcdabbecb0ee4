#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// The on-screen back button of a run: hidden until a run starts, gone at the car's death.
class BackButtonCtl : public engine::Component {
public:
    engine::Ref<engine::GameObject> BackButton;

    void OnStart() override { HideButton(); }
    void ShowButton() {
        if (BackButton) BackButton->SetActive(true);
    }
    void HideButton() {
        if (BackButton) BackButton->SetActive(false);
    }
};

}  // namespace game
