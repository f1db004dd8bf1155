// The whole program in window mode on SDL's offscreen driver: a tiny scene, screenshots of it
// and the facts its pixels must show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "OffscreenRun.h"
#include "engine/app/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ImageFile.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Camera at the origin looking down +z at an unlit red block; a flat blue sky; no fog.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60},
    {"type": "Environment", "skyTop": "#3366CC", "skyHorizon": "#3366CC", "skyBottom": "#3366CC",
     "fogStart": 0, "fogEnd": 0, "shadowDistance": 0}]},
  {"name": "Block", "position": [0, 0, 6],
   "components": [{"type": "MeshRenderer", "mesh": "BevelledBlock", "color": "#E61A1A", "lit": false}]},
  {"name": "Sparks", "position": [3, 0, 6], "components": [{"type": "ParticleSystem", "rateOverTime": 30}]}
]})";

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  SDL_PushEvent(&e);
}

struct PauseSeen {
  long frame = -1;
  double time = -1.0;
  int ticks = -1;
};

// Loses the focus at frame 3 and has it back a while later (from another thread, as the platform
// would), noting the clocks and a game-time routine's ticks on each side of the pause.
class PauseProbe : public Behaviour {
  ORVANE_COMPONENT(PauseProbe)
 public:
  static inline PauseSeen paused, resumed;
  static inline std::thread focusBack;
  static inline int ticks = 0;

  void Start() override { StartRoutine(*this, Tick()); }
  void Update() override {
    if (World::Current().Clock().frameCount == 3) PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  }
  void OnApplicationPause(bool pause) override {
    const TimeState& t = World::Current().Clock();
    (pause ? paused : resumed) = {t.frameCount, t.time, ticks};
    if (!pause) return;
    focusBack = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
  }

 private:
  Routine Tick() {
    for (;;) {
      co_await Seconds(0.01f);
      ++ticks;
    }
  }
};
ORVANE_REGISTER_COMPONENT(PauseProbe);

class WindowRunTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { skip_ = testing_support::WhyNoOffscreenWindow(); }
  void SetUp() override {
    if (!skip_.empty()) ORVANE_NO_GL_CONTEXT(skip_);
    dir_ = fs::path(testing::TempDir()) / ("orvane_window_run_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "content/scenes");
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "content/project.json", dir_ / "content/project.json");
    std::ofstream(dir_ / "content/scenes/build.json") << R"({"scenes": ["scenes/Shot.json"]})";
    std::ofstream(dir_ / "content/scenes/Shot.json") << kScene;
  }
  void TearDown() override { fs::remove_all(dir_); }

  AppOptions Options() const {
    AppOptions o;
    o.contentDir = (dir_ / "content").string();
    o.savePath = ":memory:";
    o.width = 180;
    o.height = 320;
    o.logLevel = "warning";
    return o;
  }
  // Channels as ints, which subtract without wrapping and print as numbers.
  static glm::ivec4 At(const RgbaImage& image, int x, int y) { return glm::ivec4(image.At(x, y)); }
  // Allows 3 steps of difference per channel for rounding in the render; alpha is not compared.
  static void ExpectNear(const glm::ivec4& actual, const glm::ivec3& expected) {
    EXPECT_LE(glm::abs(actual.r - expected.r), 3) << actual.r << " vs " << expected.r;
    EXPECT_LE(glm::abs(actual.g - expected.g), 3) << actual.g << " vs " << expected.g;
    EXPECT_LE(glm::abs(actual.b - expected.b), 3) << actual.b << " vs " << expected.b;
  }

  // Static because the probe runs before any fixture object exists, and its outcome holds for the
  // whole suite.
  static inline std::string skip_;
  fs::path dir_;
};

TEST_F(WindowRunTest, ScreenshotShowsTheSkyAtTheTopAndTheBlockAtItsProjectedCentre) {
  AppOptions o = Options();
  o.frames = 5;
  const std::string early = (dir_ / "early.png").string(), last = (dir_ / "last.png").string();
  // The first shot names frame 2; the second, with -1, waits for the last of the 5 frames. Both
  // must show the same picture.
  o.screenshots = {{early, 2}, {last, -1}};
  ASSERT_EQ(Application(o).Run(), 0);
  for (const std::string& file : {early, last}) {
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(ImageFile::Load(file, image, error)) << error;
    ASSERT_EQ(image.width, 180);
    ASSERT_EQ(image.height, 320);
    // The sky has one colour from top to bottom, so the top edge and a point near the left edge at
    // mid-height must match.
    ExpectNear(At(image, 90, 0), {0x33, 0x66, 0xCC});
    ExpectNear(At(image, 5, 160), {0x33, 0x66, 0xCC});
    // The block's centre projects to the middle of the screen: the camera looks straight at it.
    ExpectNear(At(image, 90, 160), {0xE6, 0x1A, 0x1A});
  }
}

// A shot whose folder is missing, or whose path is a folder, is refused before the run.
TEST_F(WindowRunTest, AShotThatCannotBeWrittenFailsTheRunBeforeItStarts) {
  fs::create_directories(dir_ / "folder.png");
  for (const fs::path& bad : {dir_ / "no/such/dir/shot.png", dir_ / "folder.png"}) {
    SCOPED_TRACE(bad.string());
    AppOptions o = Options();
    o.frames = 3;
    const std::string good = (dir_ / "good.png").string();
    o.screenshots = {{bad.string(), 1}, {good, -1}};
    EXPECT_EQ(Application(o).Run(), 2);
    EXPECT_FALSE(fs::exists(good)) << "nothing runs";
  }
}

// A write that fails during the run (here a full device) costs that picture; the run goes on
// and the other shots are taken, but the exit status says the run failed.
TEST_F(WindowRunTest, AShotWhoseWriteFailsDuringTheRunFailsTheExitStatus) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  AppOptions o = Options();
  o.frames = 3;
  const std::string good = (dir_ / "good.png").string();
  o.screenshots = {{"/dev/full", 1}, {good, -1}};
  const int errorsBefore = Log::Count(LogLevel::Error);
  EXPECT_EQ(Application(o).Run(), 2);
  EXPECT_EQ(Log::Count(LogLevel::Error), errorsBefore + 1);
  EXPECT_TRUE(fs::exists(good));
}

// While unfocused the loop steps no frame: the game clock and routines on it stand still until
// the focus comes back, and then the run goes on to its end.
TEST_F(WindowRunTest, LosingFocusStopsTheGameClockAndRoutinesUntilFocusReturns) {
  std::ofstream(dir_ / "content/scenes/Shot.json") << R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera"}]},
    {"name": "Probe", "components": [{"type": "PauseProbe"}]}]})";
  AppOptions o = Options();
  o.frames = 10;
  ASSERT_EQ(Application(o).Run(), 0);
  if (PauseProbe::focusBack.joinable()) PauseProbe::focusBack.join();
  ASSERT_EQ(PauseProbe::paused.frame, 3);
  EXPECT_EQ(PauseProbe::resumed.frame, PauseProbe::paused.frame);
  EXPECT_EQ(PauseProbe::resumed.time, PauseProbe::paused.time);
  EXPECT_EQ(PauseProbe::resumed.ticks, PauseProbe::paused.ticks);
  EXPECT_GT(PauseProbe::ticks, PauseProbe::resumed.ticks) << "the routine runs again after the pause";
}

TEST_F(WindowRunTest, ScreenshotsNeedRenderingSoHeadlessRefusesThem) {
  AppOptions o = Options();
  o.headless = true;
  o.screenshots = {{(dir_ / "x.png").string(), -1}};
  // Status 2 is also what the program returns for a bad command line.
  EXPECT_EQ(Application(o).Run(), 2);
  EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

}  // namespace
}  // namespace engine
