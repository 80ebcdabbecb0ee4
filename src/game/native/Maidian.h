#pragma once
#include "engine/core/Component.h"

namespace game {

// Banner switch for scene bindings, the analytics event names, and the skin in use.
class Maidian : public engine::Component {
public:
    static constexpr const char* Button_Event = "Button_Event";
    static constexpr const char* Video_Event = "Video_Event";
    static constexpr const char* Mode_Event = "Mode_Event";

    void ShowBanner(bool t);
    // The stored skin in use ("UsingSkinIndex", 0 when absent).
    static int CarNo();
};

}  // namespace game
