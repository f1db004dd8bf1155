/*
 * Plays short JSON scripts frame by frame and compares what an InputState then shows with traces
 * written out by hand. Player() parses the text and builds a player with a halving point mapping
 * and a lookup that knows one element. Step() opens a frame on the shared state and applies the
 * player to it, and PlayPointer() and PlayKeys() repeat that and turn each frame into a line of
 * text. Errors logged meanwhile collect in a vector, so a test can also check which entries were
 * refused.
 */
#include "engine/input/InputScriptPlayer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Plays scripts at 4 frames a second (times exact in binary) onto a half-size screen, so every
// point in a trace shows the canvas-to-screen mapping was applied.
class InputScriptPlayerTest : public ::testing::Test {
 protected:
  // Frame n plays at n * 0.25 s, so an entry at 1.5 falls on frame 6.
  static constexpr float kFrameTime = 0.25f;

  InputScriptPlayerTest() {
    errors_ = Log::OnMessage().Add([this](const LogMessage& m) {
      if (m.level == LogLevel::Error) errors.emplace_back(m.text);
    });
  }

  // The helper returns a value, so it can't use ASSERT_TRUE, which returns from a void function. A
  // script that fails to parse is reported, and an empty one is played in its place.
  InputScriptPlayer Player(const char* json) {
    std::string error;
    auto script = InputScript::Parse(json, "play.json", error);
    EXPECT_TRUE(script) << error;
    // The lookup answers in canvas units, so the button at 300,400 shows up in a trace at 150,200.
    auto find = [](std::string_view name) -> std::optional<glm::vec2> {
      if (name == "UpgradeButton") return glm::vec2(300, 400);
      return std::nullopt;
    };
    return InputScriptPlayer(
        script.value_or(InputScript{}), [](glm::vec2 p) { return p * 0.5f; }, find);
  }

  void Step(InputScriptPlayer& player) {
    // BeginFrame has to come before Apply: presses and lifts are read as events of the current
    // frame, and those of the frame before must be gone first.
    state.BeginFrame();
    player.Apply(state, static_cast<float>(frame_) * kFrameTime, frame_);
    // Counted up after Apply, so the first step is frame 0 at time 0. The count runs on across
    // calls within a test.
    ++frame_;
  }

  // One line per frame: what the primary pointer did, which finger, where on screen.
  Trace PlayPointer(InputScriptPlayer& player, int frames) {
    Trace trace;
    for (int i = 0; i < frames; ++i) {
      Step(player);
      trace.push_back(PointerLine());
    }
    return trace;
  }

  // One line per frame: key presses (+) and releases (-), in key order.
  Trace PlayKeys(InputScriptPlayer& player, int frames) {
    Trace trace;
    for (int i = 0; i < frames; ++i) {
      Step(player);
      std::string line;
      // Keys are visited in KeyCode order, so a line such as "-F1 +Space" says nothing about which
      // came first in the frame.
      for (std::size_t k = 0; k < kKeyCount; ++k) {
        const auto key = static_cast<KeyCode>(k);
        if (state.GetKeyDown(key)) line += fmt::format("+{} ", KeyName(key));
        if (state.GetKeyUp(key)) line += fmt::format("-{} ", KeyName(key));
      }
      // Each item ends in a space, and the last one is cut off.
      trace.push_back(line.empty() ? "-" : line.substr(0, line.size() - 1));
    }
    return trace;
  }

  std::string PointerLine() const {
    // A press is tested first, so a frame with both a press and a lift reads as "press".
    const char* what = state.PointerDown() ? "press" : state.PointerUp() ? "lift" : "hold";
    if (!state.PointerDown() && !state.PointerUp() && !state.PointerHeld()) return "-";
    const char* finger = state.PointerId() == InputScriptPlayer::kJoystickFinger ? "J" : "P";
    const glm::vec2 p = state.PointerPosition();
    return fmt::format("{} {} {},{}", what, finger, p.x, p.y);
  }

  InputState state;
  std::vector<std::string> errors;

 private:
  int frame_ = 0;
  // Declared after errors and so destroyed before it, while the vector the callback writes to
  // still exists.
  ScopedConnection errors_;
};

TEST_F(InputScriptPlayerTest, JoystickEntriesBecomeOneFingerGesture) {
  // On the half-size screen the origin 540,1500 becomes 270,750 and the radius 100 becomes 50
  // pixels. Right therefore ends at 320,750 and up at 270,700, as screen y grows downwards. The
  // first entry ends at 2 s, just as the second starts, so the finger is not lifted between them.
  auto player = Player(R"({"joystickOrigin": [540, 1500], "joystickRadius": 100, "entries": [
      {"at": 1, "joystick": [1, 0], "for": 1},
      {"at": 2, "joystick": [0, 1], "for": 0.5}]})");
  const Trace expected{
      "-",
      "-",
      "-",
      "-",
      "press J 270,750",  // t = 1: lands on the origin
      "hold J 320,750",
      "hold J 320,750",
      "hold J 320,750",  // pushed right by the radius
      "hold J 270,700",
      "hold J 270,700",  // t = 2: next entry, same finger, up
      "lift J 270,700",  // t = 2.5
      "-",
  };
  EXPECT_EQ(PlayPointer(player, 12), expected);
  EXPECT_TRUE(player.Finished());
  EXPECT_TRUE(errors.empty());
}

TEST_F(InputScriptPlayerTest, PressDragReleaseAndTaps) {
  auto player = Player(R"([
      {"at": 0, "press": [540, 900]},
      {"at": 0.25, "drag": [600, 900]},
      {"at": 0.5, "release": true},
      {"at": 1, "tap": [100, 200]},
      {"at": 1.5, "tap": "UpgradeButton"},
      {"at": 2, "tap": "Missing"},
      {"at": 2.5, "tap": "Missing"}])");
  const Trace expected{
      "press P 270,450",
      "hold P 300,450",
      "lift P 300,450",
      "-",
      "press P 50,100",
      "lift P 50,100",  // a tap lifts on the next frame
      "press P 150,200",
      "lift P 150,200",  // the element's canvas point, mapped
      "-",
      "-",
      "-",  // unknown element: skipped
  };
  EXPECT_EQ(PlayPointer(player, 11), expected);
  // Both "Missing" taps fall within the 11 frames, on frames 8 and 10. Entries count from 0, so
  // the single message names entry 5, the first of the two.
  ASSERT_EQ(errors.size(), 1u) << "an unknown element is reported once";
  EXPECT_NE(errors[0].find("'play.json' entry 5"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"Missing\""), std::string::npos) << errors[0];
  EXPECT_TRUE(player.Finished());
}

TEST_F(InputScriptPlayerTest, KeysByTimeAndByFrame) {
  // An entry's duration uses the clock of its start. W goes down at 1 s and up at 1.5 s, frames 4
  // to 6, while Return is held for 2 frames, 8 to 10. A plain key comes up one frame after it went
  // down.
  auto player = Player(R"([
      {"at": 0.5, "key": "F1"},
      {"at": 1, "hold": "W", "for": 0.5},
      {"frame": 3, "key": "Space"},
      {"frame": 8, "hold": "Return", "for": 2}])");
  const Trace expected{"-", "-", "+F1", "-F1 +Space", "+W -Space", "-", "-W", "-", "+Return", "-", "-Return", "-"};
  EXPECT_EQ(PlayKeys(player, 12), expected);
  EXPECT_TRUE(player.Finished());
}

TEST_F(InputScriptPlayerTest, EntriesAlreadyDueFireTogetherInFileOrder) {
  // Press is timed by frame and drag by seconds; file order still puts the press first.
  auto player = Player(R"([{"at": 1, "key": "B"}, {"frame": 0, "press": [10, 10]}, {"at": 0.5, "drag": [20, 20]},
                           {"at": 0.5, "key": "A"}])");
  state.BeginFrame();
  player.Apply(state, 3.0f, 12);
  EXPECT_TRUE(state.GetKeyDown(KeyCode::A));
  EXPECT_TRUE(state.GetKeyDown(KeyCode::B));
  EXPECT_TRUE(state.PointerDown());
  // This is the drag's point, 20,20 halved; the press alone would leave the pointer at 5,5.
  EXPECT_EQ(state.PointerPosition(), glm::vec2(10, 10));
  EXPECT_TRUE(errors.empty()) << errors.front();
  state.BeginFrame();
  player.Apply(state, 3.25f, 13);
  EXPECT_FALSE(player.Finished()) << "the pressed finger is still down";
}

TEST_F(InputScriptPlayerTest, TapDuringJoystickIsASecondFinger) {
  auto player = Player(R"([{"at": 0, "joystick": [0, 1], "for": 1}, {"at": 0.5, "tap": [100, 100]}])");
  Step(player);
  Step(player);
  Step(player);  // t = 0.5
  // Asserted, since the checks below read touch 1.
  ASSERT_EQ(state.TouchCount(), 2);
  EXPECT_EQ(state.PointerId(), InputScriptPlayer::kJoystickFinger) << "the joystick finger landed first";
  EXPECT_EQ(state.GetTouch(1).id, InputScriptPlayer::kPointerFinger);
  EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(state.GetTouch(1).position, glm::vec2(50, 50));
}

TEST_F(InputScriptPlayerTest, FingerMistakesAreReportedAndSkipped) {
  auto player = Player(R"([{"at": 0, "drag": [1, 1]}, {"at": 0.25, "release": true}, {"at": 0.5, "press": [5, 5]},
                           {"at": 0.75, "press": [6, 6]}])");
  // A drag or release with no finger down does nothing, and a press while one is down neither
  // moves nor restarts it: 6,6 would have shown as 3,3.
  const Trace expected{"-", "-", "press P 2.5,2.5", "hold P 2.5,2.5"};
  EXPECT_EQ(PlayPointer(player, 4), expected);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("'play.json' entry 0: drag"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("entry 1: release"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("entry 3: press"), std::string::npos) << errors[2];
}

}  // namespace
}  // namespace engine
