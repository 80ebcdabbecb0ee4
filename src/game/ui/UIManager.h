#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"

namespace game {

// The menu controller: what the menu's controls call to choose a mode and start a run, and the
// holder of most screen references.
class UIManager : public engine::SingletonBehaviour<UIManager> {
public:
    engine::Ref<engine::GameObject> Add_T;
};

}  // namespace game
