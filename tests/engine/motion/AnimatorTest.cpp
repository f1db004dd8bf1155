#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorSystem.h"

using namespace engine;

namespace {

struct Hammer : Behaviour {
  ORVANE_COMPONENT(Hammer)
 public:
  std::vector<long> strikes;  // frame numbers
  void Strike() { strikes.push_back(GetObject().GetWorld()->Clock().frameCount); }
};
const bool kRegistered = (AnimationEvents::Register<Hammer>("Strike", &Hammer::Strike), true);

VectorKey Key(float t, glm::vec3 v) { return {t, v}; }

AnimatorStateDef State(const char* name, float duration, bool loop) {
  AnimatorStateDef s;
  s.name = name;
  s.duration = duration;
  s.loop = loop;
  return s;
}

AnimatorParameter Param(const char* name, AnimatorParameterType type, bool defaultBool = false) {
  AnimatorParameter p;
  p.name = name;
  p.type = type;
  p.defaultBool = defaultBool;
  return p;
}

AnimatorTransitionDef Transition(const char* from, const char* to, std::vector<TransitionCondition> conditions,
                                 float blend = 0.0f, bool exitTime = false) {
  AnimatorTransitionDef t;
  t.from = from;
  t.to = to;
  t.conditions = std::move(conditions);
  t.blendDuration = blend;
  t.hasExitTime = exitTime;
  return t;
}

// Idle <-> Walk on a speed threshold, Swing on a trigger from anywhere (back to Idle when done),
// Fall while not grounded.
AnimatorController MinerController() {
  AnimatorController c;
  c.parameters = {Param("Speed", AnimatorParameterType::Float), Param("Grounded", AnimatorParameterType::Bool, true),
                  Param("Swing", AnimatorParameterType::Trigger)};
  AnimatorStateDef idle = State("Idle", 1.0f, true);
  idle.events = {{0.25f, "Strike"}};
  AnimatorStateDef walk = State("Walk", 0.4f, true);
  PoseTrack bob;
  bob.path = "Body";
  bob.position = {Key(0, {0, 0, 0}), Key(0.5f, {0, 1, 0}), Key(1, {0, 0, 0})};
  walk.tracks = {bob};
  AnimatorStateDef fall = State("Fall", 1.0f, false);
  PoseTrack grow;
  grow.path = "Body";
  grow.scale = {Key(0, glm::vec3(2))};
  fall.tracks = {grow};
  c.states = {idle, walk, State("Swing", 0.5f, false), fall};
  c.transitions = {
      Transition("Idle", "Walk", {{"Speed", ConditionMode::Greater, 0.1f}}),
      Transition("Walk", "Idle", {{"Speed", ConditionMode::Less, 0.1f}}, 0.2f),
      Transition("Any", "Swing", {{"Swing", ConditionMode::If, 0.0f}}),
      Transition("Swing", "Idle", {}, 0.0f, true),
      Transition("Any", "Fall", {{"Grounded", ConditionMode::IfNot, 0.0f}}),
      Transition("Fall", "Idle", {{"Grounded", ConditionMode::If, 0.0f}}),
  };
  return c;
}

struct AnimatorTest : ::testing::Test {
  EngineWorld world{{.seed = 1, .frameDelta = 0.1f}};
  AnimatorController controller = MinerController();
  Object* miner = nullptr;
  Object* body = nullptr;
  Animator* animator = nullptr;
  Hammer* hammer = nullptr;
  void SetUp() override {
    ASSERT_EQ(controller.Validate(), "");
    world.Scenes().CreateScene("Main");
    miner = world.CreateObject("Miner");
    body = world.CreateObject("Body", miner);
    body->GetTransform().SetLocalPosition({0, 0.5f, 0});
    miner->SetActive(false);
    hammer = miner->AddComponent<Hammer>();
    animator = miner->AddComponent<Animator>();
    animator->controller.asset = &controller;
    miner->SetActive(true);
  }
  const std::string& Current() const { return animator->CurrentStateName(); }
};

TEST_F(AnimatorTest, TransitionsFollowFloatThresholdsBoolsAndTriggers) {
  const int speed = Animator::StringToHash("Speed");
  EXPECT_EQ(Current(), "Idle");
  animator->SetFloat(speed, 0.1f);  // at the threshold is not above it
  world.Step();
  EXPECT_EQ(Current(), "Idle");
  animator->SetFloat(speed, 0.5f);
  world.Step();
  EXPECT_EQ(Current(), "Walk");
  animator->SetFloat(speed, 0.0f);
  world.Step();
  EXPECT_EQ(Current(), "Idle");
  EXPECT_TRUE(animator->InTransition());
  animator->SetBool("Grounded", false);
  world.Step();
  EXPECT_EQ(Current(), "Fall");
  animator->SetBool("Grounded", true);
  world.Step();
  EXPECT_EQ(Current(), "Idle");
  animator->SetTrigger("Swing");
  world.Step();
  EXPECT_EQ(Current(), "Swing");
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition) {
  animator->SetTrigger("Swing");
  animator->SetTrigger("Swing");  // setting twice is still one use
  world.Step();
  EXPECT_EQ(Current(), "Swing");
  EXPECT_FALSE(animator->GetBool(Animator::StringToHash("Swing")));
  world.RunFrames(6);  // 0.5 s swing, then back to Idle by exit time
  EXPECT_EQ(Current(), "Idle");
  world.RunFrames(10);
  EXPECT_EQ(Current(), "Idle");
  animator->SetTrigger("Swing");
  animator->ResetTrigger("Swing");
  world.Step();
  EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTest, EventFiresOncePerLoopAtItsTime) {
  // Idle lasts 1 s with an event at 0.25: frames are 0.1 s, so it is passed on frames 3, 13 and 23.
  world.RunFrames(30);
  EXPECT_EQ(hammer->strikes, (std::vector<long>{3, 13, 23}));
  hammer->SetEnabled(false);  // a switched-off handler is skipped
  world.RunFrames(10);
  EXPECT_EQ(hammer->strikes.size(), 3u);
}

TEST_F(AnimatorTest, EventsAtTheEdgesFireAtEntryOrAtEachEnd) {
  // Idle lasts 1 s and frames are 0.1 s: 35 frames are three and a half loops.
  struct Case {
    bool loop;
    float time;
    std::size_t strikes;
    bool onEntry;  // fires on the first frame in the state
  };
  for (Case c : {Case{true, 1.0f, 3, false}, Case{true, 0.0f, 4, true}, Case{false, 1.0f, 1, false},
                 Case{false, 0.0f, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " at " << c.time);
    controller.states[0].loop = c.loop;
    controller.states[0].events = {{c.time, "Strike"}};
    ASSERT_EQ(controller.Validate(), "");
    animator->Bind();  // enters Idle afresh
    hammer->strikes.clear();
    const long entered = world.Clock().frameCount + 1;
    world.RunFrames(35);
    EXPECT_EQ(hammer->strikes.size(), c.strikes);
    ASSERT_FALSE(hammer->strikes.empty());
    EXPECT_EQ(hammer->strikes.front() == entered, c.onEntry);
  }
}

TEST_F(AnimatorTest, LongFramesFireEveryLoopTheyCross) {
  animator->speed = 25.0f;  // 2.5 loops per 0.1 s frame
  world.RunFrames(2);
  EXPECT_EQ(hammer->strikes.size(), 5u);
}

TEST_F(AnimatorTest, PoseTracksDriveChildrenAndBlendBackToRest) {
  animator->SetFloat("Speed", 1.0f);
  world.Step();  // into Walk at time 0
  world.Step();  // 0.1 s of a 0.4 s loop: a quarter
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 0.5f, 1e-4f);
  world.Step();  // half: the top key
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 1.0f, 1e-4f);
  animator->SetFloat("Speed", 0.0f);
  world.Step();  // 0.2 s blend to Idle starts: Walk moves on to 3/4 (y 0.5)
  world.Step();  // half way: Walk has looped to y 0, Idle holds the rest pose y 0.5
  EXPECT_NEAR(body->GetTransform().LocalPosition().y, 0.25f, 1e-4f);
  world.RunFrames(3);
  EXPECT_FALSE(animator->InTransition());
  EXPECT_EQ(body->GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));  // rest pose
  EXPECT_EQ(body->GetTransform().LocalScale(), glm::vec3(1));
  miner->GetTransform().SetLocalPosition({5, 0, 0});  // the root is not animated: left alone
  world.Step();
  EXPECT_EQ(miner->GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
}

TEST_F(AnimatorTest, DisabledAnimatorsStopStepping) {
  EXPECT_EQ(world.GetSubsystem<AnimatorSystem>().Count(), 1u);
  animator->SetEnabled(false);
  world.RunFrames(30);
  EXPECT_TRUE(hammer->strikes.empty());
  world.Destroy(miner);
  world.Step();
  EXPECT_EQ(world.GetSubsystem<AnimatorSystem>().Count(), 0u);
}

}  // namespace
