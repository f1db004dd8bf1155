// A session played in the window (SDL's offscreen driver, with SDL events made up by the test as
// a player's hands would make them) is recorded with --record and played again headless from the
// recording: the two saves are the same file, byte for byte. A recording that cannot be kept is
// refused before anything touches the save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "OffscreenRun.h"
#include "engine/app/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/StoreService.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void Push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event Finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 4;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Window(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

// The player's hands: events pushed to SDL's queue after chosen frames (the window run only).
class Hands : public Behaviour {
  ORVANE_COMPONENT(Hands)
 public:
  static inline bool push = false;

  void Update() override {
    if (!push) return;
    switch (World::Current().Clock().frameCount) {
      case 2:
        Push(Finger(SDL_FINGERDOWN, 0.25f, 0.5f));
        Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
        break;
      case 4:
        Push(Finger(SDL_FINGERMOTION, 0.3f, 0.61f));
        break;
      case 6:
        Push(Finger(SDL_FINGERUP, 0.3f, 0.61f));
        Push(Key(SDL_KEYUP, SDL_SCANCODE_W));
        break;
      case 8:  // the focus goes, and comes back a moment later from another thread
        Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
        Push(Mouse(SDL_MOUSEBUTTONDOWN, 33, 71));
        break;
      case 10:
        Push(Mouse(SDL_MOUSEMOTION, 90, 200));
        Push(Mouse(SDL_MOUSEBUTTONUP, 90, 200));
        break;
      default:
        break;
    }
  }
  void OnApplicationPause(bool paused) override {
    if (!push || !paused) return;
    focusBack = std::thread([] {
      SDL_Delay(100);
      Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    });
  }
  static inline std::thread focusBack;
};
ORVANE_REGISTER_COMPONENT(Hands);

// Writes what it sees into the save each frame: the pointer, a key, the clock, a random draw and
// how often the application paused, so any difference in the replay shows in the file.
class Diary : public Behaviour {
  ORVANE_COMPONENT(Diary)
 public:
  void Update() override {
    const InputState& in = Input();
    const TimeState& t = World::Current().Clock();
    KeyValueStore& save = World::Current().GetSubsystem<StoreService>().Store();
    const std::string line =
        fmt::format("{} {} {} {} {} {} {}|", t.frameCount, t.time, in.PointerPosition().x, in.PointerPosition().y,
                    in.PointerHeld(), in.GetKey(KeyCode::W), Random::Range(0, 1000));
    save.SetString("Diary", save.GetString("Diary") + line);
  }
  void OnApplicationPause(bool paused) override {
    KeyValueStore& save = World::Current().GetSubsystem<StoreService>().Store();
    save.SetInt(paused ? "Pauses" : "Resumes", save.GetInt(paused ? "Pauses" : "Resumes") + 1);
  }
};
ORVANE_REGISTER_COMPONENT(Diary);

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SessionReplayTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { skip_ = testing_support::WhyNoOffscreenWindow(); }
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("orvane_session_replay_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    testing_support::WriteOneSceneContent(dir_ / "content", "Diary", R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera"}]},
      {"name": "Player", "components": [{"type": "Hands"}, {"type": "Diary"}]}]})");
  }
  void TearDown() override {
    Hands::push = false;
    fs::remove_all(dir_);
  }

  AppOptions Options(const std::string& save) const {
    AppOptions o;
    o.contentDir = (dir_ / "content").string();
    o.savePath = (dir_ / save).string();
    o.analytics = "off";
    o.width = 180;
    o.height = 320;
    o.logLevel = "warning";
    return o;
  }

  static inline std::string skip_;
  fs::path dir_;
};

TEST_F(SessionReplayTest, AWindowSessionRecordedPlaysBackHeadlessToTheSameSave) {
  if (!skip_.empty()) ORVANE_NO_GL_CONTEXT(skip_);
  const std::string recording = (dir_ / "session.json").string();
  AppOptions window = Options("window.db");
  window.frames = 14;
  window.seed = 77;
  window.frameDelta = 0.021f;
  window.recordPath = recording;
  Hands::push = true;
  ASSERT_EQ(Application(window).Run(), 0);
  Hands::push = false;
  if (Hands::focusBack.joinable()) Hands::focusBack.join();

  AppOptions replay = Options("replay.db");
  replay.headless = true;
  replay.inputScript = recording;  // the seed, the deltas and the end come from the recording
  ASSERT_EQ(Application(replay).Run(), 0);

  const std::string played = Bytes(dir_ / "window.db");
  ASSERT_FALSE(played.empty());
  EXPECT_TRUE(played == Bytes(dir_ / "replay.db")) << "the replay's save differs from the session's";
  const std::string text = Bytes(recording);
  for (const char* seen : {"\"seed\": 77", "touchBegan", "touchMoved", "touchEnded", "keyDown", "mouseDown",
                           "\"pause\":true", "\"pause\":false", "\"screen\":[180,320]"})
    EXPECT_NE(text.find(seen), std::string::npos) << seen << " missing from\n" << text;
}

// A recording that could not be written is refused before the save is opened: the progress in it
// stays as it was.
TEST_F(SessionReplayTest, ARecordingThatCannotBeWrittenIsRefusedBeforeTheSaveIsTouched) {
  fs::create_directories(dir_ / "folder.json");
  AppOptions first = Options("kept.db");
  first.headless = true;
  first.frames = 5;
  ASSERT_EQ(Application(first).Run(), 0);
  const std::string before = Bytes(dir_ / "kept.db");
  for (const fs::path& bad : {dir_ / "no/such/dir/rec.json", dir_ / "folder.json"}) {
    SCOPED_TRACE(bad.string());
    AppOptions o = Options("kept.db");
    o.headless = true;
    o.frames = 5;
    o.resetSave = true;  // would wipe the save, were the run to start
    o.recordPath = bad.string();
    EXPECT_EQ(Application(o).Run(), 2);
    EXPECT_TRUE(Bytes(dir_ / "kept.db") == before);
  }
}

}  // namespace
}  // namespace engine
