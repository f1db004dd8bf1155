/*
 * Drives the goal pointer at two rates: Update picks a goal when the next pick is due, while
 * LateUpdate refreshes the goal's point and sets the arrow and marker every frame. The goal's
 * object is read back through follow_, since the raw pointer in a goal is good only for the frame
 * it was read in.
 */
#include "game/flow/NextGoal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/flow/ScreenIndicator.h"
#include "game/flow/TutorialPanel.h"
#include "game/mining/Miner.h"

namespace Orvane {

Goal NextGoal::Current() {
  const NextGoal* live = live_.Get();
  if (!live || !live->IsActiveAndEnabled()) return {};
  Goal goal = live->goal_;
  goal.place.object = live->follow_.Get();
  return goal;
}

void NextGoal::Awake() {
  live_ = engine::Ref<NextGoal>(this);
  ShowMarker(false);
}

void NextGoal::Update() {
  if (engine::Time::time() >= nextPick_) Pick();
}

void NextGoal::Pick() {
  // Counted from this pick, not from when it was due: with 0.25, a pick at 10.1 sets the next for
  // 10.35.
  nextPick_ = engine::Time::time() + lookSeconds;
  const Miner* miner = Miner::Instance();
  sensor_.pickupRadius = pickupRadius;
  const Goal goal = miner ? GoalRules::Pick(sensor_.Read(miner->GetTransform().Position(), tutorial.Get())) : Goal{};
  // Only a change of kind is logged, so going from one ore to another stays quiet.
  if (goal.kind != goal_.kind) {
    const glm::vec3 p = goal.place.point;
    engine::Log::Info("[NextGoal] {} at ({:.1f}, {:.1f}, {:.1f})", GoalKindName(goal.kind), p.x, p.y, p.z);
  }
  goal_ = goal;
  follow_ = engine::Ref<engine::Object>(goal.place.object);
}

// After the frame's updates, so a goal that moved this frame (a wagon of the riding train) is
// pointed at where it is now.
void NextGoal::LateUpdate() {
  if (const engine::Object* at = follow_.Get()) goal_.place.point = at->GetTransform().Position();
  Point();
}

void NextGoal::Point() {
  ScreenIndicator* arrow = ScreenIndicator::Instance();
  if (goal_.kind == GoalKind::None) {
    if (arrow && arrow->mustShow) ScreenIndicator::SetActive(false);
    ShowMarker(false);
    return;
  }
  // The arrow targets this object, so it has to stand on the goal before Refresh.
  GetTransform().SetPosition(goal_.place.point);
  if (arrow) {
    // The tutorial points the arrow too, at the same places; the goal's point wins each frame.
    if (!arrow->mustShow || arrow->currentTarget.Get() != &GetObject()) ScreenIndicator::Position(GetObject());
    arrow->Refresh();
  }
  // Asked after Refresh, so the marker gives way to the arrow as it stands this frame.
  ShowMarker(!goal_.place.marked && !(arrow && arrow->ArrowShown()));
}

void NextGoal::ShowMarker(bool shown) {
  if (marker && marker->ActiveSelf() != shown) marker->SetActive(shown);
}

void NextGoal::OnDisable() {
  ShowMarker(false);
  const ScreenIndicator* arrow = ScreenIndicator::Instance();
  // An arrow that has since been aimed at something else is left alone.
  if (arrow && arrow->currentTarget.Get() == &GetObject()) ScreenIndicator::SetActive(false);
}

void NextGoal::OnDestroy() {
  // A later instance may have taken live_ in its Awake, so only the current holder clears it.
  if (live_.Get() == this) live_ = {};
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::NextGoal);
