#pragma once
// Taps, swipes and per-move deltas derived from TouchInput2D's gesture. Every position it reads
// is TouchInput2D's runtime position.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"

namespace KobResources::KobUtils {

class TouchHandler2D final : public engine::Behaviour {
  ORVANE_COMPONENT(TouchHandler2D)
 public:
  static inline engine::Signal<TouchHandler2D, glm::vec2> OnMove;  // pixels moved since the previous sample
  static inline engine::Signal<TouchHandler2D> OnTapped;           // a short press ended
  static inline engine::Signal<TouchHandler2D> OnSwipe;            // the finger is moving

  bool hasTapMaxDuration = false;  // hold back OnMove at the beginning of a press
  float tapMaxDuration = 0.2f;     // seconds; the longest press that counts as a tap

  bool inputStarted = false;
  glm::vec2 inputStartPosition{0.0f}, inputRuntimePosition{0.0f}, inputRuntimePreviousPosition{0.0f},
      inputEndPosition{0.0f}, inputPos{0.0f};
  float inputStartTime = 0.0f, inputEndTime = 0.0f, inputDuration = 0.0f;

  void Reflect(engine::Visitor& v) override {
    v("hasTapMaxDuration", hasTapMaxDuration);
    v("tapMaxDuration", tapMaxDuration);
  }

  void Start() override;
  void TouchUpdate();

 private:
  void InputStart();
  void InputMoved();
  void InputEnd();
};

}  // namespace KobResources::KobUtils
