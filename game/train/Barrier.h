#pragma once
// A station's barrier across the rail: a blocker object on the train's block layers, shown while
// the barrier is closed, and an animator with the triggers "open" and "close".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/motion/Animator.h"

namespace Orvane {

class Barrier final : public engine::Behaviour {
  ORVANE_COMPONENT(Barrier)
 public:
  engine::Ref<engine::Object> blockerObj;
  engine::Ref<engine::Animator> animator;  // its own, or the first among its children, when not set

  void Reflect(engine::Visitor& v) override {
    v("blockerObj", blockerObj);
    v("animator", animator);
  }

  bool IsOpen() const;
  // Each acts only when the barrier is in the other state.
  void Open();
  void Close();

  void Awake() override;
};

}  // namespace Orvane
