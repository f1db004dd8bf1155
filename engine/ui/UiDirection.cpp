/*
 * Converts between a place along a slider or scrollbar and the geometry of its rect, in both cases
 * with y growing downwards.
 */
#include "engine/ui/UiDirection.h"

#include "engine/ui/RectTransform.h"

namespace engine {

float UiAxis::Along(UiDirection d, const Rect2D& r, glm::vec2 p) {
  // The lower bound keeps a collapsed rect from dividing by zero.
  const glm::vec2 size = glm::max(r.max - r.min, glm::vec2(1e-6f));
  switch (d) {
    case UiDirection::LeftToRight:
      return (p.x - r.min.x) / size.x;
    case UiDirection::RightToLeft:
      return (r.max.x - p.x) / size.x;
    case UiDirection::BottomToTop:
      return (r.max.y - p.y) / size.y;
    case UiDirection::TopToBottom:
      return (p.y - r.min.y) / size.y;
  }
  return 0.0f;
}

void UiAxis::Span(UiDirection d, float from, float to, RectTransform& child) {
  switch (d) {
    case UiDirection::LeftToRight:
      child.anchorMin = {from, 0.0f}, child.anchorMax = {to, 1.0f};
      break;
    // Reversed directions mirror the span and swap its ends to keep min below max: 0 to 0.25
    // becomes 0.75 to 1.
    case UiDirection::RightToLeft:
      child.anchorMin = {1.0f - to, 0.0f}, child.anchorMax = {1.0f - from, 1.0f};
      break;
    case UiDirection::BottomToTop:
      child.anchorMin = {0.0f, 1.0f - to}, child.anchorMax = {1.0f, 1.0f - from};
      break;
    case UiDirection::TopToBottom:
      child.anchorMin = {0.0f, from}, child.anchorMax = {1.0f, to};
      break;
  }
}

}  // namespace engine
