#pragma once

namespace game {

struct SceneContent;

// The screen layer: the canvas and every panel with its controls.
struct ScreenRefs {};

void BuildScreens(SceneContent& content);

}  // namespace game
