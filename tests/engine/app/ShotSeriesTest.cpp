// A series takes one picture at each mark of S game seconds, names them in order in one folder,
// and is refused before a run when the folder cannot hold them. In a window run on SDL's offscreen
// driver, a run of T seconds with pictures every S writes T / S of them.
#include "engine/app/ShotSeries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "OffscreenRun.h"
#include "engine/app/Application.h"
#include "engine/render/ImageFile.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Frames ending at these game times, a picture every 0.5 s: due at the first frame on or past each
// mark (to the rounding of summed deltas), and one picture for a frame that jumps several marks.
TEST(ShotSeries, OnePictureAtTheFirstFrameOnOrPastEachMark) {
  ShotSeries series(0.5, "shots");
  const struct {
    double time;
    const char* file;  // empty: none due
  } frames[] = {
      {0.25, ""}, {0.4999999999, "shots/shot-0001.png"}, {0.75, ""}, {1.1, "shots/shot-0002.png"},
      {1.2, ""},  {3.3, "shots/shot-0003.png"},          {3.4, ""},  {3.5, "shots/shot-0004.png"},
  };
  for (const auto& f : frames) EXPECT_EQ(series.Due(f.time), f.file) << "at " << f.time;
  EXPECT_EQ(series.Taken(), 4);
  EXPECT_EQ(ShotSeries().Due(10.0), "") << "an inactive series takes none";
}

TEST(ShotSeries, PrepareMakesTheFolderOrSaysWhyItCannot) {
  const test_support::TempDir temp("orvane_shot_series");
  const fs::path& dir = temp.Path();
  std::ofstream(dir / "file") << "x";
  EXPECT_EQ(ShotSeries(1.0, (dir / "new/deep").string()).Prepare(), "");
  EXPECT_TRUE(fs::is_directory(dir / "new/deep"));
  EXPECT_NE(ShotSeries(1.0, (dir / "file").string()).Prepare().find("is not a folder"), std::string::npos);
  EXPECT_NE(ShotSeries(1.0, (dir / "file/below").string()).Prepare().find("cannot be made"), std::string::npos);
  EXPECT_NE(ShotSeries(1.0, "").Prepare().find("no folder"), std::string::npos);
}

TEST(ShotSeries, AWindowRunWritesAPictureEverySSeconds) {
  if (const std::string why = testing_support::WhyNoOffscreenWindow(); !why.empty()) ORVANE_NO_GL_CONTEXT(why);
  const test_support::TempDir temp("orvane_shot_series_run");
  const fs::path& dir = temp.Path();
  testing_support::WriteOneSceneContent(dir / "content", "Empty",
                                        R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]}]})");
  std::string error;
  AppOptions o;
  o.contentDir = (dir / "content").string();
  o.savePath = ":memory:";
  o.width = 90;
  o.height = 160;
  o.logLevel = "warning";
  o.frameDelta = 0.05f;
  o.seconds = 2.0;
  o.shotEvery = 0.5;
  o.shotDir = (dir / "strip").string();
  ASSERT_EQ(Application(o).Run(), 0);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir / "strip")) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"shot-0001.png", "shot-0002.png", "shot-0003.png", "shot-0004.png"}));
  RgbaImage image;
  ASSERT_TRUE(ImageFile::Load((dir / "strip/shot-0004.png").string(), image, error)) << error;
  EXPECT_EQ(image.width, 90);
}

}  // namespace
}  // namespace engine
