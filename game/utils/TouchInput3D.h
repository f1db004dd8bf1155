#pragma once
// The 3D twin of TouchInput2D: the gesture's positions are the world points where a ray from
// the main camera through the finger hits the scene (the zero vector over empty sky).
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/Camera.h"
#include "game/utils/ITouchInputHandler.h"

namespace KobResources::KobUtils {

class TouchInput3D final : public engine::Behaviour, public ITouchInputHandler {
  ORVANE_COMPONENT(TouchInput3D)
 public:
  static inline engine::Ref<TouchInput3D> instance;
  static inline engine::Signal<TouchInput3D> OnInputStart;
  static inline engine::Signal<TouchInput3D> OnInputMoved;
  static inline engine::Signal<TouchInput3D> OnInputEnd;
  static inline bool inputStarted = false;
  static inline glm::vec3 startPosition3D{0.0f}, runtimePosition3D{0.0f}, endPosition3D{0.0f};  // world
  static inline float inputStartTime = 0.0f, inputEndTime = 0.0f, inputDuration = 0.0f;         // game seconds

  bool dontDestroyOnLoad = true;
  float rayDistance = 2000.0f;  // units
  engine::LayerMask layerMask3D{~0u};
  bool useOffset3D = false;
  glm::vec2 touch3DOffset{0.0f};           // fractions of the screen size added to the finger
  engine::Ref<engine::Camera> mainCamera;  // taken when the component starts

  void Reflect(engine::Visitor& v) override {
    v("dontDestroyOnLoad", dontDestroyOnLoad);
    v("rayDistance", rayDistance);
    v("layerMask3D", layerMask3D);
    v("useOffset3D", useOffset3D);
    v("touch3DOffset", touch3DOffset);
  }

  void SetOffset3D(glm::vec2 newOffset, bool use) {
    touch3DOffset = newOffset;
    useOffset3D = use;
  }
  static glm::vec3 GetStartPosition3D() { return startPosition3D; }
  static glm::vec3 GetRuntimePosition3D() { return runtimePosition3D; }
  static glm::vec3 GetEndPosition3D() { return endPosition3D; }
  static float GetInputDuration() { return inputDuration; }

  // The world point under a screen position, or zero when the ray hits nothing.
  glm::vec3 WorldPoint(glm::vec2 screen) const;

  void Awake() override;
  void Start() override;
  void Update() override;

  void TouchUpdate() override;
  void MouseUpdate() override;
  void InputStarted(glm::vec2 inputPos) override;
  void InputRuntime(glm::vec2 inputPos) override;
  void InputEnded(glm::vec2 inputPos) override;
};

}  // namespace KobResources::KobUtils
