#pragma once
// A screen canvas: the root of a tree of UI elements, drawn over the 3D view. Its space is the
// portrait reference resolution scaled to the screen by matching the width (scale = screen width
// / reference width), so a canvas is always referenceResolution.x units wide and as tall as the
// screen's aspect makes it. Canvases with a higher sortOrder are drawn on top and take presses first.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Quad2D.h"
#include "engine/ui/UiPart.h"

namespace engine {

class Canvas final : public Behaviour, public UiPart {
  ORVANE_COMPONENT(Canvas)

 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  int sortOrder = 0;

  void Reflect(Visitor& v) override;
  UiPartKind PartKind() const override { return UiPartKind::Canvas; }
  void OnEnable() override;
  void OnDisable() override;

  // Screen pixels per canvas unit, and the canvas's rectangle in canvas units, for a screen size.
  float ScaleFor(glm::vec2 screen) const;
  Rect2D RectFor(glm::vec2 screen) const;
  // For the screen of the last UI pass.
  float Scale() const { return scale_; }
  glm::vec2 Size() const { return size_; }
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scale_; }
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scale_; }

  // Engine: called by the UI system at the start of each pass.
  void SetScreen(glm::vec2 screen);

 private:
  float scale_ = 0.5f;
  glm::vec2 size_{1080.0f, 1920.0f};
};

}  // namespace engine
