#pragma once
// An arrow on the screen's border pointing towards a world position or object while that target
// lies outside the view. It sits on a canvas under a parent element (the middle of the screen);
// each frame it projects the target with the main camera and, when the point falls outside a
// rectangle of percentToBorder of the canvas around the parent, moves onto that rectangle's
// border towards it and turns its up direction back to the parent. Inside the rectangle the arrow
// graphic (the first child) hides. A target behind the camera is mirrored, so the arrow shows on
// the side the player has to turn to.
//
// Positions on the canvas are screen pixels here: the canvas plane is the screen.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/flow/SingletonBase.h"

namespace engine {
class Camera;
class Canvas;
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

  void LateUpdate() override;

 protected:
  bool OnAwake() override;

 private:
  void Show(bool shown);
  void Follow();
};

}  // namespace Orvane
