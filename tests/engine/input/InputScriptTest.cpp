/*
 * Checks how JSON text becomes an InputScript, and how a bad script is refused. The first tests
 * parse good scripts and compare the header, the entries and the lists of pauses and screens. A
 * table of faulty scripts then feeds one parameterised test, which expects Parse to fail with a
 * message that names the file, the place and the fault. The last test goes through Load with real
 * files, where the path takes the place of the file name.
 */
#include "engine/input/InputScript.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// The entries cover both clocks and both forms of tap. Their times are out of order on purpose of
// the checks below: entry 0 starts at 1.0 and entry 1 at 0.5, and they must stay in file order.
TEST(InputScript, ReadsHeaderAndEveryKindOfEntry) {
  std::string error;
  auto script = InputScript::Parse(R"({
    "joystickOrigin": [500, 1400], "joystickRadius": 120, "comment": "smoke run",
    "entries": [
      {"at": 1.0, "joystick": [0, 1], "for": 2.0},
      {"at": 0.5, "key": "F1"},
      {"frame": 30, "hold": "W", "for": 6},
      {"at": 2, "press": [540, 900]},
      {"at": 2.1, "drag": [600, 900], "comment": "swipe right"},
      {"at": 2.2, "release": true},
      {"at": 3, "tap": [540, 960]},
      {"at": 3, "tap": "UpgradeButton"}
    ]})",
                                   "smoke.json", error);
  // Asserted rather than expected, because the lines below dereference the result.
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->fileName, "smoke.json");
  EXPECT_EQ(script->joystickOrigin, glm::vec2(500, 1400));
  EXPECT_EQ(script->joystickRadius, 120.0f);
  ASSERT_EQ(script->entries.size(), 8u);

  const auto& e = script->entries;
  EXPECT_EQ(e[0].action, ScriptAction::Joystick);
  EXPECT_EQ(e[0].vector, glm::vec2(0, 1));
  // The end is start plus duration, 1.0 + 2.0.
  EXPECT_EQ(e[0].End(), 3.0);
  EXPECT_EQ(e[1].key, KeyCode::F1);
  EXPECT_EQ(e[2].clock, ScriptClock::Frames);
  EXPECT_EQ(e[2].start, 30.0);
  // For an entry timed by "frame" the duration is in frames too, so this hold runs 6 frames and
  // not 6 seconds.
  EXPECT_EQ(e[2].duration, 6.0);
  EXPECT_EQ(e[4].action, ScriptAction::Drag);
  EXPECT_EQ(e[5].action, ScriptAction::Release);
  EXPECT_EQ(e[6].vector, glm::vec2(540, 960));
  // An empty element name tells a tap on a point from a tap on a named element.
  EXPECT_TRUE(e[6].element.empty());
  EXPECT_EQ(e[7].element, "UpgradeButton");
  // The index is the entry's place in the list, counted from 0, and is the number the error
  // messages give.
  EXPECT_EQ(e[7].index, 7);
}

// A script may be just the list of entries, with no header around it; the joystick then falls back
// to the class defaults.
TEST(InputScript, BareListUsesDefaultJoystick) {
  std::string error;
  auto script = InputScript::Parse(R"([{"at": 0, "key": "Space"}])", "bare.json", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->joystickOrigin, InputScript::kDefaultJoystickOrigin);
  EXPECT_EQ(script->joystickRadius, InputScript::kDefaultJoystickRadius);
  EXPECT_EQ(script->entries.size(), 1u);
}

// What --record writes: a seed, a time scale, each frame's delta, raw events in screen pixels,
// pauses and screen sizes; pauses and screens are also kept apart for the application.
TEST(InputScript, ReadsARecordedSession) {
  std::string error;
  auto script = InputScript::Parse(R"({
    "seed": 18446744073709551615, "timeScale": 2, "frameDeltas": [0.016666668, 0.1, 0.0333],
    "entries": [
      {"frame": 1, "screen": [720, 1280]},
      {"frame": 1, "touchBegan": [10.5, 20.25], "finger": 3},
      {"frame": 2, "mouseDown": "Right"},
      {"frame": 2, "keyUp": "Space"},
      {"frame": 3, "wheel": [0, -1]},
      {"frame": 3, "pause": true}
    ]})",
                                   "rec.json", error);
  ASSERT_TRUE(script) << error;
  // This is the largest 64-bit unsigned value. Read by way of a double it would round up to 2^64
  // and no longer fit, so the seed has to stay an integer all the way.
  EXPECT_EQ(script->seed, 18446744073709551615ull);
  EXPECT_EQ(script->timeScale, 2.0f);
  EXPECT_EQ(script->frameDeltas, (std::vector<float>{0.016666668f, 0.1f, 0.0333f}));
  // The screen and pause entries still count here, although they are also listed in screens and
  // pauses below.
  ASSERT_EQ(script->entries.size(), 6u);
  EXPECT_EQ(script->entries[1].event, InputEvent::Finger(InputEventKind::TouchBegan, 3, {10.5f, 20.25f}));
  EXPECT_EQ(script->entries[2].event, InputEvent::Mouse(InputEventKind::MouseButtonDown, MouseButton::Right));
  EXPECT_EQ(script->entries[3].event, InputEvent::Key(InputEventKind::KeyUp, KeyCode::Space));
  EXPECT_EQ(script->entries[4].event, InputEvent::At(InputEventKind::MouseWheel, {0.0f, -1.0f}));
  ASSERT_EQ(script->screens.size(), 1u);
  EXPECT_EQ(script->screens[0].width, 720);
  EXPECT_EQ(script->screens[0].height, 1280);
  ASSERT_EQ(script->pauses.size(), 1u);
  EXPECT_EQ(script->pauses[0].frame, 3);
  EXPECT_TRUE(script->pauses[0].paused);
}

// Found by fuzzing: a seconds-timed entry far beyond any frame count was once cast to a frame.
TEST(InputScript, KeepsAnEntryTimedFarInTheFuture) {
  std::string error;
  // 1e89 is beyond any 64-bit integer, so it can only stay a time in seconds. The frame number is
  // 2^53, the end of the range in which a double holds every whole number exactly; entry starts
  // are doubles, so it has to survive that.
  auto script = InputScript::Parse(R"([{"at": 1e89, "key": "F3"}, {"frame": 9007199254740992, "pause": true}])",
                                   "far.json", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->entries[0].start, 1e89);
  ASSERT_EQ(script->pauses.size(), 1u);
  EXPECT_EQ(script->pauses[0].frame, 9007199254740992L);
}

// One faulty script and the two pieces of text its message must contain. The pointers own nothing,
// so what they point to must live until the tests have run.
struct BadScript {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  const char* text;
  const char* where;  // the part of the message that locates the fault
  const char* what;   // the part that says what was wrong
};

// Adds nothing of its own; it only ties the table's rows to the test below.
class InputScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrors, NameFileEntryAndFault) {
  const BadScript& bad = GetParam();
  std::string error;
  // Parse returns an empty optional on a fault and puts the reason in error.
  EXPECT_FALSE(InputScript::Parse(bad.text, "bad.json", error));
  EXPECT_NE(error.find("input script 'bad.json'"), std::string::npos) << error;
  // An empty "where" matches any message, so the NotJson row in effect checks only the file name
  // and the fault.
  EXPECT_NE(error.find(bad.where), std::string::npos) << error;
  EXPECT_NE(error.find(bad.what), std::string::npos) << error;
}

// 20000 nested lists, far past the limit of 64 that the message states. It must be defined above
// the table, which keeps its c_str(): objects in one file are initialised in the order they are
// defined.
const std::string kDeepScript = std::string(20000, '[') + std::string(20000, ']');

// Where a row puts a good entry first, as in EntryNotObject, the expected "entry 1" also shows
// that the count starts at 0 and points at the faulty entry. Some rows sit at the edge of a number
// type: 1e400 is above the largest double, about 1.8e308, and 9223372036854775807 has no exact
// double, which would round it to 2^63. Others are wrong only for their clock: "for": 0.5 suits a
// hold in seconds but not one in frames.
const BadScript kBadScripts[] = {
    {"NotJson", R"([{"at": 1, "key": "A"},])", "", "not valid JSON"},
    {"NumberBeyondADouble", R"([{"at": 1, "key": "A"}, {"at": 1e400, "key": "A"}])", "$[1].at",
     "number overflow parsing '1e400'"},
    {"NegativeNumberBeyondADouble", R"({"joystickOrigin": [0, -1e999], "entries": []})", "$.joystickOrigin[1]",
     "number overflow"},
    {"NestedTooDeep", kDeepScript.c_str(), "$[0][0][0]", "nest deeper than 64 levels"},
    {"NotAListOrObject", R"(42)", "header", "expected a list of entries"},
    {"UnknownHeaderField", R"({"joystickSize": 3, "entries": []})", "header: \"joystickSize\"", "unknown field"},
    {"MissingEntries", R"({"joystickRadius": 3})", "header", "missing \"entries\""},
    {"EntriesNotAList", R"({"entries": {}})", "header: \"entries\"", "expected a list"},
    {"BadRadius", R"({"joystickRadius": -5, "entries": []})", "header: \"joystickRadius\"", "greater than zero"},
    {"BadOrigin", R"({"joystickOrigin": [1, 2, 3], "entries": []})", "header: \"joystickOrigin\"", "[x, y]"},
    {"EntryNotObject", R"([{"at": 0, "key": "A"}, "tap"])", "entry 1", "expected an object"},
    {"UnknownKeyName", R"([{"at": 0, "key": "A"}, {"at": 1, "key": "Hyper"}])", "entry 1: \"key\"",
     "unknown key name \"Hyper\""},
    {"UnknownHoldKey", R"([{"at": 1, "hold": "F13", "for": 1}])", "entry 0: \"hold\"", "unknown key name"},
    {"UnknownKind", R"([{"at": 1, "jump": true}])", "entry 0: \"jump\"", "unknown field"},
    {"NoAction", R"([{"at": 1}])", "entry 0", "has no action"},
    {"TwoActions", R"([{"at": 1, "key": "A", "tap": [1, 2]}])", "entry 0", "has both \"key\" and \"tap\""},
    {"NoTime", R"([{"key": "A"}])", "entry 0", "exactly one of \"at\""},
    {"BothTimes", R"([{"at": 1, "frame": 2, "key": "A"}])", "entry 0", "exactly one of \"at\""},
    {"TimeNotNumber", R"([{"at": "1s", "key": "A"}])", "entry 0: \"at\"", "expected a number"},
    {"NegativeTime", R"([{"at": -1, "key": "A"}])", "entry 0: \"at\"", "negative"},
    {"FractionalFrame", R"([{"frame": 1.5, "key": "A"}])", "entry 0: \"frame\"", "frame number"},
    {"JoystickWithoutDuration", R"([{"at": 1, "joystick": [0, 1]}])", "entry 0", "needs \"for\""},
    {"JoystickShortVector", R"([{"at": 1, "joystick": [1], "for": 1}])", "entry 0: \"joystick\"", "[x, y]"},
    {"JoystickTextVector", R"([{"at": 1, "joystick": ["up", 1], "for": 1}])", "entry 0: \"joystick\"", "[x, y]"},
    {"DurationOnKey", R"([{"at": 1, "key": "A", "for": 1}])", "entry 0: \"for\"", "takes no duration"},
    {"ZeroHold", R"([{"at": 1, "hold": "A", "for": 0}])", "entry 0: \"for\"", "greater than zero"},
    {"FramesHoldFraction", R"([{"frame": 1, "hold": "A", "for": 0.5}])", "entry 0: \"for\"", "whole number"},
    {"ReleaseFalse", R"([{"at": 1, "release": false}])", "entry 0: \"release\"", "expected true"},
    {"PressText", R"([{"at": 1, "press": "here"}])", "entry 0: \"press\"", "[x, y]"},
    {"TapEmptyName", R"([{"at": 1, "tap": ""}])", "entry 0: \"tap\"", "empty"},
    {"TapNumber", R"([{"at": 1, "tap": 5}])", "entry 0: \"tap\"", "UI element name"},
    {"TouchWithoutFinger", R"([{"frame": 1, "touchMoved": [1, 2]}])", "entry 0", "needs \"finger\""},
    {"NegativeFinger", R"([{"frame": 1, "touchEnded": [1, 2], "finger": -4}])", "entry 0: \"finger\"", "touch id"},
    {"FingerOnAKey", R"([{"frame": 1, "keyDown": "A", "finger": 1}])", "entry 0: \"finger\"", "takes no finger"},
    {"UnknownButton", R"([{"frame": 1, "mouseUp": "Thumb"}])", "entry 0: \"mouseUp\"", "Left, Middle or Right"},
    {"PauseInSeconds", R"([{"at": 1, "pause": true}])", "entry 0", "timed by \"frame\""},
    {"PauseNotBool", R"([{"frame": 1, "pause": 1}])", "entry 0: \"pause\"", "true or false"},
    {"ScreenFraction", R"([{"frame": 1, "screen": [540.5, 960]}])", "entry 0: \"screen\"", "whole pixels"},
    {"ScreenZero", R"([{"frame": 1, "screen": [0, 960]}])", "entry 0: \"screen\"", "whole pixels"},
    {"ScreenHuge", R"([{"frame": 1, "screen": [540, 4000000000000]}])", "entry 0: \"screen\"", "1 to 65536"},
    {"FrameBeyondDoubles", R"([{"frame": 9223372036854775807, "pause": true}])", "entry 0: \"frame\"",
     "frame number from 0 to"},
    {"NegativeSeed", R"({"seed": -1, "entries": []})", "header: \"seed\"", "whole number"},
    {"ZeroDelta", R"({"frameDeltas": [0.016, 0], "entries": []})", "header: \"frameDeltas\"", "above 0"},
    {"DeltasNotAList", R"({"frameDeltas": 0.016, "entries": []})", "header: \"frameDeltas\"", "a list"},
    {"TimeScaleTooBig", R"({"timeScale": 1000, "entries": []})", "header: \"timeScale\"", "0 to 100"},
    // A reader that keeps the last of two keys would play the entry at 2 s without a word.
    {"TwoTimesInAnEntry", R"([{"at": 0, "key": "A"}, {"at": 1, "key": "B", "at": 2}])", "entry 1",
     "\"at\" is given twice"},
    {"TwoActionsOfOneKind", R"({"entries": [{"frame": 1, "key": "A", "key": "B"}]})", "entry 0",
     "\"key\" is given twice"},
    {"TwoEntryLists", R"({"entries": [{"frame": 1, "key": "A"}], "entries": []})", "header",
     "\"entries\" is given twice"},
};

// The lambda gives each case its row's name, so a failure reads as the fault it tests and not as a
// number.
INSTANTIATE_TEST_SUITE_P(All, InputScriptErrors, ::testing::ValuesIn(kBadScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, LoadReadsTheFileAndNamesItInErrors) {
  const test_support::TempDir temp("orvane_input_script");
  const std::filesystem::path& dir = temp.Path();
  const auto good = (dir / "good.json").string();
  const auto bad = (dir / "bad.json").string();
  // The stream is a temporary, so it is closed and its text is on disk by the end of the
  // statement, before Load opens the file.
  std::ofstream(good) << R"([{"at": 1, "tap": [10, 20]}])";
  std::ofstream(bad) << R"([{"at": 1, "tap": [10, 20]}, {"at": 2, "key": "Nope"}])";

  std::string error;
  auto script = InputScript::Load(good, error);
  ASSERT_TRUE(script) << error;
  // The file name is the whole path as it was passed in, not just its last part.
  EXPECT_EQ(script->fileName, good);

  EXPECT_FALSE(InputScript::Load(bad, error));
  // The faulty entry comes second in the file, after a good one, so the message must name both
  // this path and entry 1.
  EXPECT_NE(error.find(bad), std::string::npos) << error;
  EXPECT_NE(error.find("entry 1"), std::string::npos) << error;

  // error still holds the last message here, so the check below passes only if Load replaces it.
  EXPECT_FALSE(InputScript::Load((dir / "missing.json").string(), error));
  EXPECT_NE(error.find("missing.json': cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
