#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticRegistry.h"

namespace game {

// Keeps a single main UI object: a second one removes its own component at its first frame.
class MainUISystemSingleton : public engine::Component {
public:
    static inline engine::Static<engine::Ref<MainUISystemSingleton>> Instance{};

    void OnStart() override;
};

}  // namespace game
