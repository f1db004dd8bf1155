#pragma once
// Steps every enabled Animator once per frame in the animate phase, in the order they were enabled.
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Animator;
class World;

class AnimatorSystem final : public Subsystem {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}

  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t Count() const { return animators_.size() - holes_; }

  void Animate(float dt) override;

 private:
  void Compact();

  World& world_;
  std::vector<Animator*> animators_;
  std::size_t holes_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
