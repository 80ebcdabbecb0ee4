#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// The cover shown while the game starts; it lifts on the frame after the first one.
class LoadingPnl : public engine::Component {
public:
    static inline engine::Event<> FinishLoadingEvent;

    void OnCreate() override;
    void OnStart() override;
    void HideLoadingPnlDelay();
};

}  // namespace game
