#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Reports a press of the button on its object as an analytics event named by the scene.
class M : public engine::Component {
public:
    std::string Page;
    std::string ButtonName;
    std::string ButtonType;
    std::string EventName;

    void OnCreate() override;
    void Md();
};

}  // namespace game
