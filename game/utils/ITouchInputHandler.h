#pragma once
// What a touch input component does with one frame of input: follow the first touch, or the
// mouse's left button where there is no touch, as one press–drag–release gesture.
#include <glm/vec2.hpp>

namespace KobResources::KobUtils {

class ITouchInputHandler {
 public:
  virtual ~ITouchInputHandler() = default;
  virtual void TouchUpdate() = 0;
  virtual void MouseUpdate() = 0;
  virtual void InputStarted(glm::vec2 inputPos) = 0;  // screen pixels, origin top-left
  virtual void InputRuntime(glm::vec2 inputPos) = 0;
  virtual void InputEnded(glm::vec2 inputPos) = 0;
};

}  // namespace KobResources::KobUtils
