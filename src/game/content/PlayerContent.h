#pragma once

namespace game {

struct SceneContent;

// The player car, its skins and effects.
struct PlayerRefs {};

void BuildPlayer(SceneContent& content);

}  // namespace game
