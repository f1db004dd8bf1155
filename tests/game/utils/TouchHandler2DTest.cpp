// The touch gesture components on engine::Input(): taps by duration, held-back moves, the mouse
// standing in for a finger, one instance only.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/utils/TouchHandler2D.h"
#include "game/utils/TouchInput2D.h"

namespace {

using KobResources::KobUtils::TouchHandler2D;
using KobResources::KobUtils::TouchInput2D;

struct Gesture : ::testing::Test {
  engine::EngineWorld world;  // 60 frames a second
  TouchHandler2D* handler = nullptr;
  std::string log;
  std::vector<engine::ScopedConnection> subs;

  void SetUp() override {
    TouchInput2D::inputStarted = false;
    engine::Object* o = world.CreateObject("Touch");
    o->AddComponent<TouchInput2D>();
    handler = o->AddComponent<TouchHandler2D>();
    world.Step();  // Start joins the lists
    subs.emplace_back(TouchHandler2D::OnTapped.Add([this] { log += "tap "; }));
    subs.emplace_back(TouchHandler2D::OnMove.Add([this](glm::vec2 d) { log += fmt::format("move{} ", d.x); }));
    subs.emplace_back(TouchHandler2D::OnSwipe.Add([this] { log += "swipe "; }));
  }
  void Frame(std::function<void(engine::InputState&)> event = {}) {
    if (event) world.GetSubsystem<engine::InputSystem>().Queue(std::move(event));
    world.Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

TEST_F(Gesture, TapDependsOnHowLongTheFingerStayed) {
  const std::pair<int, bool> cases[] = {{9, true}, {15, false}};  // 0.15 s and 0.25 s
  for (auto [frames, tapped] : cases) {
    log.clear();
    Frame([](engine::InputState& s) { s.TouchBegan(1, {100, 100}); });
    Frames(frames - 1);
    Frame([](engine::InputState& s) { s.TouchEnded(1, {100, 100}); });
    EXPECT_EQ(log, tapped ? "tap " : "") << frames << " frames";
  }
}

TEST_F(Gesture, HeldBackMovesEarlyInAPressThenDeltas) {
  handler->hasTapMaxDuration = true;  // with 0.2 s: no OnMove in the first 0.16 s
  Frame([](engine::InputState& s) { s.TouchBegan(1, {100, 100}); });
  for (int i = 1; i <= 12; ++i) {
    const float x = 100.0f + 10.0f * i;
    Frame([x](engine::InputState& s) { s.TouchMoved(1, {x, 100}); });
  }
  // Frames 1..9 are within 0.15 s of the press (no move); from 0.1667 s on each moves 10 px.
  EXPECT_EQ(log, "swipe swipe swipe swipe swipe swipe swipe swipe swipe swipe move10 swipe move10 swipe move10 ");
}

TEST_F(Gesture, MouseHeldStillStillReportsMovesAndSwipeStopsOneSampleLate) {
  subs.emplace_back(TouchInput2D::OnInputMoved.Add([this] { log += "m "; }));
  Frame([](engine::InputState& s) {
    s.MouseMove({50, 50});
    s.MouseButtonDown(engine::MouseButton::Left);
  });
  Frame([](engine::InputState& s) { s.MouseMove({60, 50}); });
  Frame();
  Frame();
  // The handler joined OnInputMoved first, so its swipe and move come before each "m".
  EXPECT_EQ(log, "swipe move10 m swipe move0 m move0 m ");
  Frame([](engine::InputState& s) { s.MouseButtonUp(engine::MouseButton::Left); });
  EXPECT_FALSE(TouchInput2D::inputStarted);
}

TEST_F(Gesture, NormalisedCentreAndASecondInstanceRemovesItself) {
  const engine::ScreenSize screen = engine::Screen();
  const glm::vec2 centre(screen.width / 2.0f, screen.height / 2.0f);
  Frame([centre](engine::InputState& s) { s.TouchBegan(3, centre); });
  EXPECT_EQ(TouchInput2D::GetStartPositionNormalized(), glm::vec2(0.5f));
  engine::Object* second = world.CreateObject("Second");
  second->AddComponent<TouchInput2D>();
  world.Step();
  EXPECT_EQ(world.Find("Second"), nullptr);
  EXPECT_NE(TouchInput2D::instance.Get(), nullptr);
}

}  // namespace
