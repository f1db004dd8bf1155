#pragma once
// Gives the primary pointer to the UI. On a press, the top-most raycast target under it takes the
// press ("claims" it, so the joystick does not start) and the nearest control at or above that
// element that accepts presses receives it; the joystick's own area claims nothing. The control
// then gets the drags and the release. A press on a control inside a scroll view that moves far
// enough is handed to the scroll view.
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElement.h"

namespace engine {

class InputState;
class PointerTarget;

class PointerRouter {
 public:
  // Screen pixels a press may move before a scroll view above takes it over.
  static constexpr float kDragThreshold = 10.0f;

  void Route(const InputState& input, const std::vector<UiElement>& elements, float deltaTime);
  bool ClaimedThisFrame() const { return claimed_; }
  Behaviour* Target() const { return target_.Get(); }
  // Index of the top-most raycast target under a screen point, or nothing.
  static std::optional<std::size_t> HitTest(const std::vector<UiElement>& elements, glm::vec2 screen);
  // The nearest enabled control at or above an object (up to its canvas) accepting presses.
  static Behaviour* FindTarget(Object& from, bool scrollersOnly);

 private:
  void Press(const InputState& input, const std::vector<UiElement>& elements);
  void Drag(glm::vec2 position, float deltaTime);
  void Release(glm::vec2 position, bool cancelled);
  void HandOverToScroller(glm::vec2 position);
  PointerTarget* Current() const;

  Ref<Behaviour> target_;
  bool claimed_ = false;
  bool handedOver_ = false;
  glm::vec2 press_{0.0f};
  glm::vec2 last_{0.0f};
  float sinceLast_ = 0.0f;
};

}  // namespace engine
