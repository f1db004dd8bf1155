// How the novice walks when a push makes no headway: round what stops it with a sidestep across the
// way, one side and then the other, but on into a rock in front, which the hammer is breaking.
#include "game/autoplay/NoviceWalk.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using Orvane::NoviceView;
using Orvane::NoviceWalk;
using Orvane::SeenKind;

// Pushing up the screen for `seconds` of looks a third of a second apart, the miner going nowhere;
// the pushes given back.
std::vector<glm::vec2> PushUp(NoviceWalk& walk, double seconds, bool rockInFront) {
  std::vector<glm::vec2> pushes;
  for (double t = 0.0; t < seconds; t += 0.33) {
    NoviceView view;
    view.time = t;
    if (rockInFront) view.things.push_back({SeenKind::Rock, 1, {}, {0.0f, 1.0f}, 1.0f, false});
    pushes.push_back(walk.Toward(view, {0.0f, 5.0f}, "walking").stick);
  }
  return pushes;
}

TEST(NoviceWalkTest, StuckItSidestepsToOneSideThenTheOther) {
  NoviceWalk walk;
  const std::vector<glm::vec2> pushes = PushUp(walk, 6.0, false);
  EXPECT_EQ(pushes.front(), glm::vec2(0.0f, -1.0f));
  std::vector<float> sides;
  for (const glm::vec2 p : pushes)
    if (std::abs(p.y) < 1e-4f && (sides.empty() || (p.x > 0) != (sides.back() > 0))) sides.push_back(p.x);
  ASSERT_GE(sides.size(), 2u) << "sidesteps to both sides";
  EXPECT_GT(walk.Sidesteps(), 1);
}

TEST(NoviceWalkTest, ARockInFrontIsPushedIntoWhileTheHammerWorks) {
  NoviceWalk walk;
  const std::vector<glm::vec2> pushes = PushUp(walk, 5.0, true);
  for (const glm::vec2 p : pushes) EXPECT_EQ(p, glm::vec2(0.0f, -1.0f));
  EXPECT_EQ(walk.Sidesteps(), 0);
}

}  // namespace
