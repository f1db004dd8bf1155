#pragma once
// An arrow on the screen's border pointing towards a world position or object while that target
// lies outside the view. It sits on a canvas under a parent element (the middle of the screen);
// each frame it projects the target with the main camera and, when the point falls outside a
// rectangle of percentToBorder of the canvas around the parent, moves onto that rectangle's
// border towards it and turns its up direction back to the parent. Inside the rectangle the arrow
// graphic (the first child) hides. A target behind the camera is mirrored, so the arrow shows on
// the side the player has to turn to.
//
// The arrow keeps out of the HUD's rectangles (HudZone): it moves the least way along that takes
// it clear, and hides when nothing near is clear.
//
// Positions on the canvas are screen pixels here: the canvas plane is the screen.
#include <glm/glm.hpp>

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/spine/SingletonBase.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace Orvane {

class ScreenIndicator final : public SingletonBase<ScreenIndicator> {
  ORVANE_COMPONENT(ScreenIndicator)
 public:
  float percentToBorder = 0.9f;  // share of the canvas inside which a target counts as visible

  void Reflect(engine::Visitor& v) override {
    SingletonBase::Reflect(v);
    v("percentToBorder", percentToBorder);
  }

  // Run-time state.
  engine::Ref<engine::Canvas> canvas;         // the first canvas among the ancestors
  engine::Ref<engine::Camera> mainCamera;     // the main camera at creation; the current main one if that goes
  glm::vec3 currentPosition{0.0f};            // world position pointed at
  engine::Ref<engine::Object> currentTarget;  // followed when set
  glm::vec2 canvasHalfSizeWorld{0.0f};        // screen pixels, refreshed each frame (windows resize)
  engine::Ref<engine::Object> child;          // the arrow graphic
  bool mustShow = false;

  // On the live instance; nothing happens without one.
  static void SetActive(bool shown);
  static void Position(glm::vec3 worldPosition);
  static void Position(engine::Object& target);

  // Whether the arrow graphic shows now (the target is off the view and a clear place was found).
  bool ArrowShown() const { return child && child->ActiveSelf(); }
  // Follows the target now, for a caller that moved it after this frame's late update.
  void Refresh();

  void LateUpdate() override;

 protected:
  bool OnAwake() override;

 private:
  void Show(bool shown);
  void Follow();
  std::optional<glm::vec2> Place(engine::RectTransform& rect, glm::vec2 p, glm::vec2 at, glm::vec2 screenSize);
};

}  // namespace Orvane
