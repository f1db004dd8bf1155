/*
 * Registers the canvas with the UI system while enabled and derives its scale and size from the
 * screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(Canvas);

void Canvas::Reflect(Visitor& v) {
  v("referenceResolution", referenceResolution);
  v("sortOrder", sortOrder);
}

void Canvas::OnEnable() { GetObject().GetWorld()->GetSubsystem<UiSystem>().Add(*this); }

void Canvas::OnDisable() {
  if (auto* ui = GetObject().GetWorld()->FindSubsystem<UiSystem>()) ui->Remove(*this);
}

float Canvas::ScaleFor(glm::vec2 screen) const {
  return referenceResolution.x > 0.0f ? screen.x / referenceResolution.x : 1.0f;
}

Rect2D Canvas::RectFor(glm::vec2 screen) const {
  const float scale = ScaleFor(screen);
  // With a 1080 wide reference, a 540x1200 screen gives scale 0.5 and a 1080x2400 rectangle. A
  // zero-width screen keeps the reference height, avoiding a division by zero.
  return {{0.0f, 0.0f}, {referenceResolution.x, scale > 0.0f ? screen.y / scale : referenceResolution.y}};
}

void Canvas::SetScreen(glm::vec2 screen) {
  scale_ = ScaleFor(screen);
  size_ = RectFor(screen).max;
}

}  // namespace engine
