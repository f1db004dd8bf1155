// Trigger callbacks through colliders and rigidbodies: exact at edges, and following activation,
// destruction and handlers that tear things down.
#include <gtest/gtest.h>

#include "ComponentScene.h"

namespace {

using namespace physics_test;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::SphereCollider;

const glm::vec3 kDiagonal = glm::normalize(glm::vec3(1.0f));
const glm::vec3 kCorner(1.0f);  // corner of the 2-unit trigger box at the origin

struct EdgeCase {
  const char* name;
  glm::vec3 position;  // of the visitor's object
  bool capsule;        // else a sphere of radius 0.5
  bool touches;
};

// The capsule (radius 0.5, height 2) stands with its lower cap centre 0.5 below its object.
const glm::vec3 kCapDown(0.0f, 0.5f, 0.0f);
const EdgeCase kEdges[] = {
    {"CapsuleCapOnCorner", kCorner + 0.5f * kDiagonal + kCapDown, true, true},
    {"CapsuleCapHairFromCorner", kCorner + 0.51f * kDiagonal + kCapDown, true, false},
    {"CapsuleSideOnFace", {1.5f, 0.0f, 0.0f}, true, true},
    {"CapsuleSideHairFromFace", {1.51f, 0.0f, 0.0f}, true, false},
    {"SphereOnCorner", kCorner + 0.5f * kDiagonal, false, true},
    {"SphereHairFromCorner", kCorner + 0.51f * kDiagonal, false, false},
    {"SphereInside", {0.2f, 0.1f, 0.0f}, false, true},
};

class TriggerEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(TriggerEdges, EnterOnlyWhenShapesTouch) {
  const EdgeCase& c = GetParam();
  ComponentScene s;
  auto* zone = s.Make<BoxCollider>("Zone", glm::vec3(0.0f), true);
  zone->size = glm::vec3(2.0f);
  s.Record(zone->GetObject());
  s.On(zone);
  engine::Collider* visitor = c.capsule ? static_cast<engine::Collider*>(s.Make<CapsuleCollider>("Visitor", c.position))
                                        : s.Make<SphereCollider>("Visitor", c.position);
  auto* rb = s.AddBody(visitor->GetObject(), true);
  rb->useGravity = false;
  s.On(visitor);
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), c.touches ? "Enter Zone<-Visitor" : "");
}

INSTANTIATE_TEST_SUITE_P(Components, TriggerEdges, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

// A trigger volume and a kinematic ball that both record; the ball starts inside.
struct Overlap : ::testing::Test {
  ComponentScene s;
  SphereCollider* zone = nullptr;
  SphereCollider* ball = nullptr;

  void SetUp() override {
    zone = s.Make<SphereCollider>("Zone", glm::vec3(0.0f), true);
    zone->radius = 1.0f;
    s.Record(zone->GetObject());
    s.On(zone);
    ball = s.Make<SphereCollider>("Ball", {0.5f, 0.0f, 0.0f});
    s.AddBody(ball->GetObject(), true);
    s.Record(ball->GetObject());
    s.On(ball);
  }
};

TEST_F(Overlap, EnterStayExitReachBothObjectsOncePerStep) {
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Enter Zone<-Ball, Enter Ball<-Zone");
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Stay Zone<-Ball, Stay Ball<-Zone");
  ball->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Exit Zone<-Ball, Exit Ball<-Zone");
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "");
}

TEST_F(Overlap, SwitchingOffInsideExitsAtOnceAndSwitchingOnEntersAgain) {
  s.StepOnce();
  s.TakeLog();
  ball->GetObject().SetActive(false);
  EXPECT_EQ(s.TakeLog(), "Exit Zone<-Ball") << "the switched-off side hears nothing";
  EXPECT_EQ(s.Physics().TriggerPairCount(), 0u);
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "") << "the world's late exit for the removed body is not repeated";
  ball->GetObject().SetActive(true);
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Enter Zone<-Ball, Enter Ball<-Zone");
}

TEST_F(Overlap, DisablingTheColliderAloneExitsBothSides) {
  // The zone's object stays active, so its own behaviours hear the exit too.
  s.StepOnce();
  s.TakeLog();
  zone->SetEnabled(false);
  EXPECT_EQ(s.TakeLog(), "Exit Zone<-Ball, Exit Ball<-Zone");
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "");
}

TEST_F(Overlap, DestroyedInsideGivesThePartnerAnExitAndNothingDangles) {
  s.StepOnce();
  s.TakeLog();
  s.world.Destroy(&ball->GetObject());
  EXPECT_EQ(s.TakeLog(), "Exit Zone<-Ball");
  EXPECT_EQ(s.Physics().ColliderCount(), 1u);
  EXPECT_EQ(s.Physics().Bodies().BodyCount(), 1u);
  for (int i = 0; i < 3; ++i) s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "");
}

TEST_F(Overlap, HandlerDestroyingThePartnerStopsDeliveryToIt) {
  // The zone destroys the ball on its enter: the ball hears nothing more, and the zone gets the
  // exit when the ball goes at the end of the frame.
  zone->GetObject().GetComponent<TriggerRecorder>()->onEnter = [&](engine::Collider& other) {
    s.world.Destroy(&other.GetObject());
  };
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Enter Zone<-Ball, Exit Zone<-Ball");
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "");
  EXPECT_EQ(s.Physics().TriggerPairCount(), 0u);
}

TEST_F(Overlap, HandlerSwitchingThePartnerOffInsideTheStep) {
  ball->GetObject().GetComponent<TriggerRecorder>()->onEnter = [&](engine::Collider&) {
    zone->GetObject().SetActive(false);
  };
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Enter Zone<-Ball, Enter Ball<-Zone, Exit Ball<-Zone");
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "");
}

TEST_F(Overlap, ResizingKeepsThePairWithoutAFreshEnter) {
  s.StepOnce();
  s.TakeLog();
  zone->SetRadius(1.2f);
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Stay Zone<-Ball, Stay Ball<-Zone");
  zone->SetRadius(0.1f);
  ball->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});  // 0.4 apart now
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Exit Zone<-Ball, Exit Ball<-Zone");
}

TEST(ComponentTriggers, ChildTriggerIgnoresItsOwnRigidbody) {
  ComponentScene s;
  auto* player = s.Make<CapsuleCollider>("Player", glm::vec3(0.0f, 1.0f, 0.0f));
  s.AddBody(player->GetObject(), true);
  auto* sensor = s.Make<SphereCollider>("Sensor", glm::vec3(0.0f, 1.0f, 0.0f), true, &player->GetObject());
  s.Record(sensor->GetObject());
  sensor->GetObject().SetActive(true);
  s.On(player);
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "");
  EXPECT_EQ(sensor->AttachedRigidbody(), player->AttachedRigidbody());
}

TEST(ComponentTriggers, IgnoredLayersDoNotMeet) {
  ComponentScene s;
  s.Physics().Bodies().SetLayersCollide(3, 4, false);
  auto* zone = s.Make<SphereCollider>("Zone", glm::vec3(0.0f), true);
  zone->GetObject().SetLayer(3);
  s.Record(zone->GetObject());
  s.On(zone);
  auto* ball = s.Make<SphereCollider>("Ball", glm::vec3(0.2f, 0.0f, 0.0f));
  s.AddBody(ball->GetObject(), true);
  ball->GetObject().SetLayer(4);
  s.On(ball);
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "");
  ball->GetObject().SetLayer(0);  // a layer change at run time reaches the body
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Enter Zone<-Ball");
}

// A row of overlapping zones with a ball in every gap: many pairs at once, made in an order that
// interleaves their slots. Moving one ball across, or switching one off, touches its own pairs only.
TEST(ComponentTriggers, ManyPairsEachFollowOnlyTheirOwnBall) {
  ComponentScene s;
  std::vector<SphereCollider*> balls;
  for (int i = 0; i < 5; ++i) {
    auto* zone = s.Make<SphereCollider>("Z" + std::to_string(i), glm::vec3(float(i), 0.0f, 0.0f), true);
    zone->radius = 1.0f;
    s.On(zone);
    auto* ball = s.Make<SphereCollider>("B" + std::to_string(i), glm::vec3(float(i) + 0.5f, 0.0f, 0.0f));
    ball->radius = 0.2f;
    s.AddBody(ball->GetObject(), true);
    s.On(ball);
    balls.push_back(ball);
  }
  s.Record(balls[2]->GetObject());
  s.StepOnce();
  EXPECT_EQ(s.Physics().TriggerPairCount(), 9u) << "each ball in two zones, the last in one";
  EXPECT_EQ(s.TakeLog(), "Enter B2<-Z2, Enter B2<-Z3");
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Stay B2<-Z2, Stay B2<-Z3");
  balls[2]->GetTransform().SetPosition({3.5f, 0.0f, 0.0f});  // from zones 2 and 3 to 3 and 4
  s.StepOnce();
  const std::string moved = s.TakeLog();
  EXPECT_NE(moved.find("Exit B2<-Z2"), std::string::npos) << moved;
  EXPECT_NE(moved.find("Stay B2<-Z3"), std::string::npos) << moved;
  EXPECT_NE(moved.find("Enter B2<-Z4"), std::string::npos) << moved;
  EXPECT_EQ(moved.find("Enter B2<-Z3"), std::string::npos) << moved;
  EXPECT_EQ(s.Physics().TriggerPairCount(), 9u);
  balls[1]->GetObject().SetActive(false);
  EXPECT_EQ(s.Physics().TriggerPairCount(), 7u);
  s.StepOnce();
  EXPECT_EQ(s.TakeLog(), "Stay B2<-Z3, Stay B2<-Z4");
  balls[1]->GetObject().SetActive(true);
  s.StepOnce();
  EXPECT_EQ(s.Physics().TriggerPairCount(), 9u);
  EXPECT_EQ(s.TakeLog(), "Stay B2<-Z3, Stay B2<-Z4");
}

}  // namespace
