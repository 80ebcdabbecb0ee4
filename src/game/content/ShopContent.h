#pragma once

namespace game {

struct SceneContent;

// The car shop's studio: the camera that shows the carousel (switched on while the shop is
// open) and the five stands. Runs after BuildScreens, BuildWorld and BuildPlayer.
void BuildShop(SceneContent& content);

}  // namespace game
