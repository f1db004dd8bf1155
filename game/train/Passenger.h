#pragma once
// A passenger: waits on a station's platform, runs and jumps into the passenger wagon (dropping a
// coin once seated), or runs and jumps out of it to the station. It moves by a stepped jump: a
// run to a first point, a jump to a second, a run to a third. Its animator's bool "running" is
// on while it moves, "sitting" while it rides.
#include <glm/glm.hpp>

#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/motion/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace Orvane {

class TrainStation;
class Wagon_Passengers;

class Passenger final : public engine::Behaviour {
  ORVANE_COMPONENT(Passenger)
 public:
  static constexpr const char* kCoinPoolId = "Coin";
  static constexpr float kStartDelay = 0.5f;    // seconds before a walk-off or boarding starts
  static constexpr float kJumpHeight = 2.0f;    // world units, the jump through the door
  static constexpr float kJumpTime = 1.0f;      // seconds
  static constexpr float kSettleTime = 0.3f;    // seconds from landing on the seat to the coin
  static constexpr float kMaxCoinDelay = 0.5f;  // seconds, the coin appears after 0 to this
  static constexpr float kExitSpread = 0.75f;   // world units around the station's exit point

  // Raised when a passenger has settled in the wagon.
  static inline engine::Signal<Passenger, Passenger&> OnEnteredWagon;

  int WagonIndex = -1;                 // seat number in the wagon; -1 when not aboard
  float speed = 3.0f;                  // world units per second, running
  int coinValue = 1;                   // coins paid on boarding
  float coinDropHeight = 1.5f;         // world units above the passenger where its coin appears
  engine::Ref<engine::Text> nameText;  // its name tag: a station's nominator names it, or the wagon recreating it

  void Reflect(engine::Visitor& v) override {
    v("speed", speed);
    v("coinValue", coinValue);
    v("coinDropHeight", coinDropHeight);
    v("nameText", nameText);
  }
  std::string Validate() const override;

  // Run-time state, found when created.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody> body;

  // Door point, then platform point; the walk ends at the station's exit.
  void GoToStation(TrainStation& station, const std::array<glm::vec3, 2>& waypoints);
  // Platform point, door point, seat.
  void EnterWagon(Wagon_Passengers& wagon, const std::array<glm::vec3, 3>& waypoints);
  // Non-kinematic now; kinematic again after `time` seconds of game time when time > 0.
  void DisableKinematic(float time);
  void EnableKinematic();
  void SetSitting(bool sitting);
  // The fare of a passenger who has sat down: a coin that appears above it and collects itself;
  // `paid` runs when it is collected.
  void DropCoin(std::function<void()> paid = {});
  bool IsMoving() const { return moving_; }

  engine::Routine SteppedJumpProcess(glm::vec3 pos1, glm::vec3 pos2, glm::vec3 pos3);

  void Awake() override;

 private:
  engine::Routine WalkOff(engine::Ref<TrainStation> station, std::array<glm::vec3, 2> waypoints);
  engine::Routine Board(engine::Ref<Wagon_Passengers> wagon, std::array<glm::vec3, 3> waypoints);
  void FaceHorizontally(const glm::vec3& target);
  void SetRunning(bool running);
  void SetKinematic(bool kinematic);

  bool moving_ = false;
};

}  // namespace Orvane
