/*
 * Runs tweens in a small world at a fixed frame length and checks where their targets are after a
 * counted number of frames. Tests start tweens through the static Tweens calls, advance the world,
 * then compare transforms, callback records and the active count. Durations translate directly
 * into frames, so most expectations are frame arithmetic. The later tests cover how tweens end
 * early, by a destroyed target, a kill or a replacement, and that reserved tweens start and step
 * without allocating.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "support/AllocationCounter.h"

using engine::Ease;
using engine::EngineWorld;
using engine::Object;
using engine::Tweens;
using engine::World;

namespace {

// Twenty frames make one second, so a 0.1 s tween finishes on its second frame and a 0.2 s tween
// on its fourth.
constexpr float kFrame = 0.05f;

// The fixed frame length makes frame counts exact and the fixed seed keeps runs repeatable. The
// world is built anew for each test.
struct TweenTest : ::testing::Test {
  EngineWorld world{{.seed = 7, .frameDelta = kFrame}};
  Object* box = nullptr;
  void SetUp() override {
    world.Scenes().CreateScene("Main");
    box = world.CreateObject("Box");
  }
  // Frames of kFrame seconds.
  void Run(int frames) { world.RunFrames(frames); }
  glm::vec3 Pos() const { return box->GetTransform().Position(); }
};

// For values in mid-flight, where rounding is expected. Resting positions are mostly compared with
// EXPECT_EQ instead, because a tween must land on its target exactly.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, JumpPeaksHalfwayThroughEachHopAndLandsOnTarget) {
  Tweens::Jump(*box, {4, 0, 0}, 2.0f, 1, 1.0f);
  Run(10);  // t = 0.5
  ExpectNear(Pos(), {2, 2, 0});
  Run(10);
  EXPECT_EQ(Pos(), glm::vec3(4, 0, 0));  // exactly, not nearly

  // Starting at y = 1 shows that the height is added to the straight path. Two hops in one second
  // take ten frames each, so the first apex is at frame 5: y = 1 + 1.5 = 2.5 and z = 8 * 0.25 = 2.
  box->GetTransform().SetPosition({0, 1, 0});
  Tweens::Jump(*box, {0, 1, 8}, 1.5f, 2, 1.0f);
  Run(5);  // first apex
  ExpectNear(Pos(), {0, 2.5f, 2});
  Run(5);  // between the hops: back on the straight path
  ExpectNear(Pos(), {0, 1, 4});
  Run(10);
  EXPECT_EQ(Pos(), glm::vec3(0, 1, 8));
}

// q and -q are the same rotation: a rotation tween turns the short way round whichever is given.
TEST_F(TweenTest, RotationsTakeTheShortWayRoundWhicheverSignTheEndHas) {
  // The ends below are negated yaws, which have a negative dot product with the identity start.
  // Interpolating them without a sign check would go the long way, 270 degrees instead of 90.
  const auto yaw = [](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); };
  for (bool local : {false, true})
    for (const glm::quat& end : {-yaw(90), -yaw(170)}) {
      box->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
      (local ? Tweens::LocalRotate(*box, end, 1.0f) : Tweens::Rotate(*box, end, 1.0f)).Ease(Ease::Linear);
      Run(10);  // half time
      // Negating end again gives back the plain yaw, whose angle is the short one: 90 degrees, so
      // 45 at half time. The angle of end itself would read 270.
      const float halfway = glm::degrees(glm::angle(-end)) * 0.5f;
      // The absolute dot product is 1 for equal rotations of either sign, so the check does not
      // depend on which of q and -q the tween produces.
      EXPECT_NEAR(std::abs(glm::dot(box->GetTransform().Rotation(), yaw(halfway))), 1.0f, 1e-4f)
          << (local ? "local " : "world ") << halfway * 2.0f;
      // Ten more frames complete the second; the extra one makes sure the tween is over before the
      // next round resets the rotation.
      Run(11);
    }
}

TEST_F(TweenTest, ShakeMovesAndReturnsExactlyToItsStart) {
  struct Case {
    bool snapping, fadeOut;
  };
  for (Case c : {Case{false, true}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "snapping " << c.snapping << " fadeOut " << c.fadeOut);
    const glm::vec3 start{1.5f, 2.0f, -3.0f};
    box->GetTransform().SetPosition(start);
    Tweens::ShakePosition(*box, 0.5f, glm::vec3(2.0f), 10, 90.0f, c.snapping, c.fadeOut);
    float farthest = 0.0f;
    // The shake lasts ten frames. These nine stay inside it, and the tenth, run after the loop,
    // has to restore the start.
    for (int i = 0; i < 9; ++i) {
      Run(1);
      // Tracks the largest offset, because a shake that never moved the box would also pass the
      // check for returning to its start.
      farthest = std::max(farthest, glm::length(Pos() - start));
      if (c.snapping) {
        // Snapping applies to the offset, not the position: the start has x = 1.5, so the
        // positions themselves are not whole numbers.
        const glm::vec3 offset = Pos() - start;
        EXPECT_EQ(offset, glm::round(offset));
      }
    }
    EXPECT_GT(farthest, 0.5f);
    Run(1);
    EXPECT_EQ(Pos(), start);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
  }
}

// Started in the order A, B, C but finishing C, A, B. C takes 4 frames, A takes 6, and B waits 6
// frames and then runs 2, ending at frame 8.
TEST_F(TweenTest, DelaysPostponeTheStartAndCompletionsRunInFinishingOrder) {
  std::vector<std::string> done;
  Object* other = world.CreateObject("Other");
  Tweens::Move(*box, {3, 0, 0}, 0.3f).OnComplete([&] {
    done.push_back("A@" + std::to_string(world.Clock().frameCount));
  });
  Tweens::Move(*other, {0, 0, 2}, 0.1f).Delay(0.3f).Ease(Ease::Linear).OnComplete([&] {
    done.push_back("B@" + std::to_string(world.Clock().frameCount));
  });
  Tweens::Scale(*box, glm::vec3(2), 0.2f).OnComplete([&] {
    done.push_back("C@" + std::to_string(world.Clock().frameCount));
  });

  Run(5);  // 0.25 s: B still waiting, so its start has not been captured yet
  EXPECT_EQ(other->GetTransform().Position(), glm::vec3(0));
  other->GetTransform().SetPosition({0, 0, 1});  // moved during the delay: B starts from here
  Run(2);                                        // 0.35 s: B half way
  ExpectNear(other->GetTransform().Position(), {0, 0, 1.5f});
  Run(10);
  EXPECT_EQ(done, (std::vector<std::string>{"C@4", "A@6", "B@8"}));
}

// Both moves end on frame 2. The first callback already reads 5 for the other object, so values
// are written for all finishing tweens before any callback runs, and callbacks then follow start
// order.
TEST_F(TweenTest, SameFrameCompletionsFollowStartOrderAfterAllValuesAreApplied) {
  std::vector<std::string> seen;
  Object* other = world.CreateObject("Other");
  Tweens::Move(*box, {1, 0, 0}, 0.1f).OnComplete([&] {
    seen.push_back("box other.x=" + std::to_string(other->GetTransform().Position().x));
  });
  Tweens::Move(*other, {5, 0, 0}, 0.1f).OnComplete([&] { seen.push_back("other"); });
  Run(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"box other.x=5.000000", "other"}));
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensSilently) {
  bool completed = false;
  float last = -1.0f;
  Tweens::Move(*box, {5, 0, 0}, 0.2f).OnComplete([&] { completed = true; });
  Tweens::Float(*box, 0.0f, 10.0f, 0.2f, [&](float v) { last = v; });
  Tweens::Float(0.0f, 1.0f, 0.2f, [](float) {});  // unbound: keeps running
  Run(1);
  // The value after one frame; it must not change once the box is gone, which shows the setter is
  // no longer called.
  const float seen = last;
  world.Destroy(box);
  // Long enough for the unbound tween to finish by itself, so an active count of zero also means
  // nothing bound to the box was left behind.
  Run(10);
  EXPECT_FALSE(completed);
  EXPECT_EQ(last, seen);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetStopsWithoutCompletingAndStalesHandles) {
  int completions = 0;
  auto move = Tweens::Move(*box, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  Tweens::Rotate(*box, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)), 1.0f).OnComplete([&] { ++completions; });
  Object* other = world.CreateObject("Other");
  Tweens::Move(*other, {1, 0, 0}, 0.2f).OnComplete([&] { ++completions; });
  Run(2);
  const glm::vec3 stopped = Pos();
  // Two tweens are bound to the box, the move and the rotation. The move on the other object
  // survives and accounts for the single completion expected at the end.
  EXPECT_EQ(Tweens::Kill(*box), 2);
  EXPECT_FALSE(move.IsActive());
  // The 100 makes a wrongly attached callback stand out from an ordinary extra completion.
  move.Delay(5.0f).OnComplete([&] { completions += 100; });  // stale handle: ignored
  Run(10);
  EXPECT_EQ(Pos(), stopped);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsCompletionOnce) {
  int completions = 0;
  auto h = Tweens::Move(*box, {2, 0, 0}, 1.0f).Delay(0.5f).OnComplete([&] { ++completions; });
  Run(1);
  // The tween is still in its delay here, yet completing it must apply the end value at once. The
  // 30 frames that follow cover the full delay and duration, so a second completion would show.
  h.Kill(true);
  EXPECT_EQ(Pos(), glm::vec3(2, 0, 0));
  Run(30);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ReplaceKillsTheRunningTweenOfTheSameChannelOnly) {
  bool firstDone = false, scaleDone = false;
  Tweens::Move(*box, {10, 0, 0}, 0.5f).OnComplete([&] { firstDone = true; });
  Tweens::Scale(*box, glm::vec3(3), 0.5f).OnComplete([&] { scaleDone = true; });
  Run(2);
  // Move and Jump both drive the position, so the jump ends the move, while the scale tween is on
  // another channel and goes on to complete.
  Tweens::Jump(*box, {0, 0, 4}, 1.0f, 1, 0.5f).Replace();
  Run(20);
  EXPECT_FALSE(firstDone);
  EXPECT_TRUE(scaleDone);
  EXPECT_EQ(Pos(), glm::vec3(0, 0, 4));
}

TEST_F(TweenTest, ReplaceOnValueTweensEndsOnlyThoseOfTheSameOwner) {
  // Minus one lies outside all the tweened ranges, so it marks a setter that was never called.
  float loose = -1, owned = -1, replaced = -1, replacer = -1, other = -1;
  Object* second = world.CreateObject("Second");
  Tweens::Float(0, 10, 0.2f, [&](float v) { loose = v; });
  Tweens::Float(*box, 0, 20, 0.2f, [&](float v) { replaced = v; });
  Tweens::Float(*second, 0, 30, 0.2f, [&](float v) { other = v; });
  Tweens::Float(0, 40, 0.2f, [&](float v) { owned = v; }).Replace();  // no owner: replaces nothing
  Tweens::Float(*box, 0, 50, 0.2f, [&](float v) { replacer = v; }).Replace();
  Run(5);
  EXPECT_EQ(loose, 10.0f);
  EXPECT_EQ(owned, 40.0f);
  EXPECT_EQ(other, 30.0f);
  EXPECT_EQ(replacer, 50.0f);
  EXPECT_EQ(replaced, -1.0f);  // killed before its first step
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Both tweens end on frame 2 and the first callback acts on the second tween before its own
// callback has had its turn. A plain kill must suppress that callback, and a completing kill must
// run it once, even when repeated.
TEST_F(TweenTest, ACompletionKillsATweenFinishingInTheSameFrameOnce) {
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, so they convert to plain function pointers; handle
    // and target are passed in, and each uses what it needs.
    void (*kill)(engine::TweenHandle, Object&);
    int completions;  // of the tween killed
  };
  const Case cases[] = {
      {"handle", [](engine::TweenHandle h, Object&) { h.Kill(); }, 0},
      {"handle, completing", [](engine::TweenHandle h, Object&) { h.Kill(true); }, 1},
      {"target", [](engine::TweenHandle, Object& o) { Tweens::Kill(o); }, 0},
      {"all", [](engine::TweenHandle, Object&) { Tweens::KillAll(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object* other = world.CreateObject("Other");
    engine::TweenHandle second;
    int completions = 0, firstCompletions = 0;
    // The callback captures second by reference because it is assigned only afterwards; it has its
    // value by the time the frames run. From the second case on, the box already stands at the
    // target, and the move must still complete.
    Tweens::Move(*box, {1, 0, 0}, 0.1f).OnComplete([&] {
      ++firstCompletions;
      c.kill(second, *other);
      c.kill(second, *other);  // a second kill finds nothing to stop
      EXPECT_FALSE(second.IsActive());
      EXPECT_EQ(Tweens::Kill(*other), 0);
    });
    second = Tweens::Move(*other, {2, 0, 0}, 0.1f).OnComplete([&] { ++completions; });
    Run(2);
    EXPECT_EQ(firstCompletions, 1) << "the expectations inside the first completion ran";
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    auto later = Tweens::Move(*other, {3, 0, 0}, 0.1f);  // the pool still works: the count stays right
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    Run(3);
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(other->GetTransform().Position(), glm::vec3(3, 0, 0));
  }
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
  Object* other = world.CreateObject("Other");
  // With scaled time at a standstill the box's tween makes no progress, while the unscaled one
  // gets its full four frames.
  world.Clock().timeScale = 0.0f;
  Tweens::Move(*box, {1, 0, 0}, 0.2f);
  Tweens::Move(*other, {1, 0, 0}, 0.2f).Unscaled();
  Run(4);
  EXPECT_EQ(Pos(), glm::vec3(0));
  EXPECT_EQ(other->GetTransform().Position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, DesignerCurveShapesProgress) {
  // Holds the start for the first half, then snaps to the end.
  const engine::AnimationCurve step({{0, 0, 0, 0}, {0.5f, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
  Tweens::LocalMove(*box, {4, 0, 0}, 1.0f).Ease(step);
  // Eight frames give a progress of 0.4 and twelve give 0.6, one on each side of the jump.
  // Sampling at exactly 0.5, where two keys share a time, is avoided.
  Run(8);
  EXPECT_EQ(Pos(), glm::vec3(0));
  Run(4);
  EXPECT_EQ(Pos(), glm::vec3(4, 0, 0));
}

TEST_F(TweenTest, AnEaseGivenToARunningTweenReplacesItsCurve) {
  const engine::AnimationCurve hold({{0, 0, 0, 0}, {1, 0, 0, 0}});  // never leaves the start
  const engine::TweenHandle move = Tweens::LocalMove(*box, {4, 0, 0}, 1.0f).Ease(hold);
  Run(4);
  EXPECT_EQ(Pos(), glm::vec3(0));
  // The new curve takes over at the elapsed time instead of restarting: frame 5 of 20 is a
  // progress of 0.25, and 0.25 * 4 = 1.
  move.Ease(Ease::Linear);
  Run(1);
  ExpectNear(Pos(), {1, 0, 0});  // a quarter of the way after five of twenty frames
}

TEST_F(TweenTest, LookAtTurnsForwardAlongTheDirection) {
  // Normalised because Forward is compared with it component by component.
  const glm::vec3 dir = glm::normalize(glm::vec3(1, 0, -1));
  Tweens::LookAt(*box, dir, 0.2f);
  Run(4);
  ExpectNear(box->GetTransform().Forward(), dir);
}

// Anything that may allocate is done before the counter is created: reserving the tweens, creating
// the objects and running one frame. What is counted is then starting, easing, stepping and
// completing alone.
TEST_F(TweenTest, StartingReservedTweensAndSteppingThemAllocatesNothing) {
  Tweens::Reserve(256);
  std::vector<Object*> boxes;
  for (int i = 0; i < 256; ++i) boxes.push_back(world.CreateObject("B"));
  Run(1);  // first frame housekeeping
  int done = 0;
  double a = 1, b = 2, c = 3;  // a 32-byte capture
  const test_support::AllocationCounter counter;
  // The second round starts another 256 tweens after the first have ended, so finished slots must
  // be reusable without growing. Three frames cover the two each tween needs, and 2 * 256
  // completions give the 512 below.
  for (int round = 0; round < 2; ++round) {
    for (Object* o : boxes)
      Tweens::Move(*o, {1, 2, 3}, 0.1f).Ease(Ease::OutBack).OnComplete([&done, a, b, c] { done += a + b + c > 0; });
    Run(3);
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(done, 512);
}

}  // namespace
