#include "game/train/Train.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TrainFixture.h"
#include "engine/input/KeyCode.h"
#include "game/mining/Miner.h"
#include "game/spine/Interactable.h"
#include "game/train/Barrier.h"

namespace {

using Orvane::Train;
using Orvane::Zone;
using train_test::TrainWorld;

constexpr float kEps = 1e-3f;
constexpr float kStep = 6.0f * 0.02f + kEps;  // one physics step at full speed

// The locomotive's distance minus each wagon's, along the rail: 1 + 1 and then 1.5 + 1 more.
void ExpectGaps(TrainWorld& w) {
  const float loco = w.follower("Locomotive").distance;
  EXPECT_NEAR(loco - w.follower("Wagon1").distance, 2.0f, kEps);
  EXPECT_NEAR(loco - w.follower("Wagon2").distance, 4.5f, kEps);
}

TEST(Train, StopsHalfASegmentBeforeTheFirstUnbuiltSegmentAndNeverRunsPastIt) {
  // 10 segments of 10 units; no next zone, so even a complete rail ends half a segment short.
  for (auto [frontier, target] : {std::pair{0, 0.0f}, {4, 35.0f}, {9, 85.0f}, {10, 95.0f}}) {
    TrainWorld w;
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.SaveFrontier("A", frontier);
    w.Enter(w.zoneA());
    w.Frame();  // the spawner has restored its frontier
    w.train().SetTrainPosition(frontier ? 10.0f : 0.0f);
    w.train().autoMove = true;
    const float furthest = w.RunUntilStopped();
    EXPECT_FLOAT_EQ(w.train().targetPositionInSpline, target) << frontier;
    EXPECT_LE(furthest, target + kEps) << frontier;
    EXPECT_NEAR(w.follower("Locomotive").distance, frontier ? target : 0.0f, kEps) << frontier;
    const std::vector<std::string> moved{"started", "stopped"};
    EXPECT_EQ(w.heard, frontier ? moved : std::vector<std::string>{}) << frontier;
    if (frontier) ExpectGaps(w);
    w.Seconds(1.0);
    EXPECT_EQ(w.heard.size(), frontier ? 2u : 0u) << "the stop is announced once";
  }
}

TEST(Train, WhileItsZonesRailIsLaidOutOverFramesTheStopIsHeldAtTheLaidOutEnd) {
  TrainWorld w(train_test::Straight(), false, false, true);
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  w.SaveFrontier("A", 8);  // built far on: only the layout can hold the train
  w.Enter(w.zoneA());      // the zone's rail spawner is not on yet
  w.Frame();
  w.train().autoMove = true;
  engine::Object& railObject = w.Find("A/RailSpawner");
  Orvane::RailSpawner& rail = *railObject.GetComponent<Orvane::RailSpawner>();
  rail.LayOutOverFrames(1);
  railObject.SetActive(true);
  int frames = 0;
  for (; !rail.IsLaidOut() && frames < 100; ++frames) {
    w.Frame();
    // 10 segments of 10 units, the stop half a segment before the end of what exists.
    const float laidOutEnd = std::max(static_cast<float>(rail.LaidOutSegments()) - 0.5f, 0.0f) * 10.0f;
    EXPECT_LE(w.train().targetPositionInSpline, laidOutEnd + kEps) << "frame " << frames;
    EXPECT_LE(w.follower("Locomotive").distance, laidOutEnd + kEps) << "frame " << frames;
  }
  EXPECT_GT(frames, 2);
  w.RunUntilStopped();
  EXPECT_FLOAT_EQ(w.train().targetPositionInSpline, 75.0f) << "the saved frontier once the rail is laid out";
  EXPECT_NEAR(w.follower("Locomotive").distance, 75.0f, kEps);
}

TEST(Train, TheCabinIndicatorShowsOnlyWhileTheTrainCouldSetOffAndBoardingIsRefusedOtherwise) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  w.Enter(w.zoneA());
  w.Frames(2);
  engine::Object& indicator = w.Find("Train/Locomotive/Indicator");
  EXPECT_FALSE(indicator.ActiveSelf()) << "nothing built: the stopping point is 0";
  w.SaveFrontier("A", 3);
  w.spawner(w.zoneA()).currentSegment = 3;
  w.Frames(2);
  EXPECT_TRUE(indicator.ActiveSelf());
  EXPECT_NEAR(w.follower("Locomotive").distance, 0.0f, kEps) << "nobody drives it";
}

TEST(Train, SpeedsUpLinearlyFromStandingToFullSpeed) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  w.SaveFrontier("A", 10);
  w.Enter(w.zoneA());
  w.Frame();
  w.train().SetTrainPosition(10.0f);
  w.train().autoMove = true;
  w.Frame();  // sets off
  for (auto [after, speed] : {std::pair{0.5, 3.0f}, {0.25, 4.5f}, {0.5, 6.0f}, {1.0, 6.0f}}) {
    w.Seconds(after);
    EXPECT_NEAR(w.follower("Locomotive").speed, speed, 0.25f) << "full speed after 1 s";
    EXPECT_EQ(w.follower("Wagon2").speed, w.follower("Locomotive").speed);
  }
  // The developer keys step the full speed by 1, never below 0.
  w.input.Queue([](engine::InputState& s) { s.KeyDown(engine::KeyCode::F6); });
  w.input.Queue([](engine::InputState& s) { s.KeyUp(engine::KeyCode::F6); });
  w.Frames(2);
  EXPECT_FLOAT_EQ(w.train().MoveSpeed(), 7.0f);
  w.train().SetMoveSpeed(0.5f);
  w.input.Queue([](engine::InputState& s) { s.KeyDown(engine::KeyCode::F5); });
  w.Frames(2);
  EXPECT_FLOAT_EQ(w.train().MoveSpeed(), 0.0f);
}

TEST(Train, WagonsKeepTheirGapsAlongACurvedRail) {
  TrainWorld w(train_test::Curve());
  ASSERT_TRUE(w.loaded);
  w.SaveFrontier("A", 10);
  w.Enter(w.zoneA());
  w.Frame();
  w.train().SetTrainPosition(10.0f);
  ExpectGaps(w);
  w.train().autoMove = true;
  w.Seconds(4.0);
  ASSERT_TRUE(w.train().isMoving);
  ExpectGaps(w);
  // Each wagon stands on the rail at its own distance: the gaps are arcs, not chords.
  const engine::Spline& rail = *w.zoneA().Spline;
  const engine::SplineFollower& wagon = w.follower("Wagon2");
  EXPECT_NEAR(glm::distance(wagon.GetTransform().Position(), rail.PositionAtDistance(wagon.distance)), 0.0f, kEps);
}

TEST(Train, RollsThroughTheTransitionRailOntoTheNextZonesRailAndResumesControlThere) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  w.zoneA().Next = {w.zoneB.get(), "templates/B.json"};
  w.SaveFrontier("A", 9);  // the last segment is the frontier: the train may run to the rail's end
  w.Enter(w.zoneA());
  w.Frame();
  w.train().SetTrainPosition(80.0f);
  w.train().autoMove = true;
  Train& train = w.train();
  const engine::Spline* transition = w.zoneA().TransitionSpline.Get();
  while (w.follower("Locomotive").spline.Get() != transition && w.world.Clock().time < 30) w.Frame();
  EXPECT_TRUE(train.isMoving);
  w.Exit(w.zoneA());  // the player rides out of A's volume
  EXPECT_TRUE(train.isTransitioning);
  w.Frames(10);  // B is created at the transition rail's end, a child per frame
  std::vector<Zone*> zones;
  w.world.FindObjectsOfType(zones);
  Zone* b = zones.size() == 2 ? (zones[0]->ID == "B" ? zones[0] : zones[1]) : nullptr;
  ASSERT_NE(b, nullptr);
  w.Enter(*b);
  w.RunUntilStopped();
  EXPECT_FALSE(train.isTransitioning);
  for (const char* part : {"Locomotive", "Wagon1", "Wagon2"}) EXPECT_EQ(w.follower(part).spline.Get(), b->Spline.Get());
  EXPECT_EQ(train.currentRailSpawner.Get(), &w.spawner(*b));
  EXPECT_NEAR(w.follower("Locomotive").distance, 22.5f, kEps) << "B: 50 units, frontier 5";
  ExpectGaps(w);
  EXPECT_TRUE(w.log.Contains("[Train] Has passed spline. Zone = " + b->GetObject().Name()));
  EXPECT_EQ(w.heard, (std::vector<std::string>{"started", "stopped"}));
}

TEST(Train, ARestartPutsTheTrainWhereItWasOnTheRailOfTheZoneThatSavedIt) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  w.store.SetFloat("B-TrainPosition", 40.0f);  // another zone's key is never read here
  w.SaveFrontier("A", 10);
  w.Enter(w.zoneA());
  w.Frame();
  EXPECT_NEAR(w.follower("Locomotive").distance, 0.0f, kEps) << "no key: at the stopping point then";
  w.train().SetTrainPosition(30.0f);
  w.train().autoMove = true;
  w.Seconds(1.0);
  const float saved = w.store.GetFloat("A-TrainPosition", -1.0f);
  // Saved at the step, before the frame's movement.
  EXPECT_NEAR(saved, w.follower("Locomotive").distance, kStep) << "saved every physics step";

  ASSERT_TRUE(w.Load("Railway", train_test::Railway(train_test::Straight(), false)));
  w.Enter(w.zoneA());
  EXPECT_NEAR(w.follower("Locomotive").distance, saved, kEps);
  ExpectGaps(w);
  EXPECT_FLOAT_EQ(w.store.GetFloat("B-TrainPosition"), 40.0f);
}

// A train that never moved stands where it stood after a restart, also when the rail was built on
// in the meantime: at the new stopping point it would have passed stations without stopping.
TEST(Train, ATrainThatNeverMovedStandsWhereItStoodAfterARestartWithALongerRail) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  w.SaveFrontier("A", 3);
  ASSERT_TRUE(w.Load("Railway", train_test::Railway(train_test::Straight(), false)));
  w.Frame();  // the rail knows its frontier before the miner walks in, as in the game
  w.Enter(w.zoneA());
  w.Seconds(0.5);
  const float stood = w.follower("Locomotive").distance;
  EXPECT_GT(stood, 0.0f);
  w.SaveFrontier("A", 9);
  ASSERT_TRUE(w.Load("Railway", train_test::Railway(train_test::Straight(), false)));
  w.Frame();
  w.Enter(w.zoneA());
  w.Seconds(0.5);
  EXPECT_NEAR(w.follower("Locomotive").distance, stood, kEps);
  EXPECT_GT(w.train().targetPositionInSpline, stood + 10.0f) << "the rail reaches further now";
}

TEST(Train, PastItsZonesRailTheSavedPositionRunsOnSoARestartKeepsTheTrainOnTheTransitionRail) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  w.zoneA().Next = {w.zoneB.get(), "templates/B.json"};
  w.SaveFrontier("A", 9);
  w.Enter(w.zoneA());
  w.Frame();
  w.train().SetTrainPosition(95.0f);
  w.train().autoMove = true;
  w.Seconds(2.0);
  ASSERT_EQ(w.follower("Locomotive").spline.Get(), w.zoneA().TransitionSpline.Get());
  const float onTransition = w.follower("Locomotive").distance;
  EXPECT_NEAR(w.store.GetFloat("A-TrainPosition"), 100.0f + onTransition, kStep);
  const float saved = w.store.GetFloat("A-TrainPosition") - 100.0f;

  ASSERT_TRUE(w.Load("Railway", train_test::Railway(train_test::Straight(), false)));
  w.zoneA().Next = {w.zoneB.get(), "templates/B.json"};
  w.Enter(w.zoneA());
  w.Frame();
  EXPECT_EQ(w.follower("Locomotive").spline.Get(), w.zoneA().TransitionSpline.Get());
  EXPECT_NEAR(w.follower("Locomotive").distance, saved, kEps);
  EXPECT_TRUE(w.train().CanMove()) << "it can still roll on into the next zone";
  // The player walks out of A's volume to the train standing past it, and boards.
  w.Exit(w.zoneA());
  w.Frame();
  w.train().autoMove = true;
  w.Seconds(1.0);
  EXPECT_GT(w.follower("Locomotive").distance, saved + 1.0f) << "between zones it still sets off";
}

TEST(Train, WalkingOutOfTheZoneAndBackLeavesTheTrainUnderControl) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  w.SaveFrontier("A", 5);
  w.Enter(w.zoneA());
  w.Frame();
  w.Exit(w.zoneA());
  w.Enter(w.zoneA());
  EXPECT_FALSE(w.train().isTransitioning);
  w.train().autoMove = true;
  w.RunUntilStopped();
  EXPECT_NEAR(w.follower("Locomotive").distance, 45.0f, kEps);
}

}  // namespace

namespace {

struct RideWorld : train_test::TrainWorld {
  std::vector<bool> views;
  engine::ScopedConnection camera =
      Train::OnMustChangeToTrainCamera.Add([this](bool in, engine::VirtualCamera*) { views.push_back(in); });
  RideWorld(bool station = false) : TrainWorld(train_test::Straight(), station, true) {}
  Orvane::Miner& miner() const { return *world.FindWithTag("Player")->GetComponent<Orvane::Miner>(); }
  engine::Object& seat() const { return Find("Train/Locomotive/Seat"); }
  void WalkIntoTheCabin() {
    Find("Train/Locomotive/BoardArea").GetComponent<Orvane::Interactable>()->OnTriggerEnter(player());
  }
  bool Aboard() const { return miner().GetObject().Parent() == &seat(); }

  // A finger on the joystick pushed fully along `direction` (world x and z), then lifted.
  void Walk(glm::vec2 direction, double seconds) {
    const glm::vec2 centre(270.0f, 700.0f);  // screen pixels; a full push is 75 of them
    const glm::vec2 to = centre + glm::vec2(direction.x, -direction.y) * 75.0f;
    input.Queue([centre](engine::InputState& s) { s.TouchBegan(1, centre); });
    Frame();
    input.Queue([to](engine::InputState& s) { s.TouchMoved(1, to); });
    Seconds(seconds);
    input.Queue([to](engine::InputState& s) { s.TouchEnded(1, to); });
    Frame();
  }
};

TEST(Train, TheMinerBoardsTheTrainRidesToItsStopAndJumpsOffOnOpenRail) {
  RideWorld w;
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  w.SaveFrontier("A", 5);
  w.Frames(2);  // the player stands in zone A: it is entered
  ASSERT_EQ(Zone::Current(), &w.zoneA());
  w.train().SetTrainPosition(10.0f);
  w.WalkIntoTheCabin();
  EXPECT_TRUE(w.Aboard());
  EXPECT_FALSE(w.train().HasPlayerUp()) << "until the jump has ended";
  w.Seconds(1.0);
  EXPECT_EQ(w.views, std::vector<bool>{true});
  EXPECT_TRUE(w.train().isMoving);
  w.RunUntilStopped();
  EXPECT_NEAR(w.follower("Locomotive").distance, 45.0f, kEps);
  EXPECT_FALSE(w.train().HasPlayerUp());
  w.Seconds(1.0);  // off 0.1 s after the stop, then the jump
  EXPECT_FALSE(w.Aboard());
  EXPECT_EQ(w.views, (std::vector<bool>{true, false}));
}

// The locomotive stands at 10 along the straight rail: its box spans x -1..1 and z 8..12, the
// boarding area (no collider here) catches nobody, and the wagons behind it have no bodies.
TEST(Train, WalkingIntoTheLocomotiveFromAnySideBoardsIt) {
  const struct {
    const char* what;
    glm::vec3 from;
    glm::vec2 walk;
    bool boards;
  } cases[] = {
      {"into the front", {0.3f, 0.05f, 13.5f}, {0.0f, -1.0f}, true},
      {"into the left side", {-2.2f, 0.05f, 11.5f}, {1.0f, 0.0f}, true},
      {"into the right side, slanting", {2.2f, 0.05f, 9.0f}, {-0.8f, 0.6f}, true},
      {"into the back", {-0.4f, 0.05f, 6.5f}, {0.0f, 1.0f}, true},
      {"past the side, close by", {1.45f, 0.05f, 5.0f}, {0.0f, 1.0f}, false},
      {"away from the front", {0.0f, 0.05f, 12.5f}, {0.0f, 1.0f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RideWorld w;
    ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
    w.SaveFrontier("A", 5);
    w.Frames(2);
    w.train().SetTrainPosition(10.0f);
    w.miner().GetTransform().SetPosition(c.from);
    w.Frames(3);
    w.Walk(c.walk, 1.5);
    EXPECT_EQ(w.Aboard(), c.boards);
  }
}

TEST(Train, WalkingIntoTheLocomotiveBoardsNothingWhileItCannotSetOff) {
  RideWorld w;
  ASSERT_TRUE(w.loaded);
  w.Frames(2);  // nothing built: the stopping point is 0
  w.miner().GetTransform().SetPosition({0.0f, 0.05f, 3.5f});
  w.Walk({0.0f, -1.0f}, 1.0);
  EXPECT_FALSE(w.Aboard());
}

TEST(Train, BoardingIsRefusedWhileItCannotMoveDrivesItselfOrSomeoneIsJumpingOn) {
  RideWorld w;
  ASSERT_TRUE(w.loaded);
  w.Frames(2);
  w.WalkIntoTheCabin();
  EXPECT_FALSE(w.Aboard()) << "nothing built";
  w.spawner(w.zoneA()).currentSegment = 5;
  w.train().autoMove = true;
  w.WalkIntoTheCabin();
  EXPECT_FALSE(w.Aboard()) << "autoMove";
  w.train().autoMove = false;
  w.world.CreateObject("Jumper", &w.seat());
  w.WalkIntoTheCabin();
  EXPECT_FALSE(w.Aboard()) << "a jump in progress";
}

TEST(Train, AtAStationTheMinerStaysAboardUntilTheExchangeIsOver) {
  RideWorld w(true);
  ASSERT_TRUE(w.loaded);
  w.SaveFrontier("A", 10);
  w.Frames(2);
  w.train().SetTrainPosition(10.0f);
  w.WalkIntoTheCabin();
  w.Seconds(1.0);
  w.RunUntilStopped();
  EXPECT_LT(w.follower("Locomotive").distance, 70.0f);
  w.Seconds(0.5);
  EXPECT_TRUE(w.Aboard()) << "a station stop keeps the miner aboard";
  w.Seconds(Orvane::TrainStation::kNoExchangeTime + 0.7 + 0.7);
  EXPECT_FALSE(w.Aboard()) << "off 0.7 s after the exchange";
  EXPECT_EQ(w.views, (std::vector<bool>{true, false}));
  EXPECT_TRUE(w.Find("A/Station/Barrier").GetComponent<Orvane::Barrier>()->IsOpen());
}

}  // namespace
