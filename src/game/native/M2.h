#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Reports a press of the button on its object as a "Button_Event" carrying the rating count.
class M2 : public engine::Component {
public:
    std::string Page;
    std::string ButtonName;
    std::string ButtonType;

    void OnCreate() override;
    void Md();
};

}  // namespace game
