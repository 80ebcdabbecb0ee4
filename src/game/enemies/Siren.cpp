/*
 * A repeating timer darkens every lamp, then lights the one at an index alternating between 0 and
 * 1; fewer than two lamps are left untouched.
 */
#include "game/enemies/Siren.h"

namespace game {

void Siren::OnStart() { InvokeRepeating(&Siren::AnimateSiren, kFlashInterval, kFlashInterval); }

void Siren::AnimateSiren() {
    if (lights.size() < 2) return;
    for (auto& lamp : lights)
        if (lamp) lamp->SetActive(false);
    if (i >= 0 && static_cast<std::size_t>(i) < lights.size())
        if (auto& lamp = lights[static_cast<std::size_t>(i)]) lamp->SetActive(true);
    i = i == 1 ? 0 : i + 1;
}

}  // namespace game
