/*
 * Picks the winning virtual camera and moves the view to it over time. Update remembers the active
 * camera, the pose a blend started from and the time spent, so it has to run once per frame while
 * a virtual camera is on.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

namespace engine {

VirtualCamera* CameraBrain::Choose(const std::vector<VirtualCamera*>& live) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : live) {
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
      best = v;
  }
  return best;
}

CameraPose BlendPoses(const CameraPose& a, const CameraPose& b, float t) {
  // Smoothstep easing: t = 0.25 gives 0.15625, and 0.5 stays 0.5.
  const float s = t * t * (3.0f - 2.0f * t);
  return {glm::mix(a.position, b.position, s), glm::slerp(a.rotation, b.rotation, s),
          glm::mix(a.fieldOfView, b.fieldOfView, s)};
}

CameraPose CameraBrain::Update(VirtualCamera& winner, const CameraPose& current, float dt) {
  // Evaluated during a blend too, so the blend ends on the winner's latest pose while from_ stays
  // fixed.
  const CameraPose target = winner.UpdatePose(dt);
  if (active_.Get() != &winner) {
    // A switch starts from wherever the camera is, even from the middle of another blend.
    blending_ = hadCamera_ && winner.blendTime > 0.0f;
    from_ = current;
    elapsed_ = 0.0f;
    duration_ = winner.blendTime;
    active_ = &winner;
    hadCamera_ = true;
  } else if (blending_) {
    elapsed_ += dt;
  }
  if (!blending_) return target;
  // Blending implies a duration above zero, so the division below is defined.
  if (elapsed_ >= duration_) {
    blending_ = false;
    return target;
  }
  return BlendPoses(from_, target, std::clamp(elapsed_ / duration_, 0.0f, 1.0f));
}

void CameraBrain::Release() {
  // hadCamera_ stays set, so the next camera counts as a switch and may blend.
  active_ = nullptr;
  blending_ = false;
}

}  // namespace engine
