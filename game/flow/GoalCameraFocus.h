#pragma once
// Keeps the cameras it is given framing the player's current goal together with the miner: each
// frame it hands the goal to their CameraFocus, or clears it when there is none. The game gives
// it the walking view: among blocks the close mining view keeps to the blocks at hand. The goal
// is the pointer's (NextGoal::Current), or without a pointer in the scene what the screen's edge
// arrow (ScreenIndicator) points at while it is meant to show; the cameras ease in and out of
// every change.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/CameraFocus.h"

namespace Orvane {

class GoalCameraFocus final : public engine::Behaviour {
  ORVANE_COMPONENT(GoalCameraFocus)
 public:
  std::vector<engine::Ref<engine::CameraFocus>> cameras;  // the views that frame the goal (scene data)

  void Reflect(engine::Visitor& v) override { v("cameras", cameras); }

  // The world point the player is led to now, if any.
  static std::optional<glm::vec3> CurrentGoal();

  // After the frame's updates, so the arrow's target of this frame is framed in this frame.
  void LateUpdate() override;
};

}  // namespace Orvane
