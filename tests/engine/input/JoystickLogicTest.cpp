/*
 * Feeds finger and mouse events to an on-screen joystick and checks its base, handle, direction
 * and notifications. Each helper of the fixture plays one frame: it opens the frame on a real
 * InputState, feeds the events and then updates the joystick once. State carries over between
 * frames, so a test reads as a gesture, from press through moves to lift. A derived fixture runs
 * the same helpers with a base that follows the finger.
 */
#include "engine/input/JoystickLogic.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kRange = 100.0f;

// Drives the joystick from one finger through a real InputState, a frame per call, and counts
// the notifications it raises.
class JoystickLogicTest : public ::testing::Test {
 protected:
  // Presses count inside the area from 0,500 to 540,960. The 0.1 is a share of the range, so
  // offsets of 5 and 9 pixels give no direction while 20 pixels give 0.2. The last point, 200,800,
  // is where the base rests when idle.
  explicit JoystickLogicTest(bool baseFollows = false)
      : stick(JoystickSettings{ScreenRect{{0, 500}, {540, 960}}, kRange, 0.1f, baseFollows, glm::vec2(200, 800)}) {
    pressedConnection_ = stick.OnPressed.Add([this] { ++pressed; });
    releasedConnection_ = stick.OnReleased.Add([this] { ++released; });
  }

  void Press(glm::vec2 p, bool claimed = false, TouchId id = 1) {
    Frame([&] { input.TouchBegan(id, p); }, claimed);
  }
  void Move(glm::vec2 p, TouchId id = 1) {
    Frame([&] { input.TouchMoved(id, p); });
  }
  // Lifts the finger where the primary pointer is, so the lift itself adds no movement for a
  // finger that is the primary one.
  void Lift(TouchId id = 1) {
    Frame([&] { input.TouchEnded(id, input.PointerPosition()); });
  }
  void Idle() {
    Frame([] {});
  }
  // The order matters: BeginFrame opens the frame, the feed adds its events, and Update then sees
  // them all at once. Several events in one feed therefore reach the joystick in a single update.
  template <class Feed>
  void Frame(Feed feed, bool claimed = false) {
    input.BeginFrame();
    feed();
    stick.Update(input, claimed);
  }

  InputState input;
  JoystickLogic stick;
  int pressed = 0, released = 0;

 private:
  // Declared last and so destroyed first, before the joystick and the counters the callbacks use.
  ScopedConnection pressedConnection_, releasedConnection_;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// The direction is the offset over the range with y turned round, as screen y grows downwards:
// -30,40 gives -0.3,-0.4. Past the range only the length is cut: -300,-400 is 500 long and gives
// -0.6,0.8.
TEST_F(JoystickLogicTest, DirectionFromFingerOffset) {
  struct Case {
    glm::vec2 offset;     // screen pixels from where the finger landed
    glm::vec2 direction;  // x right, y up
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}},     {{5, 0}, {0, 0}},      {{0, -9}, {0, 0}},  // inside the dead zone
      {{20, 0}, {0.2f, 0}}, {{0, -50}, {0, 0.5f}}, {{-30, 40}, {-0.3f, -0.4f}},
      {{100, 0}, {1, 0}},   {{300, 0}, {1, 0}},    {{-300, -400}, {-0.6f, 0.8f}},  // clamped
  };
  const glm::vec2 landing(270, 700);
  for (const Case& c : cases) {
    Press(landing);
    // Some offsets take the finger out of the area, such as -300,-400 to -30,300. The area matters
    // for the press alone.
    Move(landing + c.offset);
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
    ExpectNear(stick.Direction(), c.direction);
    EXPECT_LE(glm::length(stick.Handle() - stick.Base()), kRange + 1e-3f);
    ExpectNear(stick.Base(), landing);
    Lift();
  }
}

TEST_F(JoystickLogicTest, BaseFloatsToEachPressAndRestsWhenIdle) {
  ExpectNear(stick.Base(), {200, 800});
  Press({100, 600});
  ExpectNear(stick.Base(), {100, 600});
  ExpectNear(stick.Handle(), {100, 600});
  Move({400, 600});
  ExpectNear(stick.Base(), {100, 600});  // without following, the base stays put
  // The finger is 300 pixels away, but the handle stops at the range of 100.
  ExpectNear(stick.Handle(), {200, 600});
  Lift();
  ExpectNear(stick.Base(), {200, 800});
  ExpectNear(stick.Direction(), {0, 0});
  Press({500, 900});
  ExpectNear(stick.Base(), {500, 900});
}

class FollowingJoystickTest : public JoystickLogicTest {
 protected:
  FollowingJoystickTest() : JoystickLogicTest(true) {}
};

TEST_F(FollowingJoystickTest, BaseIsDraggedBehindTheFinger) {
  Press({100, 600});
  Move({400, 600});
  // The finger is 300 pixels from the base and the range is 100, so the base moves the other 200,
  // from 100 to 300.
  ExpectNear(stick.Base(), {300, 600});
  ExpectNear(stick.Handle(), {400, 600});
  ExpectNear(stick.Direction(), {1, 0});
  Move({350, 600});  // coming back reads from the moved base
  ExpectNear(stick.Direction(), {0.5f, 0});
}

TEST_F(JoystickLogicTest, PressesOutsideTheAreaOrClaimedDoNotStartIt) {
  Press({270, 400});  // above the area
  Lift();
  Press({270, 700}, /*claimed=*/true);
  // No claim is made on this frame, yet the move must not start a gesture whose press was claimed.
  Move({370, 700});
  EXPECT_FALSE(stick.Held());
  EXPECT_EQ(pressed, 0);
  Lift();
  Press({270, 700});
  EXPECT_TRUE(stick.Held());
  Frame([&] { input.TouchMoved(1, {370, 700}); }, /*claimed=*/true);
  EXPECT_TRUE(stick.Held()) << "a claim only matters for the press";
}

TEST_F(JoystickLogicTest, PressedAndReleasedOnceEachPerGesture) {
  Press({270, 700});
  Move({300, 700});
  Idle();
  Move({250, 650});
  Frame([&] { input.TouchBegan(2, {100, 600}); });  // a second finger neither restarts nor moves it
  ExpectNear(stick.Handle(), {250, 650});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 0);
  Lift();
  Idle();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1);
}

TEST_F(JoystickLogicTest, TapWithinOneFrameStartsAndEnds) {
  // Both events come before the one Update, so the finger is already up when the joystick first
  // sees it. The gesture must still raise both notifications.
  Frame([&] {
    input.TouchBegan(1, {270, 700});
    input.TouchEnded(1, {280, 700});
  });
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(stick.Held());
}

TEST_F(JoystickLogicTest, NewFingerLandingAsTheOldLiftsTakesOver) {
  Press({270, 700});
  Frame([&] {
    input.TouchEnded(1, {270, 700});
    input.TouchBegan(2, {100, 900});
  });
  EXPECT_EQ(released, 1);
  // Two presses in all: the first finger's, and the second's in the same update as the release.
  EXPECT_EQ(pressed, 2);
  ExpectNear(stick.Base(), {100, 900});
}

TEST_F(JoystickLogicTest, DisableWhileHeldReleasesAndIgnoresPresses) {
  Press({270, 700});
  Move({370, 700});
  stick.Disable();
  EXPECT_FALSE(stick.Held());
  EXPECT_EQ(released, 1);
  ExpectNear(stick.Direction(), {0, 0});
  // Finger 1 is still down in the input while the joystick is disabled, so enabling it again meets
  // a held finger and not a new press.
  Move({270, 600});
  stick.Enable();
  Move({270, 650});
  EXPECT_FALSE(stick.Held()) << "re-enabling needs a fresh press";
  Lift();
  EXPECT_EQ(released, 1);

  stick.Disable();
  Press({270, 700});
  EXPECT_FALSE(stick.Held());
  stick.Disable();  // disabling twice raises nothing
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(released, 1);
}

TEST_F(JoystickLogicTest, MouseDrivesItThroughThePrimaryPointer) {
  Frame([&] {
    // The mouse moves first, so that the button goes down at 270,700 and the base lands there. The
    // next move is 100 pixels down, the full range.
    input.MouseMove({270, 700});
    input.MouseButtonDown(MouseButton::Left);
  });
  Frame([&] { input.MouseMove({270, 800}); });
  ExpectNear(stick.Direction(), {0, -1});
  Frame([&] { input.MouseButtonUp(MouseButton::Left); });
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace engine
