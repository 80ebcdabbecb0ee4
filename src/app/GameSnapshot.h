#pragma once

namespace engine { class Scene; }

namespace app {

class SnapshotWriter;

// Adds the game's members to every snapshot: the state machine (topPanel, gameState, gameMode,
// operateMode, isGameOverButPnlNotShowing), the run (score, inGameTime, restReviveTimes) and the
// stored coin balance, the player car, the active enemies of each pool tag (with the player car,
// each with where the game camera shows it), the shown state of
// every panel (display group) and the text of every shown text.
void AddGameSnapshot(SnapshotWriter& writer, engine::Scene& scene);

}  // namespace app
