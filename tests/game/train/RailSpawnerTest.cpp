// The rail spawner over the real rail templates: the layout along the spline, the frontier restored
// (and held to the rail) at start, payments growing the built rail, completion saving the frontier,
// the progress of a half-paid segment across a restart, and saves that agree with the iron paid
// whatever frame the program is killed in; a rail laid out over frames, which ends as the one laid
// out at once and writes nothing while it grows.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "RailFixture.h"
#include "engine/store/KeyValueStore.h"

namespace {

using Orvane::RailSegment;
using Orvane::RailSpawner;
using rail_test::RailSetup;
using rail_test::RailWorld;

// The rail is 24 units long, so 12 segments are 2 units each and segment i has its middle at 2i +
// 1: segment 5 stands at z 11.
TEST(RailSpawner, LaysOutNamedSegmentsAlongTheSplineAndWritesTheZoneFigures) {
  RailWorld w({.segments = 12, .starting = 0});
  ASSERT_TRUE(w.Ok()) << (w.errors.empty() ? "" : w.errors[0]);
  ASSERT_EQ(w.spawner->SegmentCount(), 12);
  EXPECT_NEAR(w.zone->SplineTotalDistance, 24.0f, 0.05f);
  EXPECT_FLOAT_EQ(w.zone->SegmentDivision, 1.0f / 12.0f);
  EXPECT_NEAR(w.zone->SegmentLength, 2.0f, 0.01f);
  for (int i : {0, 5, 11}) {
    EXPECT_EQ(w.Segment(i).GetObject().Name(), RailSegment::SegmentName(i));
    EXPECT_NEAR(w.Segment(i).GetTransform().Position().z, 2.0f * i + 1.0f, 0.05f) << "at the segment's middle";
    EXPECT_NEAR(w.Segment(i).startDistance, 2.0f * i, 0.05f);
    EXPECT_EQ(w.Segment(i).builtSleepers.size(), 4u);
  }
  // Sleepers sit a quarter of a segment apart, starting an eighth in.
  EXPECT_NEAR(w.Segment(1).builtSleepers[0]->GetTransform().Position().z, 2.25f, 0.05f);
  // Segment 1 starts at z 2, its first sleeper is 2 / 8 = 0.25 in and the rest follow 0.5 apart,
  // so the fourth is at 2.25 + 3 * 0.5 = 3.75.
  EXPECT_NEAR(w.Segment(1).builtSleepers[3]->GetTransform().Position().z, 3.75f, 0.05f);
}

// Two digits are a least width: 7 becomes 07, while 100 and 1234 keep all their digits.
TEST(RailSpawner, SegmentNamesPadToTwoDigitsAndNeverCut) {
  for (const auto& [index, name] : std::vector<std::pair<int, const char*>>{
           {0, "Segment 00"}, {7, "Segment 07"}, {59, "Segment 59"}, {100, "Segment 100"}, {1234, "Segment 1234"}})
    EXPECT_EQ(RailSegment::SegmentName(index), name);
}

// A saved frontier (or none) and the start it gives.
struct FrontierCase {
  const char* what;
  int starting;
  int saved;  // -100: nothing saved
  int expected;
};

class RailSpawnerFrontier : public ::testing::TestWithParam<FrontierCase> {};

// Writes a frontier into the save of a first run, restarts over the same file and checks that the
// spawner, the segments and both rail pieces agree on where the rail now ends.
TEST_P(RailSpawnerFrontier, StartsAtTheSavedFrontierHeldToTheRail) {
  const FrontierCase& c = GetParam();
  // One file per case: ctest runs the cases side by side.
  const std::string save = ::testing::TempDir() + "RailSpawnerFrontier_" + std::to_string(c.starting) + "_" +
                           std::to_string(c.saved) + ".db";
  // The first run creates a fresh save, as the fixture removes a file left at this path before it
  // starts.
  RailWorld w({.segments = 10, .starting = c.starting}, save);
  ASSERT_TRUE(w.Ok());
  if (c.saved != -100) engine::Store().SetInt("Z9-CurrentSegment", c.saved);
  w.Restart();
  ASSERT_TRUE(w.Ok());
  EXPECT_EQ(w.spawner->CurrentSegment(), c.expected);
  // Segments before the frontier are built with all 4 sleepers, the frontier alone is open, and
  // later ones show nothing. With the frontier at 10 all are built and no area is open.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(w.Segment(i).IsBuilt(), i < c.expected) << "segment " << i;
    EXPECT_EQ(w.Area(i).IsActive(), i == c.expected) << "only the frontier can be paid, segment " << i;
    EXPECT_EQ(w.BuiltSleepers(i), i < c.expected ? 4 : 0) << "segment " << i;
  }
  // Built rail and shadow rail meet at the frontier's share of the spline: frontier 6 of 10 gives
  // 0.6 for both.
  EXPECT_FLOAT_EQ(w.BuiltEnd(), c.expected / 10.0f);
  EXPECT_FLOAT_EQ(w.ShadowStart(), c.expected / 10.0f);
  // A saved 25 must read 10 afterwards. With nothing saved the default of -1 must come back, so
  // the starting segment is used without being written.
  EXPECT_EQ(engine::Store().GetInt("Z9-CurrentSegment", -1), c.saved == -100 ? -1 : c.expected)
      << "a repaired frontier is written back; an absent one stays absent";
}

// The frontier is held between the starting segment and the segment count, which itself is allowed
// and means a complete rail. So 25 becomes 10, -4 becomes 0, and 1 becomes 3 when the zone starts
// at segment 3.
INSTANTIATE_TEST_SUITE_P(Cases, RailSpawnerFrontier,
                         ::testing::Values(FrontierCase{"nothing saved", 3, -100, 3},
                                           FrontierCase{"saved mid-rail", 0, 6, 6},
                                           FrontierCase{"saved at the segment count: complete", 0, 10, 10},
                                           FrontierCase{"saved beyond the segment count", 0, 25, 10},
                                           FrontierCase{"saved below zero", 0, -4, 0},
                                           FrontierCase{"saved below the starting segment", 3, 1, 3}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RailSpawner, ACompleteRailOpensNoPayAreaAndTakesNoIron) {
  const std::string save = ::testing::TempDir() + "RailSpawnerComplete.db";
  RailWorld w({.segments = 6, .price = 3, .iron = 50}, save);
  ASSERT_TRUE(w.Ok());
  engine::Store().SetInt("Z9-CurrentSegment", 6);
  w.Restart();
  // Every area is told the player is inside, so only the areas being closed keeps the iron from
  // being taken.
  for (int i = 0; i < 6; ++i) w.Area(i).isPlayerInside = true;
  w.Seconds(3.0f);
  EXPECT_DOUBLE_EQ(w.Iron(), 50.0);
  EXPECT_TRUE(w.spawner->IsLastSegment());
  EXPECT_FLOAT_EQ(w.BuiltEnd(), 1.0f);
}

// The spawner has no segments here, so the frontier has to be held by the zone's own number of
// segments and not by the count of those laid out. The length is still 24 / 8 = 3.
TEST(RailSpawner, WithoutASegmentTemplateTheMeasuresAndTheFrontierAreStillKept) {
  const std::string save = ::testing::TempDir() + "RailSpawnerBare.db";
  RailWorld w({.segments = 8, .starting = 2, .bareSpawner = true}, save);
  ASSERT_TRUE(w.Ok()) << (w.errors.empty() ? "" : w.errors[0]);
  EXPECT_EQ(w.spawner->SegmentCount(), 0);
  EXPECT_EQ(w.spawner->CurrentSegment(), 2);
  EXPECT_NEAR(w.zone->SegmentLength, 3.0f, 0.01f);
  engine::Store().SetInt("Z9-CurrentSegment", 7);
  w.Restart();
  EXPECT_EQ(w.spawner->CurrentSegment(), 7);
  EXPECT_TRUE(w.spawner->IsLastSegment()) << "the frontier on the last of the zone's 8 segments";
}

// Follows one payment in two stages: right after the first whole unit, when the shadow rail has
// moved and the built rail is still on its way, and after the last one, when the two meet again.
TEST(RailSpawner, PayingGrowsTheBuiltRailWhileTheShadowJumpsToTheTarget) {
  RailWorld w({.segments = 10, .starting = 2, .price = 4, .iron = 100});
  ASSERT_TRUE(w.Ok());
  // Waiting times are taken from the spawner's own animation time, so the test still holds when
  // that setting changes.
  const float animation = w.spawner->animationTime;
  EXPECT_FLOAT_EQ(w.BuiltEnd(), 0.2f);
  w.StandAtFrontier();
  // The first whole unit leaves after an eighth of the pay time (remaining 3.5 rounds to 4 first).
  while (w.Area(2).lastValue > 3.0) w.Frame();
  // One of the 4 units is paid, so the target is (2 + 1/4) / 10 = 0.225 of the spline.
  EXPECT_NEAR(w.ShadowStart(), 0.225f, 1e-5f) << "the shadow starts at the new target at once";
  EXPECT_LT(w.BuiltEnd(), 0.225f) << "the built rail has not caught up yet";
  w.Seconds(animation * 3.0f);
  EXPECT_EQ(w.spawner->CurrentSegment(), 3) << "paid in full within the animation time";
  EXPECT_FLOAT_EQ(w.BuiltEnd(), 0.3f);
  EXPECT_FLOAT_EQ(w.ShadowStart(), 0.3f);
  EXPECT_DOUBLE_EQ(w.Iron(), 96.0);
  EXPECT_EQ(engine::Store().GetInt("Z9-CurrentSegment"), 3);
  EXPECT_FALSE(engine::Store().HasKey("Z9-RailSpawner-Segment 02")) << "a built segment keeps no remaining iron";
  EXPECT_EQ(engine::Store().GetInt("Z9-RailSpawner-Segment 03", -1), -1) << "the next one starts at its price";
}

// Pays three segments one after another and records what the events say about each.
TEST(RailSpawner, BuildableAnnouncementsAndBuiltEventsFollowTheFrontier) {
  RailWorld w({.segments = 3, .price = 2, .iron = 100});
  ASSERT_TRUE(w.Ok());
  std::vector<int> buildable;
  int built = 0;
  // The world has already started, so the opening of segment 0 is not heard. Paying for segments 0
  // and 1 opens 1 and 2, and paying for the last opens nothing, which gives the list 1, 2.
  engine::ScopedConnection a =
      RailSpawner::OnSegmentSetAsBuildable.Add([&](int i, glm::vec3) { buildable.push_back(i); });
  engine::ScopedConnection b = RailSegment::OnAnySegmentBuilt.Add([&] { ++built; });
  for (int i = 0; i < 3; ++i) {
    // While segment 0 is the frontier, segment 1 and 2 are still to come, so the spawner may not
    // report the last segment yet; the check does not cover i = 2.
    EXPECT_FALSE(w.spawner->IsLastSegment() && i < 2);
    // The frontier has moved since the last round, so the player must be put into the new area
    // each time.
    w.StandAtFrontier();
    w.Seconds(1.0f);
  }
  EXPECT_EQ(buildable, (std::vector<int>{1, 2}));
  EXPECT_EQ(built, 3);
  EXPECT_EQ(w.spawner->CurrentSegment(), 3);
  EXPECT_TRUE(w.spawner->IsLastSegment());
  EXPECT_EQ(engine::Store().GetInt("Z9-CurrentSegment"), 3) << "the segment count once all are built";
  EXPECT_DOUBLE_EQ(w.Iron(), 94.0);
}

TEST(RailSpawner, AHalfPaidSegmentComesBackHalfPaidAfterARestart) {
  const std::string save = ::testing::TempDir() + "RailSpawnerHalf.db";
  RailWorld w({.segments = 10, .starting = 1, .price = 8, .iron = 100}, save);
  ASSERT_TRUE(w.Ok());
  w.StandAtFrontier();
  while (w.Area(1).lastValue > 4.0) w.Frame();
  // Leaving the area stops the payment with 4 of the 8 units still owed.
  w.Area(1).isPlayerInside = false;
  EXPECT_DOUBLE_EQ(w.Iron(), 96.0);
  w.Restart();
  ASSERT_TRUE(w.Ok());
  // The scene gives 100 iron and a full price again, so the 96 iron and the 4 units left can only
  // come from the save.
  EXPECT_EQ(w.spawner->CurrentSegment(), 1);
  EXPECT_DOUBLE_EQ(w.Area(1).currentValue, 4.0);
  EXPECT_DOUBLE_EQ(w.Area(1).maxValue, 8.0);
  EXPECT_EQ(w.BuiltSleepers(1), 2) << "sleepers for half the price";
  // Segment 1 is half paid, so the built rail ends at (1 + 0.5) / 10 = 0.15.
  EXPECT_FLOAT_EQ(w.BuiltEnd(), 0.15f) << "the built rail ends half-way into the segment";
  EXPECT_DOUBLE_EQ(w.Iron(), 96.0);
  w.StandAtFrontier();
  w.Seconds(1.0f);
  EXPECT_EQ(w.spawner->CurrentSegment(), 2);
  EXPECT_DOUBLE_EQ(w.Iron(), 92.0) << "the rest of the price, not the whole of it again";
}

// Covers a save in which the last unit of segment 2 was paid but the frontier had not moved on:
// the start builds the segment and opens the next one.
TEST(RailSpawner, ASegmentWithNothingLeftToPayIsBuiltAndTheFrontierMovesOn) {
  const std::string save = ::testing::TempDir() + "RailSpawnerNothingLeft.db";
  RailWorld w({.segments = 5, .price = 3, .iron = 10}, save);
  ASSERT_TRUE(w.Ok());
  engine::Store().SetInt("Z9-CurrentSegment", 2);
  engine::Store().SetInt("Z9-RailSpawner-Segment 02", 0);
  // If this were taken as it stands, segment 3 would cost 99 and the 10 iron could not pay for it.
  engine::Store().SetInt("Z9-RailSpawner-Segment 03", 99);  // more than the price: held to it
  w.Restart();
  EXPECT_EQ(w.spawner->CurrentSegment(), 3);
  EXPECT_TRUE(w.Segment(2).IsBuilt());
  EXPECT_DOUBLE_EQ(w.Area(3).currentValue, 3.0);
  w.StandAtFrontier();
  w.Seconds(1.0f);
  EXPECT_DOUBLE_EQ(w.Iron(), 7.0) << "the price, never the saved 99";
}

// Saves read back after each frame of a payment, as a kill in that frame would leave them: the
// iron saved and the rail progress saved always add up to the iron the player started with.
TEST(RailSpawner, ASaveTakenAtAnyFrameOfAPaymentAgreesWithTheIronPaid) {
  namespace fs = std::filesystem;
  // The copy is opened in place of the live save, so reading it back cannot disturb the running
  // world.
  const std::string save = ::testing::TempDir() + "RailSpawnerKill.db";
  const std::string copy = ::testing::TempDir() + "RailSpawnerKillCopy.db";
  constexpr int kPrice = 5, kStarting = 1;
  RailWorld w({.segments = 4, .starting = kStarting, .price = kPrice, .iron = 40}, save);
  ASSERT_TRUE(w.Ok());
  // An interval of zero keeps writes from waiting for a later commit, so the files copied after a
  // frame hold what that frame saved.
  engine::Store().SetCommitInterval(0.0);
  w.Frame();
  int checked = 0;
  // The limit of 400 frames ends the loop if the payments ever stall; the check after it then
  // reports the frontier reached.
  while (w.spawner->CurrentSegment() < 4 && checked < 400) {
    w.StandAtFrontier();
    w.Frame();
    // The newest commits may still be in the write-ahead log, so it is copied with the main file.
    // The shared-memory file is left out, as SQLite rebuilds it from the log.
    for (const char* suffix : {"", "-wal"})
      if (fs::exists(save + suffix)) fs::copy_file(save + suffix, copy + suffix, fs::copy_options::overwrite_existing);
    std::string error;
    auto killed = engine::KeyValueStore::Open(copy, error);
    ASSERT_TRUE(killed) << error;
    // The defaults stand for values not saved yet: the full 40 iron here, the starting segment for
    // the frontier, and the whole price for the remaining iron.
    const double iron = std::stod(killed->GetString("Currency-Iron", "40"));
    const int frontier = killed->GetInt("Z9-CurrentSegment", kStarting);
    // Whole segments count at full price and the frontier adds what is already paid on it. With
    // frontier 2 and 3 units left, that is (2 - 1) * 5 + (5 - 3) = 7, so the iron saved must be
    // 33.
    int paid = (frontier - kStarting) * kPrice;
    // A frontier of 4 is the segment count, and no segment there can be part paid.
    if (frontier < 4) paid += kPrice - killed->GetInt("Z9-RailSpawner-" + RailSegment::SegmentName(frontier), kPrice);
    ASSERT_DOUBLE_EQ(iron + paid, 40.0) << "frame " << checked << ": frontier " << frontier;
    // The store has to be closed before its files are removed, and a log left over must not meet
    // the next frame's copy.
    killed.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((copy + suffix).c_str());
    ++checked;
  }
  EXPECT_EQ(w.spawner->CurrentSegment(), 4);
  // Segments 1 to 3 were paid at 5 each: 40 - 15 = 25.
  EXPECT_DOUBLE_EQ(w.Iron(), 25.0);
}

// What a player can see of a rail: the frontier, each segment's state, the built rail's end.
struct RailState {
  int frontier = 0;
  // (built, pay area open, built sleepers, remaining price shown) per segment.
  std::vector<std::tuple<bool, bool, int, double>> segments;
  float builtEnd = 0.0f, shadowStart = 0.0f;
  // Compares member by member with exact floats, which suits two rails that were both restored
  // from a save and not animated.
  bool operator==(const RailState&) const = default;
};

// A closed area gives -1 for its price, so values left in areas that cannot be paid do not count
// as a difference.
RailState StateOf(RailWorld& w) {
  RailState s{w.spawner->CurrentSegment(), {}, w.BuiltEnd(), w.ShadowStart()};
  for (int i = 0; i < w.spawner->SegmentCount(); ++i)
    s.segments.emplace_back(w.Segment(i).IsBuilt(), w.Area(i).IsActive(), w.BuiltSleepers(i),
                            w.Area(i).IsActive() ? w.Area(i).currentValue : -1.0);
  return s;
}

// Lays the rail out `perFrame` a frame and runs frames until it is laid out; the counts of
// segments seen at each frame before that.
std::vector<int> GrowRail(RailWorld& w) {
  std::vector<int> counts;
  // At most 100 frames are run, so a layout that never ends cannot hang the test. An empty result
  // means the rail was already laid out when called.
  while (!w.spawner->IsLaidOut() && counts.size() < 100) {
    counts.push_back(w.spawner->SegmentCount());
    w.Frame();
  }
  return counts;
}

TEST(RailSpawner, LaidOutOverFramesTheSegmentsAppearAFewAFrameAndTheFrontierOpensOnceAllExist) {
  std::vector<int> buildable;
  // Connected before the world exists, so an announcement made during its start would be heard
  // too.
  engine::ScopedConnection heard =
      RailSpawner::OnSegmentSetAsBuildable.Add([&](int i, glm::vec3) { buildable.push_back(i); });
  RailWorld w({.segments = 7, .starting = 2, .perFrame = 3});
  ASSERT_TRUE(w.Ok());
  // The measures the train reads and the built rail are there before any segment.
  EXPECT_FLOAT_EQ(w.zone->SegmentLength, w.zone->SplineTotalDistance / 7.0f);
  // There is a position for each of the 7 segments although their objects are still being made.
  EXPECT_EQ(w.spawner->railPositions.size(), 7u);
  EXPECT_FLOAT_EQ(w.BuiltEnd(), 2.0f / 7.0f);
  std::vector<int> counts;
  while (!w.spawner->IsLaidOut() && counts.size() < 100) {
    counts.push_back(w.spawner->SegmentCount());
    EXPECT_EQ(w.spawner->LaidOutSegments(), w.spawner->SegmentCount());
    // Opening the frontier early would allow payments on a rail whose later segments do not exist
    // yet, so both the event and the pay areas must wait.
    EXPECT_TRUE(buildable.empty()) << "nothing is buildable while the rail is laid out";
    for (int i = 0; i < w.spawner->SegmentCount(); ++i) EXPECT_FALSE(w.Area(i).IsActive()) << "segment " << i;
    w.Frame();
  }
  ASSERT_GE(counts.size(), 2u) << "the layout took more than one frame";
  // The fixture has already run a frame by now, so the first count need not be 0, but it must be
  // short of the full 7.
  EXPECT_LT(counts.front(), 7);
  for (std::size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 3) << "frame " << i;
  ASSERT_EQ(w.spawner->SegmentCount(), 7);
  EXPECT_EQ(w.spawner->LaidOutSegments(), 7);
  // The frontier is announced once, at the end of the layout, and not again for each group of
  // segments.
  EXPECT_EQ(buildable, std::vector<int>{2});
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(w.Segment(i).GetObject().Name(), RailSegment::SegmentName(i));
    EXPECT_EQ(w.Segment(i).IsBuilt(), i < 2) << "segment " << i;
    EXPECT_EQ(w.Area(i).IsActive(), i == 2) << "segment " << i;
  }
  w.StandAtFrontier();
  w.Seconds(1.0f);
  EXPECT_EQ(w.spawner->CurrentSegment(), 3) << "the frontier takes payments once open";
}

// A save to start from; an empty optional means that key is not written.
struct SpreadCase {
  const char* name;
  int starting;
  std::optional<int> frontier;   // saved frontier
  std::optional<int> remaining;  // saved iron still to pay for segment 3
};

class RailSpawnerSpread : public ::testing::TestWithParam<SpreadCase> {};

// Restarts over one save twice, first with the rail laid out at once and then two segments a
// frame, and expects the same visible state.
TEST_P(RailSpawnerSpread, EndsAsTheRailLaidOutAtOnce) {
  const SpreadCase& c = GetParam();
  const std::string save = ::testing::TempDir() + "RailSpawnerSpread_" + c.name + ".db";
  RailWorld w({.segments = 6, .starting = c.starting, .price = 4}, save);
  ASSERT_TRUE(w.Ok());
  if (c.frontier) engine::Store().SetInt("Z9-CurrentSegment", *c.frontier);
  if (c.remaining) engine::Store().SetInt("Z9-RailSpawner-" + RailSegment::SegmentName(3), *c.remaining);
  w.Restart();
  ASSERT_TRUE(w.Ok());
  const RailState atOnce = StateOf(w);
  // The setup is read again at each start, so this takes effect with the next restart.
  w.setup.perFrame = 2;
  w.Restart();
  ASSERT_TRUE(w.Ok());
  // Without this check a rail laid out at once in both runs would pass by being compared with
  // itself.
  EXPECT_FALSE(GrowRail(w).empty());
  EXPECT_EQ(StateOf(w), atOnce);
}

// The cases cover a save without progress, a segment with 2 of its 4 units left, a frontier past
// the start, a complete rail and a frontier beyond the end.
INSTANTIATE_TEST_SUITE_P(Cases, RailSpawnerSpread,
                         ::testing::Values(SpreadCase{"new", 1, {}, {}}, SpreadCase{"halfPaid", 0, 3, 2},
                                           SpreadCase{"builtOn", 0, 4, {}}, SpreadCase{"complete", 0, 6, {}},
                                           SpreadCase{"beyond", 0, 20, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies the save after each of several frames of the layout and checks that the frontier and the
// part payment are still as they were written.
TEST(RailSpawner, AKillWhileTheRailIsLaidOutOverFramesLosesNothing) {
  namespace fs = std::filesystem;
  const std::string save = ::testing::TempDir() + "RailSpawnerSpreadKill.db";
  const std::string copy = ::testing::TempDir() + "RailSpawnerSpreadKillCopy.db";
  const std::string remainingKey = "Z9-RailSpawner-" + RailSegment::SegmentName(3);
  RailWorld w({.segments = 8, .price = 4}, save);
  ASSERT_TRUE(w.Ok());
  engine::Store().SetCommitInterval(0.0);
  engine::Store().SetInt("Z9-CurrentSegment", 3);
  // One unit of the 4 is left on the frontier segment, a value that differs from both the full
  // price and nothing, so a reset either way would show.
  engine::Store().SetInt(remainingKey, 1);
  w.Restart();
  const RailState atOnce = StateOf(w);
  w.setup.perFrame = 1;
  w.Restart();
  ASSERT_TRUE(w.Ok());
  // The restart opened the store anew, so the interval has to be set again.
  engine::Store().SetCommitInterval(0.0);
  // With 8 segments at one a frame, these four frames end before the layout does; the check inside
  // fails the test if they do not.
  for (int frame = 0; frame < 4; ++frame) {
    ASSERT_FALSE(w.spawner->IsLaidOut());
    w.Frame();
    for (const char* suffix : {"", "-wal"})
      if (fs::exists(save + suffix)) fs::copy_file(save + suffix, copy + suffix, fs::copy_options::overwrite_existing);
    std::string error;
    auto killed = engine::KeyValueStore::Open(copy, error);
    ASSERT_TRUE(killed) << error;
    // The default of -1 tells a lost key from a changed one.
    EXPECT_EQ(killed->GetInt("Z9-CurrentSegment", -1), 3) << "frame " << frame;
    EXPECT_EQ(killed->GetInt(remainingKey, -1), 1) << "frame " << frame;
    killed.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((copy + suffix).c_str());
  }
  // Quit half-way through the layout; the next start lays the rail out at once.
  w.setup.perFrame = 0;
  w.Restart();
  ASSERT_TRUE(w.Ok());
  EXPECT_EQ(StateOf(w), atOnce);
  // Had the layout dropped the saved progress, the area would ask for the full price of 4.
  EXPECT_DOUBLE_EQ(w.Area(3).currentValue, 1.0);
}

// Turns the spawner off part way through the layout: no segments may be added meanwhile, and those
// already there must be kept.
TEST(RailSpawner, SwitchedOffWhileLaidOutOverFramesItGoesOnWhenSwitchedOnAgain) {
  RailWorld w({.segments = 6, .perFrame = 1});
  ASSERT_TRUE(w.Ok());
  w.Frame();
  const int before = w.spawner->SegmentCount();
  w.spawner->GetObject().SetActive(false);
  w.Seconds(0.2f);
  EXPECT_EQ(w.spawner->SegmentCount(), before);
  w.spawner->GetObject().SetActive(true);
  // The layout goes on from the count reached before, so the total is 6 and not 6 more.
  GrowRail(w);
  EXPECT_EQ(w.spawner->SegmentCount(), 6);
  // The frontier opens at the end of the layout, so an open area 0 shows that the layout was
  // finished and not just that the segments exist.
  EXPECT_TRUE(w.Area(0).IsActive());
}

}  // namespace
