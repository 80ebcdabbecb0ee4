/*
 * Adds one to a stored counter on each call.
 */
#include "game/native/Kaiju.h"

#include "engine/prefs/PrefStore.h"

namespace game {

void Kaiju::K() { prefs().AddInt("kaiju", 1); }

}  // namespace game
