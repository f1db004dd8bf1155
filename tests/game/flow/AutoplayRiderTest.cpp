// The autoplay bot's rule for paying the rail as it goes: it walks to the frontier once its iron
// covers the frontier segment's remaining price and the next few segments (or all that is left),
// and once there it pays until its iron is spent, so it never turns back and forth at a threshold.
#include "game/flow/AutoplayRider.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/motion/Spline.h"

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

}  // namespace

namespace {

// A rail along +z from z = 0 to 100 with a train standing on it from 40 to 60: the way to a goal
// across the rail beside the train goes round the train's nearer end, and from that corner over
// the rail, so a bot that has reached the corner walks on instead of standing there.
TEST(AutoplayRider, TheWayRoundAStandingTrainLeadsToItsEndAndFromThereOverTheRail) {
  engine::Object rail("Rail");
  auto* spline = rail.AddComponent<engine::Spline>();
  spline->SetPoints({{{0, 0, 0}, {}, {}}, {{0, 0, 100}, {}, {}}});
  constexpr float kRear = 40.0f, kFront = 60.0f;
  const glm::vec2 goal(-20.0f, 45.0f);  // across the rail, beside the train
  const glm::vec2 corner = AutoplayRider::AroundASpan(*spline, kRear, kFront, {5.0f, 48.0f}, goal);
  EXPECT_GT(corner.x, 0.0f) << "on the player's side";
  EXPECT_LT(corner.y, kRear) << "past the train's nearer end";
  const glm::vec2 over = AutoplayRider::AroundASpan(*spline, kRear, kFront, corner, goal);
  EXPECT_GT(glm::distance(over, corner), 1.0f) << "standing at the corner leads on";
  EXPECT_LT(over.x, 0.0f) << "to the goal's side of the rail";
  EXPECT_LT(over.y, kRear) << "still clear of the train";
  EXPECT_EQ(AutoplayRider::AroundASpan(*spline, kRear, kFront, over, goal), goal) << "from there straight on";
  EXPECT_EQ(AutoplayRider::AroundASpan(*spline, kRear, kFront, {5.0f, 20.0f}, {-20.0f, 25.0f}), glm::vec2(-20, 25))
      << "a crossing clear of the train is straight";
}

TEST(AutoplayRider, AWayRoundATrainGoesRoundTheEndThatLiesOnTheRail) {
  engine::Object rail("Rail");
  auto* spline = rail.AddComponent<engine::Spline>();
  spline->SetPoints({{{0, 0, 0}, {}, {}}, {{0, 0, 100}, {}, {}}});
  const glm::vec2 player(5.0f, 6.0f), goal(-20.0f, 8.0f);
  // Wagons reaching back past the rail's start: round the front, though the rear is nearer.
  const glm::vec2 front = AutoplayRider::AroundASpan(*spline, -2.0f, 16.0f, player, goal);
  EXPECT_GT(front.y, 16.0f) << front.y;
  // At the end of the line the front is closed.
  const glm::vec2 rear = AutoplayRider::AroundASpan(*spline, 90.0f, 99.0f, {5.0f, 97.0f}, {-20.0f, 98.0f});
  EXPECT_LT(rear.y, 90.0f) << rear.y;
}

}  // namespace
