#pragma once
// The one train: a locomotive followed by its wagons, each on a spline follower. It drives along
// the current zone's rail while the miner rides in the cabin (or with autoMove), only as far as
// the rail is built, and stops when a probe in front of the locomotive meets a blocker (a
// station's closed barrier). At the end of a zone's rail it rolls on through the zone's
// transition rail onto the next zone's rail. The locomotive's position is saved per zone.
//
// The followers move themselves once per frame; the decisions (start, speed, stop) are taken
// once per physics step, and after the frame's movement the train is pulled back onto its
// stopping point if a frame carried it past, so it is never drawn or saved beyond it.
#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineFollower.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/VirtualCamera.h"
#include "game/spine/FeatureEvents.h"
#include "game/spine/SingletonBase.h"

namespace Orvane {

class Interactable;
class RailSpawner;
class Wagon;
class ZoneView;

class Train final : public SingletonBase<Train> {
  ORVANE_COMPONENT(Train)
 public:
  static inline engine::Event<> OnTrainStartedMoving;
  static constexpr auto& OnTrainStoppedMoving = TrainEvents::OnTrainStoppedMoving;
  // (true, trainCamera) when the miner has boarded, (false, trainCamera) when it has left.
  static inline engine::Event<bool, engine::VirtualCamera*> OnMustChangeToTrainCamera;
  static constexpr const char* kPositionSuffix = "-TrainPosition";
  static constexpr float kProbeLength = 0.5f;  // units the blocker probe is swept forward

  bool autoMove = false;
  float moveSpeed = 6.0f;         // units per second at full speed
  float timeForFullSpeed = 2.0f;  // seconds of the linear speed-up from standing
  engine::Ref<engine::VirtualCamera> trainCamera;
  float offsetToFinishingRails = 0.5f;  // segments before the first unbuilt one where it stops
  engine::Ref<engine::SplineFollower> locomotiveController;
  glm::vec3 blockSensorDistance{0.0f, 1.0f, 2.0f};  // probe start, locomotive-local units
  float blockSensorRadius = 0.5f;                   // units
  engine::LayerMask blockLayer;
  engine::Ref<Interactable> trainInteractable;  // the boarding area around the cabin
  // Walking into the locomotive boards it from any side: its collider this close ahead of the
  // miner's centre along the miner's walk (units).
  float boardReach = 0.8f;
  engine::Ref<engine::Object> playerOnboardPosition;  // the miner rides as its child
  engine::Ref<engine::Object> cabinIndicator;         // shown while idle, empty and able to move
  float locomotiveDistanceAfter = 0.5f;               // gap behind the locomotive, units
  std::vector<engine::Ref<Wagon>> wagons;             // in order behind the locomotive
  engine::SceneEvent startMovingEvent;
  engine::SceneEvent stopMovingEvent;

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // Run-time state.
  bool initialized = false;
  bool blockedPath = false;
  bool isPlayerUp = false;
  bool isMoving = false;
  bool isTransitioning = false;
  engine::Ref<engine::Spline> currentSpline;
  engine::Ref<engine::Spline> nextSpline;
  engine::Ref<RailSpawner> currentRailSpawner;
  float targetPositionInSpline = 0.0f;  // units along currentSpline where the train must stop
  int numberWagonsReachedEndOfSpline = 0;
  std::array<engine::RaycastHit, 1> hitBuffer{};
  float currentSpeed = 0.0f;
  double moveStartTime = 0.0;

  bool AutoMove() const { return autoMove; }
  void SetAutoMove(bool b) { autoMove = b; }
  bool HasPlayerUp() const { return isPlayerUp; }
  float MoveSpeed() const { return moveSpeed; }
  // Stores the speed and gives it to every follower at once.
  void SetMoveSpeed(float speed);

  // Recomputes and returns the stopping point on the current spline.
  float FindTargetPosition();
  // Where the train would stop if it set off now (what FindTargetPosition stores), without storing it.
  float StoppingPoint() const;
  bool VerifyBlockedPath();
  bool CanMove();
  // The locomotive at `position` along the current spline, each wagon behind the one in front
  // at their gaps, measured along the rail (onto the previous spline when it is known).
  void SetTrainPosition(float position);
  // The spline a follower takes after reaching the end of `from`; null while not known yet.
  engine::Spline* SplineAfter(const engine::Spline* from) const;

  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 protected:
  bool OnAwake() override;

 private:
  void ZoneEntered(ZoneView& zone);
  void ZoneExited(ZoneView& zone);
  void ResumeInZone(const ZoneView& zone);
  void EndOfSpline(engine::SplineFollower& follower);
  void PassedSpline();
  void EnterExitTrain(bool entering);
  void PlayerEntered();
  bool MinerWalksIntoLocomotive();
  void StartMoving();
  void SpeedUp();
  void RollBetweenZones();
  void StopMoving();
  void DriveAsIdle();
  void SavePosition();
  void SetSpeedAll(float speed);
  void PauseAll();
  void SetIndicator(bool shown);
  void Extend(engine::Spline* spline);
  void LayOut(float position, bool acrossSplines);
  void Place(engine::SplineFollower& follower, std::ptrdiff_t index, float distance, bool across) const;
  std::ptrdiff_t RouteIndex(const engine::Spline* spline) const;
  std::vector<engine::SplineFollower*> Followers() const;

  // The splines the train rides, in order: a zone's rail, its transition rail, the next zone's
  // rail... Each follower takes the one after its own, so a wagon still on the old rail never
  // skips ahead to where the locomotive already is.
  std::vector<engine::Ref<engine::Spline>> route_;
  engine::Ref<ZoneView> keyZone_;
  std::string positionKey_;
  float lastSaved_ = -1.0f;
  bool waitingForRail_ = false;  // the locomotive stands at the end of the known route
};

}  // namespace Orvane
