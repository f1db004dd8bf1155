#pragma once
// How the novice walks: straight at where it wants to go, on the joystick's screen axes, slowing
// near; when a push makes no headway, a rock in front is being hammered (it keeps pushing a while)
// and anything else is walked round with a sidestep across the way, to one side and then the
// other; with nowhere to go it wanders, turning every few seconds and when it walks into something.
#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

#include "engine/core/Random.h"
#include "game/autoplay/NoviceView.h"

namespace Orvane {

// What to do until the next look.
struct NoviceChoice {
  glm::vec2 stick{0.0f};               // the joystick push, screen axes (x right, y down), length up to 1
  std::optional<glm::vec2> tap;        // a tap at this screen point
  std::string_view doing = "waiting";  // the plan, for the log
};

class NoviceWalk {
 public:
  // Towards a ground offset; standing still within `stopAt` of it.
  NoviceChoice Toward(const NoviceView& view, glm::vec2 offset, std::string_view doing, float stopAt = 0.0f);
  // A push on the screen's axes, as it should be given this look's headway.
  glm::vec2 Unstuck(const NoviceView& view, glm::vec2 stick);
  NoviceChoice Wander(const NoviceView& view, engine::RandomGenerator& random);
  int Sidesteps() const { return sidesteps_; }

  // A ground offset as a push: the camera looks along the world's z, so ground y is screen up.
  static glm::vec2 ScreenAxes(glm::vec2 ground) { return {ground.x, -ground.y}; }

 private:
  bool RockAhead(const NoviceView& view, glm::vec2 stick) const;

  double lastLook_ = -1.0;
  double stuckSince_ = -1.0;
  double sidestepUntil_ = -1.0;
  glm::vec2 sidestep_{0.0f};
  float sidestepSide_ = 1.0f;
  int sidesteps_ = 0;
  glm::vec2 wander_{0.0f, -1.0f};
  double wanderUntil_ = 0.0;
};

}  // namespace Orvane
