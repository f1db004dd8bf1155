// The whole program in window mode on SDL's offscreen driver: a tiny scene, screenshots of it
// and the facts its pixels must show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ImageFile.h"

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

class WindowRunTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    GraphicsOptions probe;
    probe.hidden = true;
    if (!GraphicsContext::Create(probe, error)) skip_ = error.empty() ? "no GL" : error;
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << "no GLES 3 context here: " << skip_;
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
  static glm::ivec4 At(const RgbaImage& image, int x, int y) { return glm::ivec4(image.At(x, y)); }
  static void ExpectNear(const glm::ivec4& actual, const glm::ivec3& expected) {
    EXPECT_LE(glm::abs(actual.r - expected.r), 3) << actual.r << " vs " << expected.r;
    EXPECT_LE(glm::abs(actual.g - expected.g), 3) << actual.g << " vs " << expected.g;
    EXPECT_LE(glm::abs(actual.b - expected.b), 3) << actual.b << " vs " << expected.b;
  }

  static inline std::string skip_;
  fs::path dir_;
};

TEST_F(WindowRunTest, ScreenshotShowsTheSkyAtTheTopAndTheBlockAtItsProjectedCentre) {
  AppOptions o = Options();
  o.frames = 5;
  const std::string early = (dir_ / "early.png").string(), last = (dir_ / "last.png").string();
  o.screenshots = {{early, 2}, {last, -1}};
  ASSERT_EQ(Application(o).Run(), 0);
  for (const std::string& file : {early, last}) {
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(ImageFile::Load(file, image, error)) << error;
    ASSERT_EQ(image.width, 180);
    ASSERT_EQ(image.height, 320);
    ExpectNear(At(image, 90, 0), {0x33, 0x66, 0xCC});
    ExpectNear(At(image, 5, 160), {0x33, 0x66, 0xCC});
    // The block's centre projects to the middle of the screen: the camera looks straight at it.
    ExpectNear(At(image, 90, 160), {0xE6, 0x1A, 0x1A});
  }
}

TEST_F(WindowRunTest, AShotThatCannotBeWrittenIsAnErrorAndTheRunGoesOn) {
  AppOptions o = Options();
  o.frames = 3;
  const std::string good = (dir_ / "good.png").string();
  o.screenshots = {{(dir_ / "no/such/dir/shot.png").string(), 1}, {good, -1}};
  const int errorsBefore = Log::Count(LogLevel::Error);
  ASSERT_EQ(Application(o).Run(), 0);
  EXPECT_EQ(Log::Count(LogLevel::Error), errorsBefore + 1);
  EXPECT_TRUE(fs::exists(good));
}

TEST_F(WindowRunTest, ScreenshotsNeedRenderingSoHeadlessRefusesThem) {
  AppOptions o = Options();
  o.headless = true;
  o.screenshots = {{(dir_ / "x.png").string(), -1}};
  EXPECT_EQ(Application(o).Run(), 2);
  EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

}  // namespace
}  // namespace engine
