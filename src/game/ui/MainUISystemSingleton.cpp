#include "game/ui/MainUISystemSingleton.h"

namespace game {

void MainUISystemSingleton::OnStart() {
    // The engine removes whole objects only; a switched-off component is as good as removed here,
    // since this one has no behaviour of its own beyond taking the slot.
    if (Instance.get())
        SetEnabled(false);
    else
        Instance = engine::Ref<MainUISystemSingleton>(this);
}

}  // namespace game
