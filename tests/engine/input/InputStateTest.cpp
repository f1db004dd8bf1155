/*
 * Feeds hand-made key, mouse and touch events to an InputState and checks what its queries answer.
 * Each test plays frames in order: BeginFrame opens a frame and expires the edges, wheel travel
 * and finished touches of the one before, then events are fed, and the queries are read within
 * that same frame. The pointer tests sit on top of both sources and check how one primary pointer
 * is chosen from the fingers and the left mouse button. State carries over from frame to frame
 * inside a test, so moving a BeginFrame changes what the later lines mean.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Bundles the three answers for one key, so that a single EXPECT_EQ checks them together and no
// wrong combination slips through.
struct KeyFlags {
  bool held, down, up;
  bool operator==(const KeyFlags&) const = default;
};
// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// KeyFlags. Without it a mismatch would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const KeyFlags& f) {
  return os << "{held " << f.held << ", down " << f.down << ", up " << f.up << "}";
}
KeyFlags Flags(const InputState& s, KeyCode k) { return {s.GetKey(k), s.GetKeyDown(k), s.GetKeyUp(k)}; }

TEST(InputStateKeys, PressHoldReleaseAcrossFrames) {
  InputState s;
  s.BeginFrame();
  s.KeyDown(KeyCode::W);
  EXPECT_EQ(Flags(s, KeyCode::W), (KeyFlags{true, true, false}));
  EXPECT_EQ(Flags(s, KeyCode::S), (KeyFlags{false, false, false}));

  s.BeginFrame();
  s.KeyDown(KeyCode::W);  // platform key repeat while held
  // The key was already held, so the repeat raises no second down edge.
  EXPECT_EQ(Flags(s, KeyCode::W), (KeyFlags{true, false, false}));

  s.BeginFrame();
  s.KeyUp(KeyCode::W);
  EXPECT_EQ(Flags(s, KeyCode::W), (KeyFlags{false, false, true}));

  s.BeginFrame();
  s.KeyUp(KeyCode::W);  // a stray release of a key that is up
  EXPECT_EQ(Flags(s, KeyCode::W), (KeyFlags{false, false, false}));
}

TEST(InputStateKeys, PressAndReleaseInOneFrameReportBothEdges) {
  InputState s;
  s.BeginFrame();
  s.KeyDown(KeyCode::F1);
  s.KeyUp(KeyCode::F1);
  // Both edges are kept although the key ends the frame up, so code that polls once per frame
  // still notices a tap shorter than a frame.
  EXPECT_EQ(Flags(s, KeyCode::F1), (KeyFlags{false, true, true}));
  s.BeginFrame();
  EXPECT_EQ(Flags(s, KeyCode::F1), (KeyFlags{false, false, false}));
}

TEST(InputStateMouse, ButtonsEdgesAndWheelLastOneFrame) {
  InputState s;
  s.BeginFrame();
  s.MouseButtonDown(MouseButton::Right);
  // Wheel steps add up within a frame, here 1 + 2 = 3 on y, and the next BeginFrame sets the sum
  // back to zero.
  s.MouseWheel({0.0f, 1.0f});
  s.MouseWheel({0.0f, 2.0f});
  EXPECT_TRUE(s.GetMouseButtonDown(MouseButton::Right));
  EXPECT_FALSE(s.GetMouseButton(MouseButton::Left));
  EXPECT_EQ(s.MouseWheelDelta(), glm::vec2(0.0f, 3.0f));

  s.BeginFrame();
  EXPECT_TRUE(s.GetMouseButton(MouseButton::Right));
  EXPECT_FALSE(s.GetMouseButtonDown(MouseButton::Right));
  EXPECT_EQ(s.MouseWheelDelta(), glm::vec2(0.0f));
  s.MouseButtonUp(MouseButton::Right);
  EXPECT_TRUE(s.GetMouseButtonUp(MouseButton::Right));
  EXPECT_FALSE(s.PointerUp()) << "only the left button stands in for a finger";
}

TEST(InputStateTouches, PhasesOverALifetimeThenDropped) {
  InputState s;
  s.BeginFrame();
  s.TouchBegan(7, {10, 10});
  s.TouchMoved(7, {12, 10});  // moving in its first frame keeps it Began
  // GetTouch takes an index into the current list, not an id: the touch with id 7 sits at index 0.
  ASSERT_EQ(s.TouchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Began);

  s.BeginFrame();
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(s.GetTouch(0).delta, glm::vec2(0.0f));

  // Starting from (12, 10), the two moves add (3, 0) and (0, 4), so the delta is (3, 4) while the
  // position is simply the last one reported.
  s.BeginFrame();
  s.TouchMoved(7, {15, 10});
  s.TouchMoved(7, {15, 14});
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(s.GetTouch(0).delta, glm::vec2(3, 4)) << "deltas add up over the frame";
  EXPECT_EQ(s.GetTouch(0).position, glm::vec2(15, 14));

  s.BeginFrame();
  s.TouchMoved(7, {15, 14});  // a motion event that goes nowhere
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);

  s.BeginFrame();
  s.TouchEnded(7, {16, 14});
  ASSERT_EQ(s.TouchCount(), 1) << "an ended touch is still readable in its last frame";
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Ended);
  // The position passed with the lift is taken over too: x goes from 15 to 16.
  EXPECT_EQ(s.GetTouch(0).position, glm::vec2(16, 14));

  s.BeginFrame();
  EXPECT_EQ(s.TouchCount(), 0);
}

TEST(InputStateTouches, OrderSurvivesDropsAndIdsCanBeReusedInOneFrame) {
  InputState s;
  s.BeginFrame();
  s.TouchBegan(1, {0, 0});
  s.TouchBegan(2, {5, 5});
  s.BeginFrame();
  // Touches 1 and 2 finish here but keep their slots until the next BeginFrame, so the new contact
  // is appended at index 2 and two entries share the id 2. A move must therefore find the live
  // entry, not the first one with a matching id.
  s.TouchCancelled(1, {0, 0});
  s.TouchEnded(2, {5, 5});
  s.TouchBegan(2, {9, 9});  // lifted and touched again before the frame ran
  s.TouchMoved(2, {9, 8});
  ASSERT_EQ(s.TouchCount(), 3);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Cancelled);
  EXPECT_EQ(s.GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(s.GetTouch(1).position, glm::vec2(5, 5)) << "the move belongs to the new contact";
  EXPECT_EQ(s.GetTouch(2).position, glm::vec2(9, 8));

  // Both finished entries are dropped and the survivor slides from index 2 to index 0, so an index
  // must not be remembered across frames.
  s.BeginFrame();
  ASSERT_EQ(s.TouchCount(), 1);
  EXPECT_EQ(s.GetTouch(0).id, 2);
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputStatePointer, FollowsTheFirstTouchUntilItLifts) {
  InputState s;
  s.BeginFrame();
  s.TouchBegan(1, {100, 100});
  s.TouchBegan(2, {500, 500});
  EXPECT_TRUE(s.PointerDown());
  EXPECT_EQ(s.PointerId(), 1);
  EXPECT_EQ(s.PointerPosition(), glm::vec2(100, 100));

  s.BeginFrame();
  // Finger 2 reports first, yet the pointer stays with finger 1: the order of landing decides, not
  // the order of movement.
  s.TouchMoved(2, {510, 500});
  s.TouchMoved(1, {120, 100});
  EXPECT_FALSE(s.PointerDown());
  EXPECT_TRUE(s.PointerHeld());
  EXPECT_EQ(s.PointerPosition(), glm::vec2(120, 100));

  s.BeginFrame();
  s.TouchEnded(1, {130, 100});
  EXPECT_TRUE(s.PointerUp());
  EXPECT_FALSE(s.PointerHeld());
  EXPECT_EQ(s.PointerId(), 1) << "the release frame still names the finger";
  EXPECT_EQ(s.PointerPosition(), glm::vec2(130, 100));

  s.BeginFrame();
  s.TouchMoved(2, {520, 500});
  EXPECT_FALSE(s.PointerHeld()) << "a finger already down does not take over mid-gesture";
  EXPECT_EQ(s.PointerId(), kNoPointer);

  // Finger 2 is still down but is passed over; it takes a fresh landing to get a pointer again.
  s.BeginFrame();
  s.TouchBegan(3, {300, 300});
  EXPECT_TRUE(s.PointerDown());
  EXPECT_EQ(s.PointerId(), 3);
}

TEST(InputStatePointer, TapWithinOneFrameIsDownAndUp) {
  InputState s;
  s.BeginFrame();
  s.TouchBegan(4, {50, 60});
  s.TouchEnded(4, {52, 60});
  EXPECT_TRUE(s.PointerDown());
  EXPECT_TRUE(s.PointerUp());
  // Held describes the state at the time of the query, and the finger has already gone, so only
  // the two edges tell of the tap.
  EXPECT_FALSE(s.PointerHeld());
  EXPECT_EQ(s.PointerPosition(), glm::vec2(52, 60));
}

TEST(InputStatePointer, LeftMouseStandsInWhenNoFingerIsDown) {
  InputState s;
  s.BeginFrame();
  s.MouseMove({40, 40});
  s.MouseButtonDown(MouseButton::Left);
  EXPECT_TRUE(s.PointerDown());
  EXPECT_EQ(s.PointerId(), kMousePointer);
  EXPECT_EQ(s.TouchCount(), 0) << "the simulated finger is not a real touch";

  s.BeginFrame();
  s.MouseMove({60, 45});
  s.TouchBegan(1, {900, 900});  // began after the mouse, so the mouse stays primary
  EXPECT_TRUE(s.PointerHeld());
  EXPECT_EQ(s.PointerId(), kMousePointer);
  EXPECT_EQ(s.PointerPosition(), glm::vec2(60, 45));

  // The finger at (900, 900) is still down, but the mouse keeps the pointer through its own
  // release frame.
  s.BeginFrame();
  s.MouseButtonUp(MouseButton::Left);
  EXPECT_TRUE(s.PointerUp());
  EXPECT_EQ(s.PointerPosition(), glm::vec2(60, 45));

  s.BeginFrame();
  s.MouseButtonDown(MouseButton::Left);
  EXPECT_FALSE(s.PointerDown()) << "a finger is on the screen, so the mouse does not stand in";
  s.MouseMove({70, 70});
  EXPECT_NE(s.PointerPosition(), glm::vec2(70, 70));
}

TEST(InputStatePointer, ReleaseAllCancelsThePointerAndLiftsEverything) {
  InputState s;
  s.BeginFrame();
  s.TouchBegan(1, {10, 10});
  s.KeyDown(KeyCode::Space);
  // This extra frame lets the Began phase and the press edges expire, so what is read below stems
  // from ReleaseAll alone.
  s.BeginFrame();
  s.ReleaseAll();
  // A cancelled pointer also reports up, so code that waits only for the release still ends its
  // gesture; PointerCancelled tells the two cases apart.
  EXPECT_TRUE(s.PointerUp());
  EXPECT_TRUE(s.PointerCancelled());
  EXPECT_TRUE(s.GetKeyUp(KeyCode::Space));
  EXPECT_EQ(s.GetTouch(0).phase, TouchPhase::Cancelled);
  s.BeginFrame();
  EXPECT_EQ(s.TouchCount(), 0);
  EXPECT_FALSE(s.PointerCancelled());
}

}  // namespace
}  // namespace engine
