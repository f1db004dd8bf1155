/*
 * Checks the planning of screenshots without running a game: which files fall due on which frame,
 * whether the run stops early for them, and which files can't be written. The first test builds a
 * plan from each row of a table and asks it about ordinary frames, then about the last one, where
 * shots that named no frame may still be waiting. The second makes real files and folders on disk
 * and compares the reasons given for refusing a path, first singly and then through a plan.
 */
#include "engine/app/ScreenshotPlan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// In a shot, frame -1 means that none was named. A frameLimit of -1 means no limit, and a
// stopFrame of -1 means the plan doesn't end the run itself.
struct PlanCase {
  const char* name;
  std::vector<AppOptions::Shot> shots;
  long frameLimit;
  bool timeLimited;
  long stopFrame;
  std::vector<std::pair<long, std::vector<std::string>>> due;  // frame -> files (not the last frame)
  std::vector<std::string> atLast;
  int problems;
};

TEST(ScreenshotPlan, FramesDefaultsAndStops) {
  const PlanCase cases[] = {
      {"no limit, no frame: the default frame, then stop",
       {{"a.png", -1}},
       -1,
       false,
       ScreenshotPlan::kDefaultFrame,
       {{ScreenshotPlan::kDefaultFrame, {"a.png"}}},
       {},
       0},
      {"no limit: the frameless shot joins the latest named frame",
       {{"a.png", 5}, {"b.png", -1}, {"c.png", 12}},
       -1,
       false,
       12,
       {{5, {"a.png"}}, {12, {"b.png", "c.png"}}, {6, {}}},
       {},
       0},
      {"--frames: frameless shots wait for the last frame, no early stop",
       {{"a.png", -1}, {"b.png", 3}},
       30,
       false,
       -1,
       {{3, {"b.png"}}, {30, {}}},
       {"a.png"},
       0},
      {"--seconds: the end of the run decides", {{"a.png", -1}}, -1, true, -1, {{60, {}}}, {"a.png"}, 0},
      {"frame 0 is the first frame", {{"a.png", 0}}, -1, false, 1, {{1, {"a.png"}}}, {}, 0},
      {"a frame past the limit is reported and dropped",
       {{"a.png", 40}, {"b.png", 10}},
       30,
       false,
       -1,
       {{10, {"b.png"}}, {30, {}}},
       {},
       1},
  };
  for (const PlanCase& c : cases) {
    const ScreenshotPlan plan(c.shots, c.frameLimit, c.timeLimited);
    EXPECT_EQ(plan.StopFrame(), c.stopFrame) << c.name;
    // The lists are compared in order, so shots sharing a frame come out as they were given:
    // b.png, moved to frame 12, stays ahead of c.png.
    for (const auto& [frame, files] : c.due) EXPECT_EQ(plan.Due(frame, false), files) << c.name << " @" << frame;
    // Without a frame limit, 99 stands in for whichever frame the run happens to end on.
    const long last = c.frameLimit >= 0 ? c.frameLimit : 99;
    std::vector<std::string> atLast = c.atLast;
    // A file due on the last frame by its own number is expected as well, ahead of those that
    // waited for the end.
    for (const auto& [frame, files] : c.due)
      if (frame == last) atLast.insert(atLast.begin(), files.begin(), files.end());
    EXPECT_EQ(plan.Due(last, true), atLast) << c.name << " at the last frame";
    EXPECT_EQ(static_cast<int>(plan.Problems().size()), c.problems) << c.name;
  }
}

TEST(ScreenshotPlan, FilesThatCannotBeWrittenAreNamedWithTheReasonBeforeTheRun) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / ("orvane_shot_plan_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.png");
  std::ofstream(dir / "file") << "x";
  const struct {
    std::string file;
    const char* reason;  // empty: writable
  } cases[] = {
      {(dir / "fine.png").string(), ""},
      {(dir / "missing/shot.png").string(), "does not exist"},
      {(dir / "folder.png").string(), "is a folder"},
      {(dir / "file/shot.png").string(), "is not a folder"},
      {"", "not a usable file name"},
  };
  std::vector<AppOptions::Shot> shots;
  for (const auto& c : cases) {
    const std::string why = ScreenshotPlan::WhyUnwritable(c.file);
    // A writable file is compared for equality, because searching for an empty reason would
    // succeed in any text.
    if (*c.reason == '\0')
      EXPECT_EQ(why, "") << c.file;
    else
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": " << why;
    shots.push_back({c.file, -1});
  }
  const std::vector<std::string> unwritable = ScreenshotPlan(shots, 10, false).Unwritable();
  // Four of the five cases are bad. The writable one comes first and is left out, so entry 0 of
  // the result belongs to cases[1]. Stopping here on a wrong size also keeps the index below in
  // range.
  ASSERT_EQ(unwritable.size(), std::size(cases) - 1);
  EXPECT_NE(unwritable[0].find("--screenshot " + cases[1].file), std::string::npos) << unwritable[0];
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
