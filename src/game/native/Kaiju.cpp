#include "game/native/Kaiju.h"

#include "engine/prefs/PrefStore.h"

namespace game {

void Kaiju::K() { prefs().SetInt("kaiju", prefs().GetInt("kaiju", 0) + 1); }

}  // namespace game
