/*
 * Resolves the current goal once per frame and hands the same point to each camera, so all views
 * agree. The pointer's goal wins over the screen arrow, and no goal clears the focus.
 */
#include "game/flow/GoalCameraFocus.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "game/flow/NextGoal.h"
#include "game/flow/ScreenIndicator.h"

namespace Orvane {

std::optional<glm::vec3> GoalCameraFocus::CurrentGoal() {
  // The pointer's goal of this frame (it drives the arrow too, after this frame's other updates).
  if (const Goal goal = NextGoal::Current(); goal.kind != GoalKind::None) return goal.place.point;
  const ScreenIndicator* arrow = ScreenIndicator::Instance();
  if (!arrow || !arrow->mustShow) return std::nullopt;
  // A live target is read at its present position, so a moving one is followed; the arrow's own
  // position serves when there is no object.
  if (const engine::Object* target = arrow->currentTarget.Get()) return target->GetTransform().Position();
  return arrow->currentPosition;
}

void GoalCameraFocus::LateUpdate() {
  const std::optional<glm::vec3> goal = CurrentGoal();
  for (const engine::Ref<engine::CameraFocus>& ref : cameras) {
    engine::CameraFocus* camera = ref.Get();
    // A reference that resolves to nothing is skipped, and the remaining cameras are still
    // updated.
    if (!camera) continue;
    if (goal)
      camera->SetFocus(*goal);
    else
      camera->ClearFocus();
  }
}

ORVANE_REGISTER_COMPONENT(GoalCameraFocus);

}  // namespace Orvane
