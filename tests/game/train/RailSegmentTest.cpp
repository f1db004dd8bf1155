// Rail segments over the real templates: sleepers shown by the fraction paid, a built segment
// never paid twice, the iron thrown by the miner as it is paid, and the short rail piece of a
// segment built out of order.
#include <gtest/gtest.h>

#include <string>

#include "RailFixture.h"
#include "engine/motion/Spline.h"
#include "game/mining/Miner.h"
#include "game/spine/Interactable.h"

namespace {

using Orvane::RailSegment;
using rail_test::RailSetup;
using rail_test::RailWorld;

// One saved amount still to pay and the sleepers it should show.
struct SleeperCase {
  int remaining;  // of a price of 100
  int built;      // of 4 sleepers
};

class RailSegmentSleepers : public ::testing::TestWithParam<SleeperCase> {};

TEST_P(RailSegmentSleepers, ShowBuiltSleepersForTheFractionPaid) {
  const SleeperCase& c = GetParam();
  RailWorld w({.segments = 4, .starting = 0, .price = 100, .iron = 0});
  ASSERT_TRUE(w.Ok());
  // The amount must be in the store before SetBuildable, which takes the segment's progress from
  // there. Segment 1 is not the frontier, so it has not been opened yet.
  engine::Store().SetInt("Z9-RailSpawner-Segment 01", c.remaining);
  const float fraction = w.Segment(1).SetBuildable(true);
  EXPECT_FLOAT_EQ(fraction, 1.0f - c.remaining / 100.0f);
  EXPECT_EQ(w.BuiltSleepers(1), c.built);
  int shadows = 0;
  for (const auto& s : w.Segment(1).shadowSleepers) shadows += s->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shadows, 4 - c.built) << "one of the pair shows at each place";
  EXPECT_DOUBLE_EQ(w.Area(1).currentValue, c.remaining);
}

// Sleepers are the paid fraction of 4, rounded up: 99 left is 0.01 paid and shows 1, 75 left is
// exactly a quarter and still shows 1, and 74 left shows 2. The pairs sit on either side of each
// step.
INSTANTIATE_TEST_SUITE_P(Fractions, RailSegmentSleepers,
                         ::testing::Values(SleeperCase{100, 0}, SleeperCase{99, 1}, SleeperCase{75, 1},
                                           SleeperCase{74, 2}, SleeperCase{50, 2}, SleeperCase{49, 3},
                                           SleeperCase{25, 3}, SleeperCase{1, 4}));

TEST(RailSegment, ABuiltSegmentIsNeverPaidTwice) {
  RailWorld w({.segments = 3, .price = 3, .iron = 20});
  ASSERT_TRUE(w.Ok());
  int thrown = 0;
  engine::ScopedConnection c = RailSegment::OnMustThrowIron.Add([&](engine::Object&, int units) { thrown += units; });
  // This marks area 0 only, so once segment 0 is built the payments stop and the iron rests at 20
  // - 3 = 17.
  w.StandAtFrontier();
  w.Seconds(1.5f);
  ASSERT_TRUE(w.Segment(0).IsBuilt());
  EXPECT_DOUBLE_EQ(w.Iron(), 17.0);
  EXPECT_EQ(thrown, 3);

  // The player stays in the built segment's area; making it buildable again changes nothing.
  EXPECT_FLOAT_EQ(w.Segment(0).SetBuildable(true), 1.0f);
  EXPECT_FALSE(w.Area(0).IsActive());
  EXPECT_FALSE(w.Segment(0).interactable->IsActive);
  w.Area(0).isPlayerInside = true;
  w.Seconds(1.5f);
  EXPECT_DOUBLE_EQ(w.Iron(), 17.0);
  EXPECT_EQ(thrown, 3);
  EXPECT_EQ(w.spawner->CurrentSegment(), 1);
  // The default of -1 comes back only if no remaining iron was written again for the built
  // segment.
  EXPECT_EQ(engine::Store().GetInt("Z9-RailSpawner-Segment 00", -1), -1);
}

TEST(RailSegment, TheMinerThrowsTheIronPaidOutOfItsBackpack) {
  RailWorld w({.segments = 12, .starting = 1, .price = 5, .iron = 30, .player = true, .playerZ = 3.0f});
  ASSERT_TRUE(w.Ok()) << (w.errors.empty() ? "" : w.errors[0]);
  Orvane::Miner* miner = w.world->Find("Player")->GetComponent<Orvane::Miner>();
  // The backpack is filled apart from the currency, so both start at 30 and both must drop by the
  // price of 5.
  miner->AddToBackpack("Iron", 30);
  w.Seconds(2.0f);  // the player stands in segment 1's area (z 2..4)
  EXPECT_TRUE(w.Segment(1).IsBuilt());
  EXPECT_DOUBLE_EQ(w.Iron(), 25.0);
  EXPECT_EQ(miner->BackpackCount("Iron"), 25) << "the pieces thrown came out of the backpack";
}

TEST(RailSegment, APieceBuiltOutOfOrderFollowsTheZoneRailAndGoesWhenRemoved) {
  RailWorld w({.segments = 12, .price = 2, .iron = 0});
  ASSERT_TRUE(w.Ok());
  // Segments are 24 / 12 = 2 units long, so segment 4 runs from z 8 to z 10, well ahead of the
  // frontier at 0.
  RailSegment& s = w.Segment(4);
  s.SetAsBuilt(true, true);
  ASSERT_TRUE(s.segmentSplineObj);
  engine::Object* piece = s.segmentSplineObj.Get();
  const engine::Spline* path = piece->GetComponent<engine::Spline>();
  EXPECT_NEAR(glm::distance(path->PositionAtRelative(0.0f), glm::vec3(0, 0, 8)), 0.0f, 0.02f);
  EXPECT_NEAR(glm::distance(path->PositionAtRelative(1.0f), glm::vec3(0, 0, 10)), 0.0f, 0.02f);
  EXPECT_NEAR(path->Length(), 2.0f, 0.02f) << "straight along the zone's rail";
  EXPECT_EQ(w.BuiltSleepers(4), 4);

  // The reference turns empty when the object is destroyed, which the raw pointer cannot tell;
  // hence the raw pointer is read only right after the removal.
  engine::Ref<engine::Object> gone = piece;
  s.RemoveRailtrack();
  EXPECT_FALSE(piece->ActiveSelf()) << "hidden at once";
  w.Seconds(0.9f);
  EXPECT_TRUE(gone) << "destroyed no sooner than a second later";
  // Together with the 0.9 seconds before, this makes 3.1 seconds since the removal.
  w.Seconds(2.2f);
  EXPECT_FALSE(gone) << "and no later than three";
}

}  // namespace
