/*
 * Runs a passenger's trips as routines. GoToStation and EnterWagon start WalkOff and Board, which
 * both wait kStartDelay, reparent the passenger and then hand three points to SteppedJumpProcess.
 * Boarding ends by freeing the body, seating the passenger, dropping the fare coin and raising
 * OnEnteredWagon, in that order. Station and wagon are held as Refs, because either may be
 * destroyed during the wait.
 */
#include "game/train/Passenger.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/motion/Tweens.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/economy/CurrencyCollectable.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_Passengers.h"
#include "game/utils/GenericCoroutines.h"
#include "game/utils/ObjectPool.h"
#include "game/utils/TransformExtensions.h"

namespace Orvane {
namespace {
const int kRunning = engine::Animator::StringToHash("running");
const int kSitting = engine::Animator::StringToHash("sitting");
using KobResources::KobUtils::GenericCoroutines;
}  // namespace

std::string Passenger::Validate() const {
  // The negated test also refuses NaN, which `speed <= 0` would let through. SteppedJumpProcess
  // divides by speed.
  if (!(speed > 0.0f)) return "speed must be above 0 (got " + std::to_string(speed) + ")";
  if (coinValue < 0) return "coinValue must not be negative";
  return {};
}

void Passenger::Awake() {
  animator = GetObject().GetComponentInChildren<engine::Animator>(true);
  body = GetComponent<engine::Rigidbody>();
}

void Passenger::GoToStation(TrainStation& station, const std::array<glm::vec3, 2>& waypoints) {
  engine::StartRoutine(*this, WalkOff(&station, waypoints));
}

void Passenger::EnterWagon(Wagon_Passengers& wagon, const std::array<glm::vec3, 3>& waypoints) {
  engine::StartRoutine(*this, Board(&wagon, waypoints));
}

engine::Routine Passenger::WalkOff(engine::Ref<TrainStation> station, std::array<glm::vec3, 2> waypoints) {
  // Undoes the non-kinematic state that boarding left, so forces do not push the body while the
  // walk sets its position.
  EnableKinematic();
  SetSitting(false);
  co_await engine::Seconds(kStartDelay);
  TrainStation* s = station.Get();
  // With the station gone there is no exit to walk to, so the passenger stays where it is, under
  // its old parent.
  if (!s) co_return;
  GetObject().SetParent(&s->GetObject(), true);
  // Walked-off passengers gather around the exit rather than on one spot.
  const glm::vec2 spread = engine::Random::InsideUnitCircle() * kExitSpread;
  const glm::vec3 exit = s->PassengerExitPosition() + glm::vec3(spread.x, 0.0f, spread.y);
  co_await SteppedJumpProcess(waypoints[0], waypoints[1], exit);
}

engine::Routine Passenger::Board(engine::Ref<Wagon_Passengers> wagon, std::array<glm::vec3, 3> waypoints) {
  co_await engine::Seconds(kStartDelay);
  if (Wagon_Passengers* w = wagon.Get()) GetObject().SetParent(&w->GetObject(), true);
  co_await SteppedJumpProcess(waypoints[0], waypoints[1], waypoints[2]);
  // Zero asks for no timed return, so the body stays non-kinematic until something calls
  // EnableKinematic, as WalkOff does.
  DisableKinematic(0.0f);
  SetSitting(true);
  co_await engine::Seconds(kSettleTime);
  DropCoin(&Wagon_Passengers::FareCollected);
  OnEnteredWagon.Raise(*this);
}

engine::Routine Passenger::SteppedJumpProcess(glm::vec3 pos1, glm::vec3 pos2, glm::vec3 pos3) {
  engine::Ref<engine::Object> self = &GetObject();
  SetRunning(true);
  FaceHorizontally(pos1);
  // Distance over speed gives the duration: 6 units at a speed of 3 take 2 seconds.
  co_await TransformExtensions::SmoothMovement(self, pos1, glm::distance(GetTransform().Position(), pos1) / speed);
  FaceHorizontally(pos2);
  engine::Tweens::Jump(GetObject(), pos2, kJumpHeight, 1, kJumpTime);
  // The jump runs on its own, so this wait of equal length lets it land before the last run
  // measures its distance.
  co_await engine::Seconds(kJumpTime);
  FaceHorizontally(pos3);
  co_await TransformExtensions::SmoothMovement(self, pos3, glm::distance(GetTransform().Position(), pos3) / speed);
  SetRunning(false);
}

void Passenger::FaceHorizontally(const glm::vec3& target) {
  engine::Transform& t = GetTransform();
  glm::vec3 direction = target - t.Position();
  direction.y = 0.0f;
  // A target straight above or below leaves no horizontal direction, so the current facing is
  // kept.
  if (glm::dot(direction, direction) < 1e-8f) return;
  t.LookAt(t.Position() + direction);
}

void Passenger::SetRunning(bool running) {
  // Set even without an animator, so IsMoving stays right for a passenger that has none.
  moving_ = running;
  if (engine::Animator* a = animator.Get()) a->SetBool(kRunning, running);
}

void Passenger::SetSitting(bool sitting) {
  if (engine::Animator* a = animator.Get()) a->SetBool(kSitting, sitting);
}

// The drop point is taken now; the coin appears a moment later, so coins of passengers settling
// together do not pop in step.
void Passenger::DropCoin(std::function<void()> paid) {
  const glm::vec3 at = GetTransform().Position() + glm::vec3(0.0f, coinDropHeight, 0.0f);
  const int value = coinValue;
  GenericCoroutines::DoAfterTime(
      engine::Random::Range(0.0f, kMaxCoinDelay),
      [at, value, paid = std::move(paid)] {
        using KobResources::KobUtils::ObjectPool;
        engine::Object* coin = ObjectPool::GetObject(kCoinPoolId, at, glm::quat(1, 0, 0, 0), false);
        if (!coin) return;
        if (auto* pickup = coin->GetComponentInChildren<CoinUI::CurrencyCollectable>(true)) {
          pickup->SetValue(value);
          pickup->OnceCollected(paid);
        }
        // Switched on last, when its value and callback are already in place.
        coin->SetActive(true);
      },
      this);
}

void Passenger::SetKinematic(bool kinematic) {
  if (engine::Rigidbody* rb = body.Get()) {
    // Clearing the velocity first makes the freed body start from rest.
    if (!kinematic) rb->SetVelocity(glm::vec3(0.0f));
    rb->SetIsKinematic(kinematic);
  }
}

void Passenger::DisableKinematic(float time) {
  SetKinematic(false);
  if (time <= 0.0f) return;
  // The Ref lets the delayed call notice that the passenger has been destroyed meanwhile.
  engine::Ref<Passenger> self = this;
  GenericCoroutines::DoAfterTime(
      time,
      [self] {
        if (Passenger* p = self.Get()) p->EnableKinematic();
      },
      self);
}

void Passenger::EnableKinematic() { SetKinematic(true); }

ORVANE_REGISTER_COMPONENT(Passenger);

}  // namespace Orvane
