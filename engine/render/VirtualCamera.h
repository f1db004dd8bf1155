#pragma once
// A view the real camera can take. Of the virtual cameras that are on, the one with the highest
// priority drives the camera, and among equals the one switched on most recently; switching a
// virtual camera on or off is how the game changes views. On a change the camera blends from
// where it was to the new view over the new camera's blendTime.
//
// Pose: with a follow target the position is the target's plus followOffset (world axes),
// otherwise the object's own; with a look-at target the camera turns to the target's position
// plus lookAtOffset, otherwise it keeps the object's rotation. The object is moved to that pose.
// A CameraFocus on the same object (with a look-at target) then frames a focus point as well.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
};

class VirtualCamera : public Behaviour {
  ORVANE_COMPONENT(VirtualCamera)
 public:
  int priority = 10;
  Ref<Object> follow;
  glm::vec3 followOffset{0.0f};  // world units and axes
  Ref<Object> lookAt;
  glm::vec3 lookAtOffset{0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float blendTime = 0.5f;     // seconds to blend into this view; 0 cuts

  void Reflect(Visitor& v) override {
    v("priority", priority);
    v("follow", follow);
    v("followOffset", followOffset);
    v("lookAt", lookAt);
    v("lookAtOffset", lookAtOffset);
    v("fieldOfView", fieldOfView);
    v("blendTime", blendTime);
  }
  std::string Validate() const override;

  // Moves the object to its follow / look-at pose, framed by its CameraFocus when it has one,
  // and returns it; dt in seconds since the last frame.
  CameraPose UpdatePose(float dt = 0.0f);
  // Switch-on order, set by the render system; later is larger.
  std::uint64_t ActivationOrder() const { return activation_; }
  void SetActivationOrder(std::uint64_t order) { activation_ = order; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t activation_ = 0;
};

}  // namespace engine
