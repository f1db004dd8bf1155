#pragma once
// Where a UI element sits: a rectangle placed inside its parent's rectangle by anchors, a pivot,
// an offset and a size change, in canvas units (the canvas is 1080 wide; origin top-left, y down).
//
// Anchors are fractions of the parent rectangle ((0,0) its top-left corner, (1,1) its bottom-right).
// With both anchors at one point the element has a fixed size sizeDelta; with anchors apart it
// stretches with the parent, sizeDelta being added to the anchors' span. anchoredPosition moves the
// pivot away from its anchored place. The object's Transform adds its local scale (x, y) and its z
// rotation around the pivot, and parents' scale and rotation carry into children.
//
// The UI system computes Rect(), the corners and the matrices once per pass, top-down.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Quad2D.h"
#include "engine/ui/UiPart.h"

namespace engine {

class Canvas;

class RectTransform final : public Component, public UiPart {
  ORVANE_COMPONENT(RectTransform)

 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};  // canvas units, pivot from its anchored place, y down
  glm::vec2 sizeDelta{100.0f};       // canvas units

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Rect; }

  // Layout rectangle in canvas units, before this element's own scale and rotation.
  const Rect2D& Rect() const { return rect_; }
  glm::vec2 Size() const { return rect_.max - rect_.min; }
  // Rect space (canvas units) to canvas units, scale and rotation of this element and its parents applied.
  const glm::mat3& CanvasMatrix() const { return canvasMatrix_; }
  // Top-left, top-right, bottom-right, bottom-left in screen pixels.
  std::array<glm::vec2, 4> WorldCorners() const;
  // Screen pixels of a point given in rect space, and back.
  glm::vec2 RectToScreen(glm::vec2 rectPoint) const;
  glm::vec2 ScreenToRect(glm::vec2 screen) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // Centre of the element in canvas units (scale and rotation applied).
  glm::vec2 CanvasCenter() const;
  // The axis-aligned screen bounds of the corners.
  Rect2D ScreenBounds() const;
  // Moves the element (through anchoredPosition) so that its pivot lands on a screen point.
  void SetScreenPosition(glm::vec2 screen);
  float CanvasScale() const { return canvasScale_; }
  bool HasLayout() const { return canvasScale_ > 0.0f; }

  // Engine: places the rectangle in the parent's (rect in canvas units, matrix, canvas scale).
  void Apply(const Rect2D& parentRect, const glm::mat3& parentMatrix, float canvasScale);
  // Engine: the canvas's own rectangle, filling the screen.
  void ApplyRoot(const Rect2D& canvasRect, float canvasScale);

 private:
  glm::mat3 LocalMatrix() const;

  Rect2D rect_;
  glm::mat3 canvasMatrix_{1.0f};
  glm::mat3 parentMatrix_{1.0f};
  Rect2D parentRect_;
  float canvasScale_ = 0.0f;
};

}  // namespace engine
