/*
 * Works in screen pixels: Begin records where the element's pivot lies relative to the pointer,
 * and Follow adds that offset back each frame, so the element does not jump when it is grabbed.
 */
#include "game/utils/PointerDrag.h"

#include "engine/input/InputState.h"
#include "engine/ui/RectTransform.h"

namespace KobResources::KobUtils {

glm::vec2 PointerDrag::Pointer(const engine::InputState& input) {
  return input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
}

glm::vec2 PointerDrag::ElementPosition(const engine::RectTransform& element) {
  const engine::Rect2D& r = element.Rect();
  // The pivot is a fraction of the rect: min 0, max 200 and pivot 0.5 give 100 before conversion.
  return element.RectToScreen(r.min + (r.max - r.min) * element.pivot);
}

void PointerDrag::Begin(engine::RectTransform& element, const engine::InputState& input) {
  dragOffset = glm::vec3(ElementPosition(element) - Pointer(input), 0.0f);
  dragIsActive = true;
}

bool PointerDrag::Follow(engine::RectTransform& element, const engine::InputState& input) {
  if (!dragIsActive) return false;
  if (!input.GetMouseButton(engine::MouseButton::Left) && input.TouchCount() == 0) {
    dragIsActive = false;
    return false;
  }
  element.SetScreenPosition(Pointer(input) + glm::vec2(dragOffset));
  return true;
}

}  // namespace KobResources::KobUtils
