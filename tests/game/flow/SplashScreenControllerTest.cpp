#include "game/flow/SplashScreenController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/flow/SplashLogo.h"
#include "game/utils/TestLogCapture.h"

using Kobblet::SplashLogo;
using Kobblet::SplashScreenController;

namespace {

// A splash scene made in code; build index 1 is a scene of one object, "GameRoot".
struct SplashRun {
  engine::EngineWorld world;
  SplashScreenController* controller = nullptr;
  std::vector<engine::CanvasGroup*> groups;
  std::vector<std::string> events;
  engine::ScopedConnection started = SplashScreenController::OnSplashScreenStarted.Add([this] { Note("started"); });
  engine::ScopedConnection shown = SplashScreenController::OnAllLogosShowed.Add([this] { Note("logos done"); });
  double logosDoneAt = -1.0;

  void Note(const std::string& what) {
    events.push_back(what);
    if (what == "logos done") logosDoneAt = world.Clock().time;
  }
  void Make(int logos) {
    engine::SceneManager& scenes = world.Scenes();
    scenes.SetBuildList({{"Splash", "scenes/Splash.json"}, {"Game", "scenes/Game.json"}});
    scenes.SetBuilder([](const engine::BuildEntry& e, auto& roots, auto&) {
      roots.push_back(std::make_unique<engine::Object>(e.name + "Root"));
      return true;
    });
    scenes.CreateScene("Splash");
    engine::Object* root = world.CreateObject("Splash");
    root->SetActive(false);
    controller = root->AddComponent<SplashScreenController>();
    engine::Object* bar = world.CreateObject("Bar", root);
    controller->slider = engine::Ref<engine::Slider>(bar->AddComponent<engine::Slider>());
    controller->loadingBarSpeed = 1.0f;
    for (int i = 0; i < logos; ++i) {
      engine::Object* o = world.CreateObject("Logo" + std::to_string(i), root);
      auto* logo = o->AddComponent<SplashLogo>();
      groups.push_back(o->AddComponent<engine::CanvasGroup>());
      groups.back()->alpha = 0.5f;
      logo->canvas = engine::Ref<engine::CanvasGroup>(groups.back());
      controller->splashLogos.emplace_back(logo);
    }
    root->SetActive(true);
  }
  bool GameLoaded() { return world.Scenes().ActiveSceneName() == "Game"; }
  void RunUntil(double seconds) {
    while (world.Clock().time < seconds - 1e-9 && !GameLoaded()) world.Step();
  }
  void Tap() {
    world.GetSubsystem<engine::InputSystem>().Queue(
        engine::InputEvent::Finger(engine::InputEventKind::TouchBegan, 7, {10, 10}));
    world.Step();
    world.GetSubsystem<engine::InputSystem>().Queue(
        engine::InputEvent::Finger(engine::InputEventKind::TouchEnded, 7, {10, 10}));
  }
};

// Each logo with the default timing fades in for 1 s, holds 2 s and fades out for 1 s.
TEST(SplashScreenController, LogosPlayInTurnThenTheSceneAtTheStartingIndexReplacesTheSplash) {
  struct Case {
    int logos;
    double logosDone;  // seconds until OnAllLogosShowed
  };
  for (const Case c : {Case{0, 0.0}, Case{1, 4.0}, Case{2, 8.0}, Case{3, 12.0}}) {
    SCOPED_TRACE(c.logos);
    SplashRun run;
    auto& [world, controller, groups, events, started, shown, logosDoneAt] = run;
    run.Make(c.logos);
    world.Step();  // the start step
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "started");
    EXPECT_EQ(events.size(), c.logos == 0 ? 2u : 1u);  // no logos: straight to the load
    EXPECT_EQ(controller->slider->GetObject().ActiveSelf(), c.logos == 0);
    for (engine::CanvasGroup* g : groups) EXPECT_EQ(g->alpha, 0.0f);  // each logo starts unseen
    if (c.logos >= 2) {
      run.RunUntil(5.0);  // into the second logo's fade in: the first is out, the second on its way
      EXPECT_EQ(groups[0]->alpha, 0.0f);
      EXPECT_GT(groups[1]->alpha, 0.0f);
    }
    run.RunUntil(c.logosDone + 5.0);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "logos done"}));
    EXPECT_NEAR(logosDoneAt, c.logosDone, 0.05 * c.logos + 0.02);  // a few frames of rounding per logo
    EXPECT_TRUE(run.GameLoaded());
    EXPECT_NE(world.Find("GameRoot"), nullptr);
    EXPECT_EQ(world.Find("Splash"), nullptr);  // unloaded with its controller
  }
}

struct SplashTest : SplashRun, ::testing::Test {};

TEST_F(SplashTest, ATapSkipsTheLogosOnlyOnceTheFirstHasPlayed) {
  Make(3);
  world.Step();
  RunUntil(2.0);
  Tap();  // during the first logo: ignored
  RunUntil(3.0);
  EXPECT_EQ(events, std::vector<std::string>{"started"});
  RunUntil(5.0);  // the second logo is playing
  Tap();
  EXPECT_EQ(events, (std::vector<std::string>{"started", "logos done"}));
  for (engine::CanvasGroup* g : groups) EXPECT_EQ(g->alpha, 0.0f);
  EXPECT_TRUE(controller->Loading());
  RunUntil(6.0);
  EXPECT_TRUE(GameLoaded());
  EXPECT_EQ(events.size(), 2u);  // the skipped logos raise nothing more
}

// The load builds at the end of one frame and wakes the scene at the end of the next, so no
// frame carries both; the bar is shown meanwhile.
TEST_F(SplashTest, TheGameSceneArrivesTwoFramesAfterTheLoadStartsWithTheBarShown) {
  Make(0);
  const engine::Ref<engine::Slider> bar = controller->slider;
  world.Step();  // start step: logos done, load asked for; built at this frame's end
  ASSERT_TRUE(controller->Loading());
  EXPECT_FALSE(GameLoaded());
  EXPECT_TRUE(bar->GetObject().ActiveSelf());
  EXPECT_LE(bar->value, 1.0f / 60.0f + 1e-4f);  // at most one frame of loadingBarSpeed
  world.Step();
  EXPECT_TRUE(GameLoaded());
  EXPECT_FALSE(bar);  // gone with the splash
}

TEST_F(SplashTest, AStartingIndexOutsideTheBuildListIsReportedNotHung) {
  test::LogCapture log;
  Make(0);
  controller->startingSceneIndex = 5;
  world.RunFrames(3);
  EXPECT_TRUE(log.Contains("The scene at build index 5 could not be loaded"));
  EXPECT_FALSE(GameLoaded());
}

}  // namespace
