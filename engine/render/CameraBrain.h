#pragma once
// Chooses which virtual camera drives the real camera and blends between views. Pure logic on
// poses; the render system feeds it once per frame.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class CameraBrain {
 public:
  // Highest priority, then most recently switched on; nullptr for an empty list.
  static VirtualCamera* Choose(const std::vector<VirtualCamera*>& live);

  // The pose for this frame. `current` is where the camera is now (the start of a blend);
  // dt in seconds. A change of camera starts a blend unless it is the first camera ever.
  CameraPose Update(VirtualCamera& winner, const CameraPose& current, float dt);
  // No virtual camera is on: code drives the camera, and any blend under way ends where it is.
  // The next virtual camera to come on blends from wherever the camera is by then, even if it
  // is the one that was blending.
  void Release();

  bool Blending() const { return blending_; }
  VirtualCamera* Active() const { return active_.Get(); }

 private:
  Ref<VirtualCamera> active_;
  bool hadCamera_ = false;
  bool blending_ = false;
  CameraPose from_;
  float elapsed_ = 0.0f, duration_ = 0.0f;
};

// Smooth blend of two poses at t in 0..1 (eased at both ends).
CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float t);

}  // namespace engine
