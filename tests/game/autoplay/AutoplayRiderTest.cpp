// The autoplay bot's rule for paying the rail as it goes: it walks to the frontier once its iron
// covers the frontier segment's remaining price and the next few segments (or all that is left),
// and once there it pays until its iron is spent, so it never turns back and forth at a threshold.
// And its way round a standing train to a goal across the rail.
#include "game/autoplay/AutoplayRider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/train/TrainFixture.h"

namespace {

using Orvane::AutoplayRider;

constexpr int kBatch = AutoplayRider::kPayBatch;

TEST(AutoplayRider, TheIronIsWorthAWalkOnceItCoversTheNextFewSegmentsOrTheRestOfTheRail) {
  struct Case {
    const char* name;
    double iron;
    int frontierRemaining, price, segmentsLeft;
    bool worth;
  };
  const Case cases[] = {
      {"nothing", 0.0, 2, 2, 26, false},
      {"one segment's price is not yet worth the walk", 2.0, 2, 2, 26, false},
      {"a batch short of a unit", 2.0 * kBatch - 1.0, 2, 2, 26, false},
      {"a whole batch", 2.0 * kBatch, 2, 2, 26, true},
      {"a batch with the frontier half paid", 2.0 * kBatch - 1.0, 1, 2, 26, true},
      {"a dearer zone's batch", 4.0 * kBatch - 1.0, 4, 4, 26, false},
      {"the last segment's remaining unit", 1.0, 1, 2, 1, true},
      {"the rest of a short rail", 5.0, 1, 2, 3, true},
      {"short of the rest of a short rail", 4.0, 1, 2, 3, false},
      {"no rail left to pay", 100.0, 2, 2, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoplayRider::WorthTheWalk(c.iron, c.frontierRemaining, c.price, c.segmentsLeft), c.worth) << c.name;
}

TEST(AutoplayRider, StartedThePayingGoesOnUntilTheIronIsSpentAndThenWaitsForTheNextBatch) {
  // A zone of 26 segments at 2 iron: the bot carries a batch and a half and pays it out; the
  // frontier moves on as each segment is paid.
  double iron = 3.0 * kBatch;
  int frontier = 0, remaining = 2;
  bool paying = false;
  int turns = 0;  // frames at which the answer changed
  for (int frame = 0; frame < 200; ++frame) {
    const bool now = AutoplayRider::KeepPaying(paying, iron, remaining, 2, 26 - frontier);
    turns += now != paying ? 1 : 0;
    paying = now;
    if (!paying) continue;
    iron -= 1.0;  // a unit a frame into the pay area
    if (--remaining == 0) {
      ++frontier;
      remaining = 2;
    }
  }
  EXPECT_EQ(turns, 2) << "one start and one stop";
  EXPECT_LT(iron, 1.0) << "the pockets are emptied";
  EXPECT_EQ(frontier, (3 * kBatch) / 2);
  // With a unit short of the next batch the bot mines on; the unit that completes it sends it.
  iron = 2.0 * kBatch - 1.0;
  EXPECT_FALSE(AutoplayRider::KeepPaying(false, iron, 2, 2, 26 - frontier));
  EXPECT_TRUE(AutoplayRider::KeepPaying(false, iron + 1.0, 2, 2, 26 - frontier));
}

// A walk in rail coordinates towards each point the rider names, in steps of `step` units (about a
// frame's walk at the default speed, and at four times), each ending exactly on the point when it
// is nearer: a player can come to stand on its lane point. Whether it reached the goal without
// setting foot on the train, which covers [0, 20] along the rail and 1 unit either side of it.
bool WalksRoundTheTrain(AutoplayRider::RailPoint at, AutoplayRider::RailPoint goal, float step) {
  constexpr float kRear = 0.0f, kFront = 20.0f, kHalfWidth = 1.0f;
  for (int i = 0; i < 2000; ++i) {
    const AutoplayRider::RailPoint to = AutoplayRider::RoundTheTrain(at, goal, kRear, kFront).value_or(goal);
    const float da = to.along - at.along, dl = to.lateral - at.lateral;
    const float d = std::hypot(da, dl);
    if (d < 1e-4f) return to.along == goal.along && to.lateral == goal.lateral;  // standing on the goal, or stuck
    const float f = std::min(step, d) / d;
    at = {at.along + da * f, at.lateral + dl * f};
    if (at.along > kRear && at.along < kFront && std::abs(at.lateral) < kHalfWidth) return false;  // through it
  }
  return false;
}

TEST(AutoplayRider, TheWayRoundAStandingTrainCrossesTheRailPastItsEndAtEitherSpeed) {
  struct Case {
    const char* name;
    AutoplayRider::RailPoint from, goal;
  };
  const Case cases[] = {
      {"across the middle, round the rear", {8.0f, 4.0f}, {6.0f, -6.0f}},
      {"across near the front", {17.0f, 3.0f}, {19.0f, -8.0f}},
      {"from the other side", {10.0f, -4.0f}, {8.0f, 5.0f}},
      {"from behind the rear", {-2.0f, 3.0f}, {5.0f, -5.0f}},
      {"straight past the end", {-10.0f, 3.0f}, {-8.0f, -3.0f}},
      {"to the same side", {5.0f, 3.0f}, {15.0f, 6.0f}},
  };
  for (const Case& c : cases)
    for (const float step : {0.1f, 0.4f})
      EXPECT_TRUE(WalksRoundTheTrain(c.from, c.goal, step)) << c.name << ", steps of " << step;
}

// A train standing at either end of the zone's rail (0 to 100 units): the way round it goes round
// the end that lies on the rail, though the other is nearer, and with neither on it straight on.
TEST(AutoplayRider, TheWayRoundATrainGoesRoundTheEndThatLiesOnTheRail) {
  constexpr float kRailStart = 0.0f, kRailEnd = 100.0f;
  struct Case {
    const char* name;
    float rear, front;
    AutoplayRider::RailPoint from, goal;
    bool roundTheFront;
  };
  const Case cases[] = {
      {"wagons reaching back past the rail's start", -2.0f, 16.0f, {6.0f, 5.0f}, {8.0f, -20.0f}, true},
      {"at the end of the line", 90.0f, 99.0f, {97.0f, 5.0f}, {98.0f, -20.0f}, false},
  };
  for (const Case& c : cases) {
    const std::optional<AutoplayRider::RailPoint> via =
        AutoplayRider::RoundTheTrain(c.from, c.goal, c.rear, c.front, kRailStart, kRailEnd);
    ASSERT_TRUE(via.has_value()) << c.name;
    EXPECT_TRUE(c.roundTheFront ? via->along > c.front : via->along < c.rear) << c.name << ": via " << via->along;
    EXPECT_GT(via->lateral, 0.0f) << c.name << ": on the player's side first";
  }
  EXPECT_FALSE(AutoplayRider::RoundTheTrain({50.0f, 5.0f}, {52.0f, -20.0f}, -2.0f, 99.0f, kRailStart, kRailEnd))
      << "a train over the whole rail leaves no end to go round";
}

// Walking round the standing train to a goal across the rail: the way leads along the train to
// its nearer end and across the rail there. Level with the end, the straight way to a goal a
// little further along still meets the train; the way must then cross, not aim at the end's
// point on the player's side again, which held the player there stepping to and fro.
TEST(AutoplayRider, WalkingRoundTheTrainCrossesTheRailPastItsEndAndReachesTheOtherSide) {
  train_test::TrainWorld w;  // a straight rail up +z; the train's cars stand from 35.5 to 40
  ASSERT_TRUE(w.loaded);
  w.SaveFrontier("A", 5);
  w.Enter(w.zoneA());
  w.Frame();
  w.train().SetTrainPosition(40.0f);
  const AutoplayRider rider;
  const glm::vec2 goal(-30.0f, 37.0f);
  glm::vec2 player(2.3f, 36.0f);
  int steps = 0;
  for (; steps < 1000 && player.x > -1.0f; ++steps) {
    const glm::vec2 to = rider.AroundTheTrain(player, goal) - player;
    if (glm::length(to) < 1e-4f) break;
    player += glm::normalize(to) * std::min(glm::length(to), 4.23f * 0.02f);  // a physics step's walk
    ASSERT_FALSE(player.x > -1.0f && player.x < 1.0f && player.y > 35.0f && player.y < 42.0f)
        << "through the train at " << player.x << ", " << player.y;
  }
  EXPECT_LT(player.x, -1.0f) << "held at " << player.x << ", " << player.y << " after " << steps << " steps";
}

}  // namespace
