#pragma once
// Dragging a screen element with a finger or the mouse, shared by DebugConsole and Draggable:
// Begin keeps the offset between the element and the pointer (the first touch when there is one,
// else the mouse); Follow moves the element with the pointer each frame until nothing is held.
#include <glm/glm.hpp>

namespace engine {
class InputState;
class RectTransform;
}  // namespace engine

namespace KobResources::KobUtils {

class PointerDrag {
 public:
  void Begin(engine::RectTransform& element, const engine::InputState& input);
  // Ends the drag (and returns false) once neither a touch nor the mouse's main button is down.
  bool Follow(engine::RectTransform& element, const engine::InputState& input);

  bool dragIsActive = false;
  glm::vec3 dragOffset{0.0f};  // element minus pointer, screen pixels (z stays 0 on a flat canvas)

 private:
  static glm::vec2 Pointer(const engine::InputState& input);
  static glm::vec2 ElementPosition(const engine::RectTransform& element);
};

}  // namespace KobResources::KobUtils
