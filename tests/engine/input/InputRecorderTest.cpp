// What the recorder writes reads back as the same session: every delta the very same float, every
// queued event in order on its frame, the pauses before the frame that followed them.
#include "engine/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/EngineWorld.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Six deltas and six events are walked together, so event i is queued just before step i and
// belongs to frame i + 1. The session goes out as text and comes back through InputScript::Parse,
// which makes the check cover writer and reader as a pair.
TEST(InputRecorder, ASessionReadsBackExactly) {
  EngineWorld world;
  InputSystem& input = world.GetSubsystem<InputSystem>();
  // Recording starts before the first Queue and Step, so delta 0 and event 0 are part of the
  // session.
  input.StartRecording();
  // Deltas a measured clock gives, which no short decimal writes exactly.
  const std::vector<float> deltas{1.0f / 60.0f, 0.0123456789f, 0.1f / 3.0f, 1e-4f, 0.1f, 0.05f};
  const std::vector<InputEvent> events{
      InputEvent::Finger(InputEventKind::TouchBegan, 12, {1.0f / 3.0f, 959.99994f}),
      InputEvent::Key(InputEventKind::KeyDown, KeyCode::Space),
      InputEvent::At(InputEventKind::MouseMove, {-0.5f, 1e7f}),
      InputEvent::Mouse(InputEventKind::MouseButtonUp, MouseButton::Middle),
      InputEvent::At(InputEventKind::MouseWheel, {0.0f, -2.5f}),
      InputEvent::Finger(InputEventKind::TouchCancelled, 12, {3.0f, 4.0f}),
  };
  for (std::size_t i = 0; i < deltas.size(); ++i) {
    if (i < events.size()) input.Queue(events[i]);
    // Set before the third step, so the new size belongs to frame 3.
    if (i == 2) input.Screen() = {720, 1280};
    world.Step(deltas[i]);
    if (i == 3) world.SetApplicationPaused(true);
  }
  // All six steps are done by now, so the resume is expected before frame 7, a frame that never
  // runs.
  world.SetApplicationPaused(false);

  std::string error;
  const auto script = InputScript::Parse(input.Recording()->Text(42, 0.5f), "rec.json", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->seed, 42u);
  EXPECT_EQ(script->timeScale, 0.5f);
  // Float vectors compare with ==, so a delta that lost its last bit in the text would fail here.
  EXPECT_EQ(script->frameDeltas, deltas);
  std::vector<InputEvent> read;
  for (const InputScriptEntry& e : script->entries)
    if (e.action == ScriptAction::Event) {
      read.push_back(e.event);
      EXPECT_EQ(e.start, static_cast<double>(read.size())) << "event " << read.size() << " on its frame";
    }
  EXPECT_EQ(read, events);
  // The test changes the size once, yet two entries are expected, and the change is the second.
  ASSERT_EQ(script->screens.size(), 2u);
  EXPECT_EQ(script->screens[1].frame, 3);
  EXPECT_EQ(script->screens[1].width, 720);
  ASSERT_EQ(script->pauses.size(), 2u);
  EXPECT_EQ(script->pauses[0].frame, 5);  // paused after frame 4, before frame 5
  EXPECT_TRUE(script->pauses[0].paused);
  EXPECT_EQ(script->pauses[1].frame, 7);
  EXPECT_FALSE(script->pauses[1].paused);
}

TEST(InputRecorder, WhyUnwritableNamesTheFault) {
  const test_support::TempDir temp("orvane_recorder");
  const std::filesystem::path& dir = temp.Path();
  std::filesystem::create_directories(dir / "folder");
  // An empty fault marks a path that can be written.
  const struct {
    std::string path, fault;
  } cases[] = {
      {"", "no file given"},
      {(dir / "none/rec.json").string(), "does not exist"},
      {(dir / "folder").string(), "is a folder"},
      {(dir / "rec.json").string(), ""},
  };
  for (const auto& c : cases) {
    const std::string why = InputRecorder::WhyUnwritable(c.path);
    // Searching for an empty string succeeds in any text, so the writable case needs an exact
    // comparison.
    if (c.fault.empty())
      EXPECT_EQ(why, "") << c.path;
    else
      EXPECT_NE(why.find(c.fault), std::string::npos) << c.path << ": " << why;
  }
  InputRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Write((dir / "rec.json").string(), 1, 1.0f, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(dir / "rec.json.part"));
}

}  // namespace
}  // namespace engine
