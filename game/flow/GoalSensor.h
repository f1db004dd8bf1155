#pragma once
// Reads the game into the state the goal rules look at (GoalRules): the wallet, the tutorial's
// step and its shown arrow, the nearest ore (lying near the player, in the loaded terrains), the
// rail's frontier, the train, the next station the built rail reaches and the wagons. It only
// reads, and walks no scene: the terrains come from MiningTerrain's list, lying pieces from the
// physics world around the player, the stations from their own list.
#include <glm/glm.hpp>

#include <vector>

#include "game/flow/GoalRules.h"

namespace engine {
class Collider;
}  // namespace engine

namespace Orvane {

class MiningTerrain;
class TrainStation;
class TutorialPanel;

class GoalSensor {
 public:
  float pickupRadius = 7.0f;  // units around the player within which lying pieces are looked for

  // The state around the player at `player`; `tutorial` may be null (no tutorial in the scene).
  GoalState Read(glm::vec3 player, const TutorialPanel* tutorial);

 private:
  void ReadTutorial(GoalState& out, const TutorialPanel* tutorial) const;
  void ReadBlocks(GoalState& out, glm::vec2 player);
  void ReadPieces(GoalState& out, glm::vec3 player);
  void ReadRail(GoalState& out);
  void ReadTrain(GoalState& out) const;

  std::vector<MiningTerrain*> terrains_;  // scratch, kept for its storage
  std::vector<engine::Collider*> near_;
  std::vector<TrainStation*> stations_;
};

}  // namespace Orvane
