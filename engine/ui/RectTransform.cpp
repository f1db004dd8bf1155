/*
 * Computes a UI element's rectangle from its parent's and converts points between that rectangle
 * and the screen. Apply or ApplyRoot must run first, parent before child, because the other
 * methods use the rectangle, matrices and scale stored there. Rectangles are in canvas units
 * before rotation and scale, canvasMatrix_ adds those of the element and its ancestors, and
 * canvasScale_ leads to screen pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

ORVANE_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(Visitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
}

void RectTransform::Apply(const Rect2D& parentRect, const glm::mat3& parentMatrix, float canvasScale) {
  const glm::vec2 parentSize = parentRect.max - parentRect.min;
  const glm::vec2 lo = parentRect.min + anchorMin * parentSize;
  const glm::vec2 hi = parentRect.min + anchorMax * parentSize;
  // sizeDelta is added to the anchor span: with anchors 0 and 1 in a parent 400 wide, -20 gives
  // 380.
  const glm::vec2 size = (hi - lo) + sizeDelta;
  // In a parent from 0 to 400 with both anchors and the pivot at 0.5, position 20 and size 100 put
  // the pivot at 220 and the rectangle from 170 to 270.
  const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  rect_.min = pivotAt - size * pivot;
  rect_.max = rect_.min + size;
  // The parent's values are kept so SetScreenPosition can lay the element out again by itself.
  parentRect_ = parentRect;
  parentMatrix_ = parentMatrix;
  canvasScale_ = canvasScale;
  // Comes after rect_ is set, because LocalMatrix takes the pivot from it.
  canvasMatrix_ = parentMatrix * LocalMatrix();
}

// The root fills the canvas, so its own anchors, size, rotation and scale are not used.
void RectTransform::ApplyRoot(const Rect2D& canvasRect, float canvasScale) {
  rect_ = canvasRect;
  parentRect_ = canvasRect;
  parentMatrix_ = glm::mat3(1.0f);
  canvasScale_ = canvasScale;
  canvasMatrix_ = glm::mat3(1.0f);
}

glm::mat3 RectTransform::LocalMatrix() const {
  const Transform& t = GetTransform();
  const glm::vec2 scale(t.LocalScale());
  const float angle = t.LocalEulerAngles().z;
  if (scale == glm::vec2(1.0f) && angle == 0.0f) return glm::mat3(1.0f);
  const glm::vec2 p = rect_.min + (rect_.max - rect_.min) * pivot;
  // Read from right to left: the pivot moves to the origin, scale and rotation act there, and the
  // pivot moves back. The pivot therefore stays in place.
  return UiMatrix::Translate(p) * UiMatrix::Rotate(angle) * UiMatrix::Scale(scale) * UiMatrix::Translate(-p);
}

glm::vec2 RectTransform::RectToScreen(glm::vec2 rectPoint) const {
  return UiMatrix::Apply(canvasMatrix_, rectPoint) * canvasScale_;
}

glm::vec2 RectTransform::ScreenToRect(glm::vec2 screen) const {
  if (canvasScale_ <= 0.0f) return screen;
  return UiMatrix::Apply(glm::inverse(canvasMatrix_), screen / canvasScale_);
}

std::array<glm::vec2, 4> RectTransform::WorldCorners() const {
  return {RectToScreen(rect_.min), RectToScreen({rect_.max.x, rect_.min.y}), RectToScreen(rect_.max),
          RectToScreen({rect_.min.x, rect_.max.y})};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  if (canvasScale_ <= 0.0f) return false;
  const glm::vec2 p = ScreenToRect(screen);
  // The max edges are excluded, so a point on the border between two touching elements hits only
  // one.
  return p.x >= rect_.min.x && p.y >= rect_.min.y && p.x < rect_.max.x && p.y < rect_.max.y;
}

glm::vec2 RectTransform::CanvasCenter() const { return UiMatrix::Apply(canvasMatrix_, (rect_.min + rect_.max) * 0.5f); }

// The upright box around the four corners, which is larger than the element itself when that is
// rotated.
Rect2D RectTransform::ScreenBounds() const {
  const auto corners = WorldCorners();
  Rect2D r{corners[0], corners[0]};
  for (const glm::vec2& c : corners) {
    r.min = glm::min(r.min, c);
    r.max = glm::max(r.max, c);
  }
  return r;
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
  if (canvasScale_ <= 0.0f) return;
  // The pivot's place in the parent's rect space, where anchoredPosition is measured.
  const glm::vec2 target = UiMatrix::Apply(glm::inverse(parentMatrix_), screen / canvasScale_);
  const glm::vec2 current = rect_.min + (rect_.max - rect_.min) * pivot;
  // Both points are in the parent's space and the element's own rotation leaves the pivot fixed,
  // so the difference can be added whatever the anchors are.
  anchoredPosition += target - current;
  // Refreshes the rectangle and matrix at once, so reads before the next layout pass see the new
  // place.
  Apply(parentRect_, parentMatrix_, canvasScale_);
}

}  // namespace engine
