/*
 * Answers two separate questions about a press: whether the element accepts it, and whether the
 * point lies inside.
 */
#include "engine/ui/UiElement.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

bool UiElement::IsRaycastTarget() const {
  if (!blocksRaycasts) return false;
  return joystick || (image && image->raycastTarget) || (text && text->raycastTarget);
}

bool UiElement::Hit(glm::vec2 p) const {
  // Right and bottom edges count as outside, so clips that touch don't share a point.
  if (clip && (p.x < clip->min.x || p.y < clip->min.y || p.x >= clip->max.x || p.y >= clip->max.y)) return false;
  return rect->ContainsScreenPoint(p);
}

}  // namespace engine
