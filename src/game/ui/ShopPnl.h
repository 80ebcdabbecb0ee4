#pragma once
#include "game/ui/BasePanel.h"

namespace game {

// A plain panel: show and hide only.
class ShopPnl : public BasePanel {};

}  // namespace game
