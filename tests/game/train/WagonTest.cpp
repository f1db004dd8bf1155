/*
 * Exercises wagons, their player areas and rolling wheels, each test in a fresh TrainWorld. Poses
 * are driven by hand and frames then stepped, so scale, distance and rotation are read only after
 * the components have updated. The interaction test instead calls the area's trigger handlers
 * directly and counts what reaches the wagon.
 */
#include "game/train/Wagon.h"

#include <gtest/gtest.h>

#include "TrainFixture.h"
#include "game/train/Wagon_Interactable.h"
#include "game/train/WheelRotator.h"

namespace {

using Orvane::Wagon;
using Orvane::WheelRotator;
using train_test::TrainWorld;

TEST(Wagon, AHiddenWagonRollsWithTheTrainAndGrowsInOverOneSecond) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  Wagon& wagon = *w.Find("Train/Wagon2").GetComponent<Wagon>();
  wagon.SetActiveWithoutAnimation(false);
  EXPECT_EQ(wagon.GetTransform().LocalScale(), glm::vec3(0.0f));
  w.SaveFrontier("A", 10);
  w.Enter(w.zoneA());
  w.Frame();
  w.train().SetTrainPosition(10.0f);
  w.train().autoMove = true;
  w.Seconds(2.0);
  EXPECT_GT(w.follower("Wagon2").distance, 5.5f + 5.0f) << "still follows";
  wagon.SetActiveWithAnimation(true);
  // Frame counts add up: 25 frames are 0.5 s, 40 are 0.8 s and 50 are 1 s; the last 25 show that
  // growth stops at full scale. The tolerance is just over one frame's growth of 0.02.
  for (auto [frames, scale] : {std::pair{25, 0.5f}, {15, 0.8f}, {10, 1.0f}, {25, 1.0f}}) {
    w.Frames(frames);  // 0.02 s each
    EXPECT_NEAR(wagon.GetTransform().LocalScale().x, scale, 0.021f) << "linear by default, within a frame";
  }
  EXPECT_TRUE(wagon.isActive);
}

struct CountingWagon : Orvane::Wagon_Interactable {
  int enters = 0, exits = 0;
  void PlayerEnter() override { ++enters; }
  void PlayerExit() override { ++exits; }
};

TEST(Wagon_Interactable, ThePlayerWalkingInAndOutOfItsAreaReachesTheWagon) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  engine::Object* o = w.world.CreateObject("Buyer");
  // Kept inactive until interactable is assigned, so activation finds the wagon already tied to
  // its area.
  o->SetActive(false);
  auto* area = o->AddComponent<Orvane::Interactable>();
  auto* wagon = o->AddComponent<CountingWagon>();
  wagon->interactable = area;
  o->SetActive(true);
  area->OnTriggerEnter(w.player());
  area->OnTriggerExit(w.player());
  area->OnTriggerEnter(w.player());
  EXPECT_EQ(wagon->enters, 2);
  EXPECT_EQ(wagon->exits, 1);
  w.world.Destroy(o);
  w.Frame();
}

TEST(WheelRotator, WheelsRollBackwardsOneTurnPerCircumferenceAndStandStillBelowTheThreshold) {
  TrainWorld w;
  ASSERT_TRUE(w.loaded);
  engine::Object* cart = w.world.CreateObject("Cart");
  engine::Object* mainWheel = w.world.CreateObject("Main", cart);
  engine::Object* other = w.world.CreateObject("Other", cart);
  // The tilt proves that rolling sets a pure z turn: left over x or y angles would fail the axis
  // checks at the end.
  other->GetTransform().SetLocalEulerAngles({30, 20, 0});
  for (engine::Object* o : {mainWheel, other}) {
    auto* r = o->AddComponent<WheelRotator>();
    r->wheelRadius = 0.5f;
    r->isMain = o == mainWheel;
  }
  w.Frame();
  const glm::quat before = other->GetTransform().LocalRotation();
  // Together these steps cover 0.09 units, or 0.18 rad at radius 0.5. The exact quarter turn
  // checked later also shows that this distance is not saved up.
  for (int i = 0; i < 10; ++i) {
    cart->GetTransform().SetPosition(cart->GetTransform().Position() + glm::vec3(0, 0, 0.009f));
    w.Frame();
  }
  EXPECT_EQ(other->GetTransform().LocalRotation(), before) << "0.009 a frame: standing";
  // A quarter of the circumference (pi / 4) in 10 frames: a quarter turn backwards about z.
  for (int i = 0; i < 10; ++i) {
    cart->GetTransform().SetPosition(cart->GetTransform().Position() + glm::vec3(0, 0, glm::pi<float>() / 40.0f));
    w.Frame();
  }
  for (engine::Object* o : {mainWheel, other}) {
    const glm::vec3 x = o->GetTransform().LocalRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(x.x, 0.0f, 1e-3f);
    EXPECT_NEAR(x.y, -1.0f, 1e-3f) << "a pure turn about z, backwards";
    EXPECT_NEAR(x.z, 0.0f, 1e-3f);
  }
}

}  // namespace
