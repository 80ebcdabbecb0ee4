#pragma once
#include "game/native/Nativebridge.h"

namespace game::ads {

// The advertising calls the panels make, through the one bridge (which does nothing off Android).
inline void Banner(bool show) {
    if (Nativebridge* b = Nativebridge::Instance()) b->ShowBanner(show);
}
inline void RectAd(bool show) {
    if (Nativebridge* b = Nativebridge::Instance()) b->ShowRectAd(show);
}
inline void PacedInterstitial() {
    if (Nativebridge* b = Nativebridge::Instance()) b->ShowInterstitialInDuration();
}

}  // namespace game::ads
