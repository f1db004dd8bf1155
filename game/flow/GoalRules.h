#pragma once
// The next thing worth doing, as the on-screen pointer shows it: a table of rules in priority
// order, each a kind of goal, when it applies and which place of the state it leads to. The
// first rule that applies and whose place is known wins.
//
// While the tutorial runs its step decides: the step's own target (its world arrow for steps 1 to
// 4, then the block to hit, the buyer wagon, the upgrade wagon), or while the step cannot be done
// yet what it waits for (iron for the rail, gold for the sale, coins for the upgrade). The ride
// to the station leads to the rail's frontier or the ore until the built rail reaches a station.
// Afterwards: riding, the station ahead; coins that cover an upgrade, the upgrade wagon; gold,
// the buyer wagon; the rail reaching a station not yet visited (or the zone's end), the train;
// iron that covers the frontier segment, the frontier; else the nearest ore, else the frontier.
#include <glm/glm.hpp>

#include <optional>
#include <string_view>

#include "game/flow/TutorialWait.h"

namespace engine {
class Object;
}  // namespace engine

namespace Orvane {

enum class GoalKind { None, Ore, GoldOre, TutorialBlock, Frontier, Train, Station, BuyerWagon, UpgradeWagon };
std::string_view GoalKindName(GoalKind kind);

// A place to lead to: a world point, and the object standing there when there is one (it may move,
// as the wagons of a riding train do).
struct GoalPlace {
  glm::vec3 point{0.0f};
  engine::Object* object = nullptr;  // valid in the frame the state was read
  bool marked = false;               // one of the tutorial's world arrows already stands over it
};

struct Goal {
  GoalKind kind = GoalKind::None;
  GoalPlace place;
};

// What the rules look at: read from the game a few times a second (NextGoal), or set by a test.
struct GoalState {
  static constexpr int kNoTutorial = -1;
  int tutorialStep = kNoTutorial;  // the step in progress (0 to 7); any other value: none (over)
  TutorialWait::Wallet wallet;
  std::optional<double> cheapestUpgrade;  // the lowest price of the upgrades' next levels
  bool riding = false;
  bool railComplete = false;                       // the current zone's rail is all built
  std::optional<GoalPlace> tutorialArrow;          // the world arrow the tutorial's step shows
  std::optional<GoalPlace> ore, ironOre, goldOre;  // a lying piece near, else the nearest block holding ore
  std::optional<GoalPlace> tutorialBlock;          // the kind the tutorial asks to hit, one holding gold if any
  std::optional<GoalPlace> frontier;               // the frontier segment's pay area
  std::optional<GoalPlace> train;                  // the cabin's boarding area
  std::optional<GoalPlace> station;                // the next station not visited yet that the built rail reaches
  std::optional<GoalPlace> buyer, upgrades;        // the wagons' areas, when the train has them
};

class GoalRules {
 public:
  static Goal Pick(const GoalState& state);
};

}  // namespace Orvane
