#pragma once
#include "engine/core/Component.h"

namespace game {

class BasePanel;

// What the scene's buttons call to open or close a panel.
class PanelManager : public engine::Component {
public:
    void OpenPanel(BasePanel* panel);
    void ClosePanel(BasePanel* panel);
};

}  // namespace game
