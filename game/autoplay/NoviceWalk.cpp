#include "game/autoplay/NoviceWalk.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Orvane {
namespace {

constexpr float kSlowWithin = 1.2f;    // units from the goal where the push eases
constexpr float kSlowPush = 0.7f;      //
constexpr double kStuckSeconds = 1.0;  // pushing without headway this long is being stuck
constexpr double kDigSeconds = 6.0;    // unless a rock in front is being hammered, up to this long
constexpr double kSidestepSeconds = 0.8;
constexpr float kHeadway = 0.08f;                         // units a look below which the miner did not move
constexpr float kRockInFront = 1.6f;                      // units: a rock this near along the push is in front
constexpr float kInFront = 0.6f;                          // cosine of the widest angle off the push that is in front
constexpr float kWanderLeast = 5.0f, kWanderMost = 9.0f;  // seconds one wander heading lasts

}  // namespace

NoviceChoice NoviceWalk::Toward(const NoviceView& view, glm::vec2 offset, std::string_view doing, float stopAt) {
  const float d = glm::length(offset);
  if (d <= std::max(stopAt, 1e-3f)) return {glm::vec2(0.0f), std::nullopt, doing};
  const glm::vec2 stick = ScreenAxes(offset / d) * (d < kSlowWithin ? kSlowPush : 1.0f);
  return {Unstuck(view, stick), std::nullopt, doing};
}

glm::vec2 NoviceWalk::Unstuck(const NoviceView& view, glm::vec2 stick) {
  if (view.time < sidestepUntil_) return sidestep_;
  const bool still = glm::length(view.moved) < kHeadway && lastLook_ >= 0.0;
  lastLook_ = view.time;
  if (!still) {
    stuckSince_ = -1.0;
    return stick;
  }
  if (stuckSince_ < 0.0) stuckSince_ = view.time;
  const double limit = RockAhead(view, stick) ? kDigSeconds : kStuckSeconds;
  if (view.time - stuckSince_ < limit) return stick;
  stuckSince_ = -1.0;
  sidestep_ = sidestepSide_ * glm::vec2(-stick.y, stick.x);
  sidestepSide_ = -sidestepSide_;
  ++sidesteps_;
  sidestepUntil_ = view.time + kSidestepSeconds;
  wanderUntil_ = 0.0;  // a wander that ran into something turns
  return sidestep_;
}

NoviceChoice NoviceWalk::Wander(const NoviceView& view, engine::RandomGenerator& random) {
  if (view.time >= wanderUntil_) {
    const float turn = random.Range(0.0f, 6.2831853f);
    wander_ = glm::vec2(std::cos(turn), std::sin(turn));
    wanderUntil_ = view.time + random.Range(kWanderLeast, kWanderMost);
  }
  return {Unstuck(view, wander_), std::nullopt, "looking around"};
}

bool NoviceWalk::RockAhead(const NoviceView& view, glm::vec2 stick) const {
  if (glm::length(stick) < 1e-3f) return false;
  const glm::vec2 heading = glm::normalize(ScreenAxes(stick));
  return std::any_of(view.things.begin(), view.things.end(), [&](const SeenThing& t) {
    const float d = glm::length(t.offset);
    return IsRock(t.kind) && d < kRockInFront && d > 1e-3f && glm::dot(t.offset / d, heading) > kInFront;
  });
}

}  // namespace Orvane
