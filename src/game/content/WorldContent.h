#pragma once

namespace game {

struct SceneContent;

// The playing field: camera rig and camera, light, sky boxes, the CarVsCops ground and the
// LoopDrive track.
struct WorldRefs {};

void BuildWorld(SceneContent& content);

}  // namespace game
