/*
 * Shows and hides a wagon purely through its scale, either at once or by a tween, while isActive
 * records the target state immediately.
 */
#include "game/train/Wagon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/motion/Tweens.h"

namespace Orvane {

void Wagon::Reflect(engine::Visitor& v) {
  v("isActive", isActive);
  v("distanceBefore", distanceBefore);
  v("distanceAfter", distanceAfter);
  v("controller", controller);
  v("easing", easing);
}

void Wagon::OnCreated() {
  if (!controller) controller = GetComponent<engine::SplineFollower>();
  SetActive(isActive, false);
}

void Wagon::SetActive(bool b, bool animate) {
  isActive = b;
  const glm::vec3 scale(b ? 1.0f : 0.0f);
  engine::Object& o = GetObject();
  if (!animate) {
    // A scale tween still running would overwrite the scale set on the next line.
    engine::Tweens::Kill(o);
    GetTransform().SetLocalScale(scale);
    return;
  }
  engine::Tweens::Scale(o, scale, kShowTime).Ease(easing);
}

ORVANE_REGISTER_COMPONENT(Wagon);

}  // namespace Orvane
