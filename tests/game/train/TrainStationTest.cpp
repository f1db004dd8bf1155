/*
 * Drives a train at a station and checks when it counts as arrived, when the barrier opens and
 * what is remembered for a later run. StationWorld counts the station's events while Drive sends
 * the train off towards a chosen frontier; the tests then compare stopping distance, events,
 * stored key and barrier. The last test loads another scene and checks the passengers' labels
 * against the sprite list.
 */
#include "game/train/TrainStation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "TrainFixture.h"
#include "engine/ui/Text.h"
#include "game/train/Barrier.h"
#include "game/train/Passenger.h"
#include "tests/game/mining/ContentWorld.h"

namespace {

using Orvane::Barrier;
using Orvane::TrainStation;
using train_test::TrainWorld;

// The base class loads the scene before these listeners exist, so they hear only what stations
// announce afterwards.
struct StationWorld : TrainWorld {
  std::vector<std::string> arrivals;
  int left = 0;
  engine::ScopedConnection arrived = TrainStation::OnTrainArrivedAtStation.Add(
      [this](TrainStation& s, const TrainStation::Passengers&) { arrivals.push_back(s.GetObject().Name()); });
  engine::ScopedConnection leaving = TrainStation::OnTrainLeftStation.Add([this](TrainStation&) { ++left; });

  StationWorld() : TrainWorld(train_test::Straight(), true) {}
  TrainStation& station() const { return *Find("A/Station").GetComponent<TrainStation>(); }
  bool BarrierOpen() const { return station().trainBarrier->IsOpen(); }
  // The frontier is saved before the frame in which the spawner reads it. Starting at 10 leaves
  // room on the rail for the last wagon, 4.5 behind the locomotive. With autoMove the train needs
  // no player aboard.
  void Drive(int frontier) {
    SaveFrontier("A", frontier);
    Enter(zoneA());
    Frame();
    train().SetTrainPosition(10.0f);
    train().autoMove = true;
  }
};

// The sensor spans z 60 to 72, so the locomotive, 4 units long and stopped near 67, lies wholly
// within it.
TEST(TrainStation, AClosedBarrierStopsTheTrainOnceInsideTheSensorWhereItArrivesAndTheBarrierOpens) {
  StationWorld w;
  ASSERT_TRUE(w.loaded) << (w.errors.empty() ? "" : w.errors[0]);
  EXPECT_FALSE(w.BarrierOpen());
  w.Drive(10);
  const float furthest = w.RunUntilStopped();
  // The probe starts 2 ahead of the locomotive and sweeps 0.5 more with a 0.5 sphere; the
  // blocker's face is at 69.75.
  EXPECT_LT(furthest, 69.75f - 2.0f);
  // The sweep first reaches the face at 69.75 - 2 - 0.5 - 0.5 = 66.75; the bound of 66.25 leaves
  // half a unit of tolerance.
  EXPECT_GT(furthest, 69.75f - 3.5f);
  EXPECT_EQ(w.heard, (std::vector<std::string>{"started", "stopped"}));
  EXPECT_EQ(w.arrivals, (std::vector<std::string>{"Station"}));
  EXPECT_EQ(w.store.GetInt("TrainArrived-A-Station"), 1);
  EXPECT_FALSE(w.BarrierOpen()) << "closed until the exchange is over";

  w.station().ArrivalCheck();  // the train stopping here again in this run
  EXPECT_EQ(w.arrivals.size(), 1u);

  w.Seconds(TrainStation::kNoExchangeTime + 0.1);
  EXPECT_TRUE(w.BarrierOpen()) << "no passenger wagon: nothing to exchange";
  w.RunUntilStopped();  // autoMove sets off again, through the open barrier
  // The rail is 100 long and has no next zone, so the train ends half a segment short.
  EXPECT_NEAR(w.follower("Locomotive").distance, 95.0f, 1e-3f);
  EXPECT_EQ(w.arrivals.size(), 1u);
  EXPECT_EQ(w.left, 1) << "left the sensor once";
}

// At 45 the locomotive's front is at 47, well short of the sensor's near edge at 60.
TEST(TrainStation, AStopShortOfTheSensorIsNoArrival) {
  StationWorld w;
  ASSERT_TRUE(w.loaded);
  w.Drive(5);  // stops at 45
  w.RunUntilStopped();
  EXPECT_TRUE(w.arrivals.empty());
  EXPECT_FALSE(w.store.HasKey("TrainArrived-A-Station"));
  w.Seconds(2.0);
  EXPECT_FALSE(w.BarrierOpen());
}

TEST(TrainStation, AStationPassedInAnEarlierRunStartsOpenAndIsNotAnnouncedAgain) {
  StationWorld w;
  ASSERT_TRUE(w.loaded);
  // The key must be in place before the second Load, because the station of the first scene
  // started without it.
  w.store.SetInt("TrainArrived-A-Station", 1);
  ASSERT_TRUE(w.Load("Railway", train_test::Railway(train_test::Straight(), true)));
  w.Drive(10);
  EXPECT_TRUE(w.BarrierOpen());
  w.RunUntilStopped();
  EXPECT_NEAR(w.follower("Locomotive").distance, 95.0f, 1e-3f);
  EXPECT_TRUE(w.arrivals.empty());
}

// Two digits are a minimum, not a limit: 123 keeps all three, and 0 still gives two.
TEST(TrainStation, TheSignsShowTheNumberPaddedToTwoDigits) {
  for (auto [number, shown] : {std::pair{3, "03"}, {12, "12"}, {123, "123"}, {0, "00"}})
    EXPECT_EQ(TrainStation::NumberText(number), shown);
}

// The blocker is active exactly while the barrier is closed. Repeating Close or Open must change
// nothing, so a version that merely toggled would fail here.
TEST(Barrier, OpensAndClosesOnlyFromTheOtherState) {
  StationWorld w;
  ASSERT_TRUE(w.loaded);
  Barrier& barrier = *w.station().trainBarrier;
  engine::Object& blocker = w.Find("A/Station/Barrier/Blocker");
  barrier.Close();
  EXPECT_TRUE(blocker.ActiveSelf());
  barrier.Open();
  barrier.Open();
  EXPECT_FALSE(blocker.ActiveSelf());
  barrier.Close();
  EXPECT_TRUE(blocker.ActiveSelf());
}

}  // namespace

// The station's passengers wear name tags: each a flag and a name, all different, every flag one
// the UI's sprite list can draw.
TEST(TrainStationNameTags, EveryWaitingPassengerGetsADistinctNameAfterAFlagTheUiKnows) {
  mining_test::ContentWorld content;
  ASSERT_TRUE(content.Load("NameTagLook")) << ::testing::PrintToString(content.errors);
  content.Frames(2);
  std::ifstream file(ORVANE_SOURCE_DIR "/content/ui/sprites.json");
  const nlohmann::json sprites = nlohmann::json::parse(file);
  // Two capital letters for the flag, one space, then a name without spaces up to the end of the
  // text; group 1 is the flag and group 2 the name.
  const std::regex tag(R"re(^<sprite name="([A-Z]{2})"> (\S+)$)re");
  std::vector<Orvane::Passenger*> passengers;
  content.world.FindObjectsOfType(passengers, true);
  ASSERT_EQ(passengers.size(), 6u);
  std::set<std::string> names;
  for (const Orvane::Passenger* passenger : passengers) {
    const auto* label = passenger->GetObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr) << passenger->GetObject().Name();
    // The match results point into this string, so it has to stay alive while they are read.
    const std::string text = label->GetText();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, tag)) << text;
    EXPECT_TRUE(sprites.contains(m[1].str())) << m[1];
    names.insert(m[2]);
  }
  // A set drops duplicates, so six entries mean six different names; flags may repeat.
  EXPECT_EQ(names.size(), 6u);
}
