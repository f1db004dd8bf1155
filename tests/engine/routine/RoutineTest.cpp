/*
 * Runs coroutine routines inside a real EngineWorld and reads what happened from the order of
 * strings in a shared log. StartRoutine carries a routine to its first wait, and Step or RunFrames
 * resumes it on later frames. The tests compare the log with an exact sequence or its last entry,
 * so a resume that comes too early, too late or after the host has gone shows up. RunningCount
 * then tells whether an ended routine has also left the scheduler.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

using namespace engine;

namespace {

struct Host : Behaviour {
  ORVANE_COMPONENT(Host)
};

struct RoutineTest : ::testing::Test {
  EngineWorld world;
  Host* host = nullptr;
  std::vector<std::string> log;
  void SetUp() override {
    world.Scenes().CreateScene("Main");
    host = world.CreateObject("host")->AddComponent<Host>();
  }
  // Logs one entry per pass before it waits, then the end mark after the last wait. Frames(2, "a")
  // gives a0 at the start, a1 one frame later and a-end on the second frame.
  Routine Frames(int n, std::string name) {
    for (int i = 0; i < n; ++i) {
      log.push_back(name + std::to_string(i));
      co_await NextFrame();
    }
    log.push_back(name + "-end");
  }
  Routine WaitGame(double s) {
    co_await Seconds(s);
    log.push_back("game");
  }
  Routine WaitReal(double s) {
    co_await RealSeconds(s);
    log.push_back("real");
  }
  Routine Outer() {
    log.push_back("outer-start");
    co_await Frames(2, "inner");
    log.push_back("outer-end");
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndNextFrameWaitsAFrame) {
  StartRoutine(*host, Frames(2, "a"));
  EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
  world.Step();
  EXPECT_EQ(log.back(), "a1");
  world.Step();
  EXPECT_EQ(log.back(), "a-end");
  EXPECT_EQ(world.GetSubsystem<RoutineScheduler>().RunningCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndResumesItsParentWhenItEnds) {
  StartRoutine(*host, Outer());
  EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner0"}));
  world.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner0", "inner1", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, TimeScaleZeroStallsGameWaitsButNotRealWaits) {
  world.Clock().timeScale = 0.0f;
  StartRoutine(*host, WaitGame(0.5));
  StartRoutine(*host, WaitReal(0.5));
  world.RunFrames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  world.Clock().timeScale = 1.0f;
  // At 1/60 s a frame, 31 frames are about 0.517 s, just past the 0.5 s wait. The 60 stalled
  // frames before this added nothing to it.
  world.RunFrames(31);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, GameWaitEndsOnTheFrameItsTimeIsReached) {
  StartRoutine(*host, WaitGame(0.1));
  world.RunFrames(5);
  EXPECT_TRUE(log.empty());
  world.RunFrames(2);  // 7/60 s > 0.1 s
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, RoutineEndsSilentlyWithItsHost) {
  struct Case {
    const char* name;
    void (*stop)(World&, Host&);
  };
  const Case cases[] = {
      {"object switched off", [](World&, Host& h) { h.GetObject().SetActive(false); }},
      {"parent switched off", [](World&, Host& h) { h.GetObject().Parent()->SetActive(false); }},
      {"object destroyed", [](World& w, Host& h) { w.Destroy(&h.GetObject()); }},
      {"parent destroyed", [](World& w, Host& h) { w.Destroy(h.GetObject().Parent()); }},
  };
  for (const Case& c : cases) {
    // The log is shared by all four cases, so entries of the previous one must go first.
    log.clear();
    Object* parent = world.CreateObject("parent");
    Host* h = world.CreateObject("child", parent)->AddComponent<Host>();
    StartRoutine(*h, Outer());
    StartRoutine(*h, WaitGame(0.05));
    // Both routines are suspended here: Outer inside its nested Frames, WaitGame in its timed
    // wait. Stopping the host has to end the parent as well as the nested routine.
    c.stop(world, *h);
    // Ten frames are about 0.167 s, enough for the 0.05 s wait and for the two frames Outer needs,
    // so a surviving routine would have logged by now.
    world.RunFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"outer-start", "inner0"})) << c.name;
    EXPECT_EQ(world.GetSubsystem<RoutineScheduler>().RunningCount(), 0u) << c.name;
  }
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutines) {
  StartRoutine(*host, Frames(1, "a"));
  host->SetEnabled(false);
  world.Step();
  EXPECT_EQ(log.back(), "a-end");
}

TEST_F(RoutineTest, StartOnInactiveHostDoesNothingAndStopEndsOne) {
  host->GetObject().SetActive(false);
  // The returned id tests as false, and the empty log shows that not even the first step ran.
  EXPECT_FALSE(StartRoutine(*host, Frames(1, "a")));
  EXPECT_TRUE(log.empty());
  host->GetObject().SetActive(true);
  RoutineId id = StartRoutine(*host, Frames(3, "b"));
  StopRoutine(id);
  world.RunFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"b0"}));
}

TEST_F(RoutineTest, RoutineThatSwitchesOffItsOwnHostStopsAtItsNextWait) {
  // Host and log are parameters, which a coroutine copies into its own frame; captures would stay
  // in the lambda object.
  auto selfStop = [](Host* h, std::vector<std::string>* out) -> Routine {
    h->GetObject().SetActive(false);
    out->push_back("after-switch-off");
    co_await NextFrame();
    out->push_back("never");
  };
  StartRoutine(*host, selfStop(host, &log));
  world.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"after-switch-off"}));
}

}  // namespace
