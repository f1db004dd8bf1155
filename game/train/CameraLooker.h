#pragma once
// Keeps its object (a sign, a label) turned to the rendering camera: late in every frame, after
// everything has moved, its forward axis points at the camera with the camera's up as its up.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Orvane {

class CameraLooker final : public engine::Behaviour {
  ORVANE_COMPONENT(CameraLooker)
 public:
  void Awake() override { camera_ = engine::Camera::Main(); }
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> camera_;
};

}  // namespace Orvane
