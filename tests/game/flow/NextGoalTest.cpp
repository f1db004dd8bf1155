// The pointer to the next goal in a small railway with the real miner, the content's tutorial
// (finished, unless a test says otherwise) and a camera: it stands on the goal, points the edge
// arrow at it while it is off the view and shows the marker over it while it is in view.
#include "game/flow/NextGoal.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/economy/CurrencyManager.h"
#include "game/flow/ScreenIndicator.h"
#include "game/spine/Interactable.h"
#include "game/train/RailSegment.h"
#include "game/train/TrainFixture.h"

namespace {

using Orvane::GoalKind;
using Orvane::NextGoal;
using Orvane::ScreenIndicator;

struct GoalWorld : train_test::TrainWorld {
  GoalWorld() : TrainWorld(train_test::Straight(), true, true) {}
  // Zone A's rail with its frontier at `frontier`, the tutorial at `step`, the view from (0, 5, 20)
  // down the rail (+z), over the station's and the miner's cameras.
  void Start(int frontier, int step = 8) {
    store.SetInt("TutorialStep", step);
    SaveFrontier("A", frontier);
    nlohmann::json scene = train_test::Railway(train_test::Straight(), true, true);
    scene["objects"].push_back({{"name", "Tutorial"}, {"template", "templates/Tutorial.json"}});
    scene["objects"].push_back(nlohmann::json::parse(R"({"name": "CurrencyManager", "components": [
        {"type": "CurrencyManager", "dontDestroyOnLoad": false, "startingCurrencies": [
          {"name": "Default", "value": 0}, {"name": "Iron", "value": 0}, {"name": "Gold", "value": 0}]}]})"));
    scene["objects"].push_back(nlohmann::json::parse(R"({"name": "Main Camera", "tag": "MainCamera",
        "components": [{"type": "Camera"}]})"));
    scene["objects"].push_back(nlohmann::json::parse(R"({"name": "View", "position": [0, 5, 20],
        "components": [{"type": "VirtualCamera", "priority": 100}]})"));
    ASSERT_TRUE(TrainWorld::Load("Railway", scene)) << (errors.empty() ? "" : errors[0]);
    input.Screen() = {540, 960};
    Frames(2);  // the player stands in zone A: it is entered
    Seconds(0.3);
  }
  engine::Object& Marker() const { return Find("Tutorial/Canvas/IndicatorFrame/GoalMarker/Arrow"); }
  const engine::Object& Arrow() const { return *ScreenIndicator::Instance()->child; }
  glm::vec3 PayArea(int segment) {
    return spawner(zoneA()).segments[static_cast<std::size_t>(segment)]->interactable->GetTransform().Position();
  }
};

TEST(NextGoal, AfterTheTutorialItLeadsOnWithTheArrowOffTheViewAndTheMarkerInIt) {
  GoalWorld w;
  w.Start(3);
  const Orvane::Goal goal = NextGoal::Current();
  ASSERT_EQ(Orvane::GoalKindName(goal.kind), "Frontier") << "no ore in this railway: the rail anyway";
  EXPECT_EQ(goal.place.point, w.PayArea(3));
  const ScreenIndicator& indicator = *ScreenIndicator::Instance();
  EXPECT_TRUE(indicator.mustShow);
  EXPECT_EQ(indicator.currentTarget.Get(), &w.Find("Tutorial/NextGoal")) << "the arrow follows the goal";
  EXPECT_EQ(w.Find("Tutorial/NextGoal").GetTransform().Position(), w.PayArea(3));
  EXPECT_FALSE(w.Arrow().ActiveSelf()) << "the frontier is in view, 15 units ahead";
  EXPECT_TRUE(w.Marker().ActiveSelf());

  w.Find("View").GetTransform().SetEulerAngles({0, 50, 0});  // looking aside
  w.Frames(2);
  EXPECT_TRUE(w.Arrow().ActiveSelf());
  EXPECT_FALSE(w.Marker().ActiveSelf());
}

TEST(NextGoal, ARailReachingAStationNotVisitedYetLeadsToTheTrain) {
  GoalWorld w;
  w.Start(9);  // built past the station at z 70
  EXPECT_EQ(Orvane::GoalKindName(NextGoal::Current().kind), "Train");
  EXPECT_EQ(NextGoal::Current().place.point, w.Find("Train/Locomotive/BoardArea").GetTransform().Position());
}

TEST(NextGoal, RidingWithNoStationAheadNothingIsPointedAt) {
  GoalWorld w;
  w.Start(5);  // built short of the station
  w.train().SetTrainPosition(10.0f);
  w.Find("Train/Locomotive/BoardArea").GetComponent<Orvane::Interactable>()->OnTriggerEnter(w.player());
  w.Seconds(1.5);
  ASSERT_TRUE(w.train().HasPlayerUp());
  EXPECT_EQ(Orvane::GoalKindName(NextGoal::Current().kind), "None");
  EXPECT_FALSE(ScreenIndicator::Instance()->mustShow);
  EXPECT_FALSE(w.Marker().ActiveSelf());
}

}  // namespace
