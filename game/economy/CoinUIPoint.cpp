/*
 * Stateless conversions between world, screen and canvas coordinates for placing coin effects.
 */
#include "game/economy/CoinUIPoint.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::CoinUI {

std::optional<glm::vec2> CoinUIPoint::ScreenOf(const glm::vec3& world) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  // The z is the depth in front of the camera; a point at depth 0 is refused too.
  if (!(screen.z > 0.0f)) return std::nullopt;
  return glm::vec2(screen);
}

glm::vec2 CoinUIPoint::InParent(const engine::RectTransform& parent, glm::vec2 screen) {
  if (!parent.HasLayout()) return screen;
  const engine::Rect2D& r = parent.Rect();
  // Moves the origin to the centre: in a width running from 0 to 200, 150 becomes 50.
  return parent.ScreenToRect(screen) - (r.min + r.max) * 0.5f;
}

glm::vec2 CoinUIPoint::PivotOnScreen(const engine::RectTransform& rect) {
  const engine::Rect2D& r = rect.Rect();
  return rect.RectToScreen(r.min + (r.max - r.min) * rect.pivot);
}

glm::vec2 CoinUIPoint::PivotFromCentre(const engine::RectTransform& rect) {
  // For a size of 100 by 40, a pivot of (0, 1) gives (-50, 20).
  return (rect.pivot - glm::vec2(0.5f)) * rect.Size();
}

}  // namespace Orvane::CoinUI
