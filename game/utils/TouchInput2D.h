#pragma once
// The single finger (or left mouse button) as one press–drag–release gesture in screen pixels,
// published through static positions and callback lists any code can read or join. One live
// instance per game; a second one destroys its own object.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/utils/ITouchInputHandler.h"

namespace KobResources::KobUtils {

class TouchInput2D final : public engine::Behaviour, public ITouchInputHandler {
  ORVANE_COMPONENT(TouchInput2D)
 public:
  static inline engine::Ref<TouchInput2D> instance;
  static inline engine::Signal<TouchInput2D> OnInputStart;
  static inline engine::Signal<TouchInput2D> OnInputMoved;
  static inline engine::Signal<TouchInput2D> OnInputEnd;
  static inline bool inputStarted = false;
  static inline glm::vec2 startPositionRaw{0.0f}, runtimePositionRaw{0.0f}, endPositionRaw{0.0f};  // pixels
  static inline glm::vec2 startPositionNormalized{0.0f}, runtimePositionNormalized{0.0f},
      endPositionNormalized{0.0f};                                                       // fractions of the screen size
  static inline float inputStartTime = 0.0f, inputEndTime = 0.0f, inputDuration = 0.0f;  // game seconds

  bool dontDestroyOnLoad = true;

  void Reflect(engine::Visitor& v) override { v("dontDestroyOnLoad", dontDestroyOnLoad); }

  static glm::vec2 GetStartPositionRaw() { return startPositionRaw; }
  static glm::vec2 GetRuntimePositionRaw() { return runtimePositionRaw; }
  static glm::vec2 GetEndPositionRaw() { return endPositionRaw; }
  static glm::vec2 GetStartPositionNormalized();
  static glm::vec2 GetRuntimePositionNormalized();
  static glm::vec2 GetEndPositionNormalized();
  static float GetInputDuration() { return inputDuration; }

  void Awake() override;
  void Update() override;

  void TouchUpdate() override;
  void MouseUpdate() override;
  void InputStarted(glm::vec2 inputPos) override;
  void InputRuntime(glm::vec2 inputPos) override;
  void InputEnded(glm::vec2 inputPos) override;
};

}  // namespace KobResources::KobUtils
