#pragma once
// The autoplay bot's errands along the railway: what a player does between two spells of mining.
// Each frame it looks at the current zone's rail, the train and the wagons and says where the
// player should walk, or that the bot should go on mining:
//  - with iron enough for the next few segments of the zone's rail (or the rest of it), walk into
//    the frontier segment's pay area and stay at the frontier until the iron is spent;
//  - with the rail paid, the tutorial asking for it, or the built rail reaching a station not yet
//    visited, walk into the cabin's boarding area (out and in again when the train did not take
//    the miner), then rest aboard while the train rides;
//  - along the rail it walks in a lane beside it, clear of the train and of stations' barriers;
//  - after a stop at a station, sell the gold at the gold buyer and, when the coins cover an
//    upgrade, stand at the upgrade wagon while the shopper taps the buttons; then board again;
//    between stations, walk to the standing train's wagons when the coins cover an upgrade.
// It reads the scene and never sets game state; the bot turns its goal into joystick pushes.
#include <glm/vec2.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Spline;
}  // namespace engine

namespace Orvane {

class AutoplayShopper;
class Interactable;
class RailSpawner;
class Train;
class TrainStation;
class Wagon;
class Zone;

class AutoplayRider {
 public:
  enum class Errand { Mine, Rest, Walk };

  // Listens to the train, the stations and the end of the line through `host` (the bot), while
  // the host is switched on.
  void Connect(engine::Behaviour& host);

  // This frame's errand; with Walk, `goal` is where to go (world x, z).
  Errand Step(glm::vec2 player, const AutoplayShopper& shopper, glm::vec2& goal);
  // The way to `goal`: straight, or when the straight way crosses the rail where the train stands,
  // to the lane beside the train's nearer end first (a train is no wall to dig through).
  glm::vec2 AroundTheTrain(glm::vec2 player, glm::vec2 goal) const;
  // A point by the rail: units along it and signed units beside it.
  struct RailPoint {
    float along = 0.0f;
    float lateral = 0.0f;
  };
  // AroundTheTrain's choice in rail coordinates, for a train covering [rear, front] of a rail that
  // runs from `railStart` to `railEnd`: nothing when the straight way is clear; the lane beside the
  // nearer end on the player's side (an end whose crossing lies off the rail is no way round: the
  // zone's fence stands there, and wagons standing on the rail that led in reach back beyond this
  // rail's start); and from there (or from past that end) the lane on the goal's side.
  static std::optional<RailPoint> RoundTheTrain(RailPoint player, RailPoint goal, float rear, float front,
                                                float railStart = -std::numeric_limits<float>::infinity(),
                                                float railEnd = std::numeric_limits<float>::infinity());
  // Whether the train carries an upgrade wagon the player can walk to (unlocked: grown in).
  bool HasUpgradeWagon() const;
  // Whether the shopper may open the screen with its key: not while the train waits at a station
  // with an upgrade wagon, since there the bot walks up to the wagon (and brings a locked one into
  // view, which unlocks it) as a player does.
  bool MayOpenScreenByKey() const;
  // Segments' worth of iron gathered before walking to the rail: a pocketful, as a player pays.
  static constexpr int kPayBatch = 8;
  // Whether the iron is worth a walk to the frontier: it covers the frontier segment's remaining
  // price and the next kPayBatch - 1 segments at `price`, or all of the `segmentsLeft`.
  static bool WorthTheWalk(double iron, int frontierRemaining, int price, int segmentsLeft);
  // This frame's answer to "pay at the frontier?", given last frame's (`paying`).
  static bool KeepPaying(bool paying, double iron, int frontierRemaining, int price, int segmentsLeft);
  int Rides() const { return rides_; }
  int StationStops() const { return stationStops_; }
  bool ReachedTheEnd() const { return reachedEnd_; }

 private:
  bool Riding(const Train& train) const;
  static bool TrainSpan(const engine::Spline& spline, float& rear, float& front);
  // The next point towards `goal`: along a lane beside the rail when the goal lies further along
  // it (the train, the wagons and a station's barrier stand on the rail), straight when near.
  glm::vec2 ByTheRail(glm::vec2 player, glm::vec2 goal) const;
  bool PayGoal(glm::vec2 player, glm::vec2& goal);
  bool WagonsGoal(glm::vec2 player, const AutoplayShopper& shopper, glm::vec2& goal);
  void WagonErrandsDue(const Train& train, const AutoplayShopper& shopper);
  void BeginWagonErrands();
  void ResumeAtStation();
  bool BoardGoal(glm::vec2 player, Train& train, glm::vec2& goal);
  bool RideDue(const Train& train, const Zone& zone, const RailSpawner& rail);
  static bool Shown(const Wagon* wagon);

  bool wagonErrands_ = false;  // after a station stop, or with coins for an upgrade: the wagons' errands are due
  double errandsDoneAt_ = -1;  // game time the last round of wagon errands ended
  bool soldGold_ = false;      // this stop's sale is done (or there was nothing to sell)
  double upgradeSince_ = -1;   // game time the player has stood at the upgrade wagon since
  double offSince_ = -1;       // game time the player got off at this station
  bool paying_ = false;        // started paying at the frontier: go on until the iron is spent
  double boardingSince_ = -1;  // game time since the player has stood in the boarding area
  double stepOutUntil_ = -1;   // stepping out of the boarding area to walk in again
  bool reachedEnd_ = false;
  static constexpr double kResumeWindow = 3.0;  // game seconds after the start to look for a station stop
  double firstStep_ = -1;                       // game time of the first step
  bool resumeChecked_ = false;
  std::vector<TrainStation*> stations_;  // scratch of RideDue and ResumeAtStation, kept for its storage
  int rides_ = 0;
  int stationStops_ = 0;
};

}  // namespace Orvane
