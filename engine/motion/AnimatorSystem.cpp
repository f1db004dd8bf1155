#include "engine/motion/AnimatorSystem.h"

#include "engine/core/World.h"
#include "engine/motion/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  if (animator.systemSlot_ >= 0) return;
  animator.systemSlot_ = static_cast<std::int32_t>(animators_.size());
  animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  if (animator.systemSlot_ < 0) return;
  // A hole keeps the slots of the others valid while a step is walking the list.
  animators_[static_cast<std::size_t>(animator.systemSlot_)] = nullptr;
  animator.systemSlot_ = -1;
  ++holes_;
  if (!stepping_) Compact();
}

void AnimatorSystem::Compact() {
  if (holes_ == 0) return;
  std::size_t kept = 0;
  for (Animator* a : animators_)
    if (a) {
      a->systemSlot_ = static_cast<std::int32_t>(kept);
      animators_[kept++] = a;
    }
  animators_.resize(kept);
  holes_ = 0;
}

void AnimatorSystem::Animate(float dt) {
  const float realDt = world_.Clock().unscaledDeltaTime;
  stepping_ = true;
  // Animators enabled by an event during the walk start on the next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* a = animators_[i]) a->Step(a->unscaledTime ? realDt : dt);
  stepping_ = false;
  Compact();
}

}  // namespace engine
