#include "game/train/Train.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/store/StoreService.h"
#include "game/mining/Miner.h"
#include "game/mining/PlayerCharacterController.h"
#include "game/spine/Interactable.h"
#include "game/spine/ZoneView.h"
#include "game/train/RailSpawner.h"
#include "game/train/Wagon.h"

namespace Orvane {
namespace {

RailSpawner* RailSpawnerOf(const ZoneView& zone) { return zone.GetObject().GetComponentInChildren<RailSpawner>(); }

constexpr float kLeastWalk = 1e-3f;  // units a second: slower is standing

}  // namespace

void Train::Reflect(engine::Visitor& v) {
  SingletonBase::Reflect(v);
  v("autoMove", autoMove);
  v("moveSpeed", moveSpeed);
  v("timeForFullSpeed", timeForFullSpeed);
  v("trainCamera", trainCamera);
  v("offsetToFinishingRails", offsetToFinishingRails);
  v("locomotiveController", locomotiveController);
  v("blockSensorDistance", blockSensorDistance);
  v("blockSensorRadius", blockSensorRadius);
  v("blockLayer", blockLayer);
  v("trainInteractable", trainInteractable);
  v("boardReach", boardReach);
  v("playerOnboardPosition", playerOnboardPosition);
  v("cabinIndicator", cabinIndicator);
  v("locomotiveDistanceAfter", locomotiveDistanceAfter);
  v("wagons", wagons);
  v("startMovingEvent", startMovingEvent);
  v("stopMovingEvent", stopMovingEvent);
}

std::string Train::Validate() const {
  if (blockSensorRadius <= 0.0f) return "blockSensorRadius must be above 0";
  if (moveSpeed < 0.0f) return "moveSpeed must not be negative";
  if (!(boardReach >= 0.0f)) return "boardReach must not be negative";
  if (std::string e = startMovingEvent.Validate(); !e.empty()) return "startMovingEvent: " + e;
  if (std::string e = stopMovingEvent.Validate(); !e.empty()) return "stopMovingEvent: " + e;
  return {};
}

bool Train::OnAwake() {
  if (!SingletonBase::OnAwake()) return false;
  for (engine::SplineFollower* f : Followers()) {
    f->autoStart = false;
    f->Pause();
    ListenForLife(f->EndReached, [this](engine::SplineFollower& who) { EndOfSpline(who); });
  }
  SetMoveSpeed(moveSpeed);
  ListenForLife(Miner::OnEnterExitTrain, [this](bool b) { EnterExitTrain(b); });
  ListenForLife(ZoneView::OnZoneEnter, [this](ZoneView& z) { ZoneEntered(z); });
  ListenForLife(ZoneView::OnZoneExit, [this](ZoneView& z) { ZoneExited(z); });
  if (Interactable* area = trainInteractable.Get()) ListenForLife(area->OnPlayerEnter, [this] { PlayerEntered(); });
  if (engine::VirtualCamera* cam = trainCamera.Get()) cam->GetObject().SetActive(false);
  return true;
}

std::vector<engine::SplineFollower*> Train::Followers() const {
  std::vector<engine::SplineFollower*> out;
  out.reserve(wagons.size() + 1);
  if (engine::SplineFollower* loco = locomotiveController.Get()) out.push_back(loco);
  for (const engine::Ref<Wagon>& w : wagons)
    if (Wagon* wagon = w.Get())
      if (engine::SplineFollower* f = wagon->Controller()) out.push_back(f);
  return out;
}

void Train::SetMoveSpeed(float speed) {
  moveSpeed = speed;
  SetSpeedAll(speed);
}

void Train::SetSpeedAll(float speed) {
  if (engine::SplineFollower* loco = locomotiveController.Get()) loco->speed = speed;
  for (const engine::Ref<Wagon>& w : wagons)
    if (Wagon* wagon = w.Get())
      if (engine::SplineFollower* f = wagon->Controller()) f->speed = speed;
}

void Train::PauseAll() {
  if (engine::SplineFollower* loco = locomotiveController.Get()) loco->Pause();
  for (const engine::Ref<Wagon>& w : wagons)
    if (Wagon* wagon = w.Get())
      if (engine::SplineFollower* f = wagon->Controller()) f->Pause();
}

void Train::SetIndicator(bool shown) {
  if (engine::Object* o = cabinIndicator.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

float Train::FindTargetPosition() {
  const ZoneView* zone = ZoneView::Current();
  // A zone entered before its rail spawner was switched on (its children come on a frame at a time).
  if (!currentRailSpawner && zone) currentRailSpawner = RailSpawnerOf(*zone);
  targetPositionInSpline = StoppingPoint();
  return targetPositionInSpline;
}

float Train::StoppingPoint() const {
  const engine::Spline* spline = currentSpline.Get();
  const float length = spline ? spline->Length() : 0.0f;
  const ZoneView* zone = ZoneView::Current();
  const RailSpawner* rail = currentRailSpawner ? currentRailSpawner.Get() : zone ? RailSpawnerOf(*zone) : nullptr;
  if (isTransitioning || (rail && rail->IsLaidOut() && rail->IsLastSegment() && zone && zone->HasNext())) return length;
  if (!zone || !rail || zone->NumberOfSegments <= 0) return 0.0f;
  const float total = zone->SplineTotalDistance > 0.0f ? zone->SplineTotalDistance : length;
  // A rail still being laid out holds the train at its laid-out end.
  const int reachable = std::min(rail->CurrentSegment(), rail->LaidOutSegments());
  const float built = std::max(static_cast<float>(reachable) - offsetToFinishingRails, 0.0f);
  return total * built / static_cast<float>(zone->NumberOfSegments);
}

bool Train::VerifyBlockedPath() {
  blockedPath = false;
  const engine::SplineFollower* loco = locomotiveController.Get();
  if (!loco || blockLayer.value == 0 || blockSensorRadius <= 0.0f) return blockedPath;
  const engine::Transform& t = loco->GetTransform();
  const int hits = engine::Physics::SphereCastNonAlloc(t.TransformPoint(blockSensorDistance), blockSensorRadius,
                                                       t.Forward(), kProbeLength, hitBuffer, blockLayer.value, true);
  blockedPath = hits > 0;
  return blockedPath;
}

bool Train::CanMove() {
  FindTargetPosition();
  VerifyBlockedPath();
  const engine::SplineFollower* loco = locomotiveController.Get();
  return loco && loco->distance < targetPositionInSpline && !blockedPath;
}

void Train::FixedUpdate() {
  if (!initialized) return;
  if (isTransitioning) {
    RollBetweenZones();
    return;
  }
  if (!autoMove && !isPlayerUp) {
    DriveAsIdle();
    return;
  }
  if (CanMove()) {
    if (!isMoving) StartMoving();
    SpeedUp();
  } else if (isMoving) {
    StopMoving();
  }
  SavePosition();
}

void Train::SpeedUp() {
  const float ramp =
      timeForFullSpeed > 0.0f ? static_cast<float>((engine::Time::time() - moveStartTime) / timeForFullSpeed) : 1.0f;
  currentSpeed = moveSpeed * std::clamp(ramp, 0.0f, 1.0f);
  SetSpeedAll(currentSpeed);
}

// Between zones nothing stops the train, but a driven train still sets off and speeds up: one
// that crossed a zone's edge while starting (a restart on the transition rail, the player walking
// out of the zone to board it) would otherwise stand there for ever at the speed it had, 0.
void Train::RollBetweenZones() {
  if (!autoMove && !isPlayerUp) return;
  if (!isMoving) StartMoving();
  SpeedUp();
}

void Train::StartMoving() {
  isMoving = true;
  for (engine::SplineFollower* f : Followers()) f->Play();
  startMovingEvent.Invoke();
  OnTrainStartedMoving.Raise();
  moveStartTime = engine::Time::time();
  currentSpeed = 0.0f;
  SetIndicator(false);
}

// Immediate: there is no slowing down.
void Train::StopMoving() {
  isPlayerUp = false;
  isMoving = false;
  PauseAll();
  stopMovingEvent.Invoke();
  OnTrainStoppedMoving.Raise();
}

// Nobody drives: a moving train is paused without announcing it; a standing one shows its cabin
// indicator exactly while it could set off.
void Train::DriveAsIdle() {
  if (isMoving) {
    isMoving = false;
    PauseAll();
    SetIndicator(false);
    return;
  }
  const bool canMove = CanMove();
  SetIndicator(canMove);
  if (canMove && MinerWalksIntoLocomotive()) PlayerEntered();
}

// The key holds the distance from the start of the current zone's rail. Past its end, on the
// transition rail, the distance runs on from the rail's length, so a restart puts the train back
// on that transition rail; on any other zone's spline nothing is written, so one zone's key never
// holds a position on another zone's rail.
void Train::SavePosition() {
  ZoneView* zone = ZoneView::Current();
  const engine::SplineFollower* loco = locomotiveController.Get();
  if (!zone || !loco || !zone->Spline) return;
  const engine::Spline* on = loco->spline.Get();
  float distance = loco->distance;
  if (on == zone->TransitionSpline.Get() && on)
    distance += zone->Spline->Length();
  else if (on != zone->Spline.Get())
    return;
  if (zone != keyZone_.Get()) {
    keyZone_ = zone;
    positionKey_ = zone->ID + kPositionSuffix;  // built once per zone, not every step
    lastSaved_ = -1.0f;
  }
  if (distance == lastSaved_) return;
  lastSaved_ = distance;
  engine::Store().SetFloat(positionKey_, distance);
}

void Train::LateUpdate() {
  if (!initialized || isTransitioning || !isMoving) return;
  const engine::SplineFollower* loco = locomotiveController.Get();
  if (!loco || loco->spline.Get() != currentSpline.Get()) return;
  if (loco->distance > targetPositionInSpline) SetTrainPosition(targetPositionInSpline);
}

void Train::Update() {
  const engine::InputState& in = engine::Input();
  if (in.GetKeyDown(engine::KeyCode::F5))
    SetMoveSpeed(std::max(0.0f, moveSpeed - 1.0f));
  else if (in.GetKeyDown(engine::KeyCode::F6))
    SetMoveSpeed(moveSpeed + 1.0f);
}

void Train::PlayerEntered() {
  const engine::Object* spot = playerOnboardPosition.Get();
  if (autoMove || isPlayerUp || !spot || spot->ChildCount() > 0) return;
  // Asked only when boarding is possible: with no miner alive it is a search of the whole world.
  Miner* miner = Miner::Instance();
  if (!miner || !CanMove()) return;
  miner->GetUp(playerOnboardPosition->GetTransform());
}

// The boarding area catches a miner walking up to the cabin; this catches one walking into the
// front, the back or a side of the locomotive, or already standing in the area when the train
// became able to set off: a ray from the miner's middle along its walk meets the locomotive's own
// collider within boardReach. Standing beside it or walking past it boards nothing.
bool Train::MinerWalksIntoLocomotive() {
  const engine::SplineFollower* loco = locomotiveController.Get();
  const auto* body = loco ? loco->GetComponent<engine::Collider>() : nullptr;
  Miner* miner = body ? Miner::Instance() : nullptr;
  const PlayerCharacterController* walker = miner ? miner->controller.Get() : nullptr;
  if (!walker) return false;
  glm::vec3 walk = walker->PlannedVelocity();
  walk.y = 0.0f;
  // Standing still, a walk too slight to have a direction or one that is no finite number walks
  // into nothing.
  const float speed = glm::length(walk);
  if (!(speed > kLeastWalk) || !std::isfinite(speed)) return false;
  const auto* own = miner->GetComponent<engine::Collider>();
  const glm::vec3 middle = own ? own->WorldBounds().Center() : miner->GetTransform().Position();
  engine::RaycastHit hit;
  return engine::Physics::Raycast(middle, walk / speed, boardReach, hit, 1u << loco->GetObject().Layer(), false) &&
         hit.collider == body;
}

void Train::EnterExitTrain(bool entering) {
  if (entering) isPlayerUp = true;
  OnMustChangeToTrainCamera.Raise(entering, trainCamera.Get());
}

void Train::ZoneEntered(ZoneView& zone) {
  currentRailSpawner = RailSpawnerOf(zone);
  if (initialized) {
    nextSpline = zone.Spline;
    Extend(zone.Spline.Get());
    ResumeInZone(zone);
    FindTargetPosition();
    return;
  }
  currentSpline = zone.Spline;
  route_.clear();
  Extend(zone.Spline.Get());
  Extend(zone.TransitionSpline.Get());
  for (engine::SplineFollower* f : Followers()) f->spline = zone.Spline;
  FindTargetPosition();
  // A corrupt or stale value cannot put the train off its rails.
  const float saved = engine::Store().GetFloat(zone.ID + kPositionSuffix, targetPositionInSpline);
  float limit = zone.Spline ? zone.Spline->Length() : 0.0f;
  if (zone.TransitionSpline) limit += zone.TransitionSpline->Length();
  const float at = std::isfinite(saved) ? std::clamp(saved, 0.0f, limit) : targetPositionInSpline;
  SetTrainPosition(at);
  // Kept at once, not only once it moves: with no key a restart would put a train that never moved
  // at the stopping point of the moment, and a rail built on meanwhile would carry it past a station
  // it has not stopped at (its fares and the tutorial's ride lost).
  engine::Store().SetFloat(zone.ID + kPositionSuffix, at);
  initialized = true;
  nextSpline = SplineAfter(currentSpline.Get());
}

void Train::ZoneExited(ZoneView&) { isTransitioning = true; }

// Walking out of a zone's volume and back in leaves the train where it was: it is not between
// zones, and control resumes at once.
void Train::ResumeInZone(const ZoneView& zone) {
  const engine::SplineFollower* loco = locomotiveController.Get();
  if (isTransitioning && loco && zone.Spline && loco->spline.Get() == zone.Spline.Get()) isTransitioning = false;
}

void Train::Extend(engine::Spline* spline) {
  if (!spline || RouteIndex(spline) >= 0) return;
  // Splines every follower has left are dropped, so the route stays a few entries long.
  while (route_.size() > 1) {
    const engine::Spline* first = route_.front().Get();
    bool used = first == currentSpline.Get();
    for (const engine::SplineFollower* f : Followers()) used = used || f->spline.Get() == first;
    if (used && first) break;
    route_.erase(route_.begin());
  }
  route_.emplace_back(spline);
  // A follower that reached the end before its next spline was known moves on now.
  for (engine::SplineFollower* f : Followers())
    if (f->AtEnd() && f->spline.Get() && SplineAfter(f->spline.Get()) == spline) EndOfSpline(*f);
  if (!waitingForRail_) return;
  waitingForRail_ = false;
  if (isMoving)
    for (engine::SplineFollower* f : Followers()) f->Play();
}

std::ptrdiff_t Train::RouteIndex(const engine::Spline* spline) const {
  for (std::size_t i = 0; i < route_.size(); ++i)
    if (route_[i].Get() == spline && spline) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

engine::Spline* Train::SplineAfter(const engine::Spline* from) const {
  const std::ptrdiff_t i = RouteIndex(from);
  if (i < 0 || i + 1 >= static_cast<std::ptrdiff_t>(route_.size())) return nullptr;
  return route_[i + 1].Get();
}

void Train::EndOfSpline(engine::SplineFollower& follower) {
  engine::Spline* next = SplineAfter(follower.spline.Get());
  if (!next) {
    // The locomotive waits at the end until the route knows where it leads; the wagons wait with
    // it rather than closing up on it.
    if (&follower == locomotiveController.Get()) {
      PauseAll();
      waitingForRail_ = true;
    }
    return;
  }
  follower.Follow(*next, 0.0f);
  if (!isMoving) follower.Pause();
  if (&follower == locomotiveController.Get()) currentSpline = next;
  nextSpline = SplineAfter(currentSpline.Get());
  ++numberWagonsReachedEndOfSpline;
  // Passed once every follower is on the locomotive's spline (a count of reports alone would be
  // thrown off by a train placed across two splines at a restart).
  bool all = true;
  for (const engine::SplineFollower* f : Followers()) all = all && f->spline.Get() == currentSpline.Get();
  if (all) PassedSpline();
}

// The locomotive and every wagon are on the new spline.
void Train::PassedSpline() {
  ZoneView* zone = ZoneView::Current();
  engine::Log::Info("[Train] Has passed spline. Zone = {}", zone ? zone->GetObject().Name() : std::string());
  numberWagonsReachedEndOfSpline = 0;
  if (!zone) return;
  isTransitioning = false;
  Extend(zone->TransitionSpline.Get());
  nextSpline = SplineAfter(currentSpline.Get());
  // Each follower lost the part of its last frame's step past the end; the gaps are laid out
  // again so they never drift from zone to zone.
  if (const engine::SplineFollower* loco = locomotiveController.Get()) LayOut(loco->distance, false);
}

void Train::SetTrainPosition(float position) { LayOut(position, true); }

void Train::LayOut(float position, bool acrossSplines) {
  engine::SplineFollower* loco = locomotiveController.Get();
  if (!loco) return;
  std::ptrdiff_t index = RouteIndex(currentSpline.Get());
  if (index < 0) index = RouteIndex(loco->spline.Get());
  if (index < 0) return;
  Place(*loco, index, position, acrossSplines);
  currentSpline = loco->spline;
  float at = position;
  float gapBehind = locomotiveDistanceAfter;
  for (const engine::Ref<Wagon>& w : wagons) {
    Wagon* wagon = w.Get();
    engine::SplineFollower* f = wagon ? wagon->Controller() : nullptr;
    if (!f) continue;
    at -= gapBehind + wagon->DistanceBefore();
    Place(*f, index, at, acrossSplines);
    gapBehind = wagon->DistanceAfter();
  }
}

// `distance` is measured from the start of route spline `index`; beyond either end it carries on
// along the neighbouring spline when the route holds one, else it stops at the end.
void Train::Place(engine::SplineFollower& follower, std::ptrdiff_t index, float distance, bool across) const {
  while (across && distance < 0.0f && index > 0 && route_[index - 1]) {
    --index;
    distance += route_[index]->Length();
  }
  while (across && index + 1 < static_cast<std::ptrdiff_t>(route_.size()) && route_[index] && route_[index + 1] &&
         distance >= route_[index]->Length()) {
    distance -= route_[index]->Length();
    ++index;
  }
  engine::Spline* spline = route_[index].Get();
  if (!spline) return;
  follower.spline = spline;
  follower.SetDistance(std::clamp(distance, 0.0f, spline->Length()));
}

ORVANE_REGISTER_COMPONENT(Train);

}  // namespace Orvane
