#pragma once
// Keeps a focus point in view together with the look-at target of the virtual camera on the same
// object (its subject). While a focus is set, the camera keeps its orientation, moves its look
// point from the subject's side towards the focus and backs off along its view, up to
// maxPullBack times its own distance, until the subject (up to subjectHeight above it) and the
// focus both land in the view's free area (FramingMath). A focus too far for that: the view
// stands at the farthest and leads towards the focus as far as keeps the subject in. Every
// change is eased (and capped at maxSpeed), so the view never jumps; without a focus the camera
// eases back to its own pose.
//
// The virtual camera calls Frame each frame it drives the view; a camera that did not drive the
// previous frame (just switched on) takes the framing at once, as the brain blends into it.
#include <glm/glm.hpp>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class CameraFocus final : public Behaviour {
  ORVANE_COMPONENT(CameraFocus)
 public:
  // The free part of the view both must land in, viewport units (0..1, y up): leave out what
  // overlays cover.
  glm::vec2 areaMin{0.06f, 0.06f};
  glm::vec2 areaMax{0.94f, 0.94f};
  float subjectHeight = 0.0f;   // units above the subject's position kept in view too
  float maxPullBack = 3.0f;     // the farthest back, as a multiple of the camera's own distance; >= 1
  float preferredShift = 0.5f;  // the look point's place from subject (0) to focus (1) while there is room
  float smoothTime = 0.5f;      // seconds the framing takes to settle, roughly, after a change; > 0
  float maxSpeed = 30.0f;       // units per second the framing may move the look point or the distance; > 0

  void Reflect(Visitor& v) override {
    v("areaMin", areaMin);
    v("areaMax", areaMax);
    v("subjectHeight", subjectHeight);
    v("maxPullBack", maxPullBack);
    v("preferredShift", preferredShift);
    v("smoothTime", smoothTime);
    v("maxSpeed", maxSpeed);
  }
  std::string Validate() const override;

  // A world point to keep in view; replaces the one before.
  void SetFocus(glm::vec3 worldPoint);
  void ClearFocus();
  bool HasFocus() const { return hasFocus_; }
  glm::vec3 Focus() const { return focus_; }

  // The framed pose for the camera whose own pose is `own`, looking at `lookPoint`, with its
  // subject at `subject`; dt in seconds, aspect = width / height.
  CameraPose Frame(const CameraPose& own, glm::vec3 lookPoint, glm::vec3 subject, float dt, float aspect);

 private:
  void Ease(glm::vec3 shiftTarget, float distanceTarget, float dt);

  bool hasFocus_ = false;
  glm::vec3 focus_{0.0f};
  glm::vec3 shift_{0.0f}, shiftVelocity_{0.0f};  // the look point's move, world units
  float distance_ = 0.0f, distanceVelocity_ = 0.0f;
  long lastFrame_ = -2;  // the frame Frame last ran in; -2 for none
};

}  // namespace engine
