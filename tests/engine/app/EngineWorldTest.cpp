// The engine world's frame order is the one EngineWorld declares, whichever system an object
// reaches for first.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/motion/AnimationEvents.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

struct FrameRecorder : Behaviour {
  ORVANE_COMPONENT(FrameRecorder)
 public:
  void FixedUpdate() override { gLog.push_back("fixed"); }
  void Update() override { gLog.push_back("update"); }
  void LateUpdate() override { gLog.push_back("late"); }
  void Beat() { gLog.push_back("animator"); }
};
const bool kRegistered = (AnimationEvents::Register<FrameRecorder>("Beat", &FrameRecorder::Beat), true);

// One looping state as long as a frame, with an event half way: it fires in every frame.
AnimatorController BeatEveryFrame(float frame) {
  AnimatorController c;
  AnimatorStateDef beat;
  beat.name = "Beat";
  beat.duration = frame;
  beat.loop = true;
  beat.events = {{0.5f, "Beat"}};
  c.states = {beat};
  return c;
}

Routine EveryFrame() {
  for (;;) {
    gLog.push_back("routine");
    co_await NextFrame();
  }
}

// A frame's log with repeats in a row (several fixed steps) written once.
std::vector<std::string> Collapsed(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const auto& s : log)
    if (out.empty() || out.back() != s) out.push_back(s);
  return out;
}

TEST(EngineWorld, EveryPhaseRunsInTheDeclaredOrderWhoeverTouchesASystemFirst) {
  constexpr float kFrame = 0.1f;
  EngineWorld world({.seed = 1, .frameDelta = kFrame});
  world.Scenes().CreateScene("Main");
  AnimatorController controller = BeatEveryFrame(kFrame);
  ASSERT_EQ(controller.Validate(), "");
  // The animator is met before any tween or routine: it still animates after them.
  Object* host = world.CreateObject("Host");
  host->SetActive(false);
  auto* recorder = host->AddComponent<FrameRecorder>();
  host->AddComponent<Animator>()->controller.asset = &controller;
  host->SetActive(true);
  Tweens::Float(*host, 0.0f, 1.0f, 100.0f, [](float) { gLog.push_back("tween"); });
  StartRoutine(*recorder, EveryFrame());
  world.RunFrames(2);
  for (int frame = 0; frame < 3; ++frame) {
    gLog.clear();
    world.Step();
    EXPECT_EQ(Collapsed(gLog), (std::vector<std::string>{"fixed", "update", "routine", "tween", "animator", "late"}))
        << "frame " << frame;
  }
  gLog.clear();
}

TEST(EngineWorld, HoldsEachEngineSubsystemOnceAndLookupsOnlyFind) {
  EngineWorld world;
  EXPECT_NE(world.FindSubsystem<PhysicsSystem>(), nullptr);
  EXPECT_EQ(&world.GetSubsystem<RoutineScheduler>(), world.FindSubsystem<RoutineScheduler>());
  EXPECT_THROW(AddEngineSubsystems(world), std::logic_error);  // a second set is refused
  World bare;
  EXPECT_THROW(bare.GetSubsystem<PhysicsSystem>(), std::logic_error);
  EXPECT_EQ(bare.FindSubsystem<PhysicsSystem>(), nullptr);  // the failed lookup made nothing
}

}  // namespace
