#pragma once

namespace game {

struct SceneContent;

// The chase: the pools of police cars, big police cars, missiles, the helicopter and coins with
// their templates, the enemy spawner and the coin manager.
void BuildChase(SceneContent& content);

}  // namespace game
