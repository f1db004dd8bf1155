/*
 * Applies a show or hide to the direct children, at once when the matching delay is exactly zero,
 * otherwise through a routine that waits first and then makes the same SetChildrenActive call.
 */
#include "game/spine/ScreenUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"

namespace Orvane {

void ScreenUI::Show() {
  if (delayShow == 0.0f)
    SetChildrenActive(true);
  else
    engine::StartRoutine(*this, DelayedShow(delayShow));
}

void ScreenUI::Hide() {
  if (delayHide == 0.0f)
    SetChildrenActive(false);
  else
    engine::StartRoutine(*this, DelayedHide(delayHide));
}

void ScreenUI::SetChildrenActive(bool active) {
  engine::Object& self = GetObject();
  // The child count is read again on each pass, so the loop bound follows a list that changes
  // while children are switched.
  for (std::size_t i = 0; i < self.ChildCount(); ++i) self.GetChild(i)->SetActive(active);
}

engine::Routine ScreenUI::DelayedHide(float delay) {
  co_await engine::Seconds(delay);
  SetChildrenActive(false);
}

engine::Routine ScreenUI::DelayedShow(float delay) {
  co_await engine::Seconds(delay);
  SetChildrenActive(true);
}

}  // namespace Orvane

ORVANE_REGISTER_COMPONENT(Orvane::ScreenUI);
