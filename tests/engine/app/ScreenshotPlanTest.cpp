#include "engine/app/ScreenshotPlan.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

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
    for (const auto& [frame, files] : c.due) EXPECT_EQ(plan.Due(frame, false), files) << c.name << " @" << frame;
    const long last = c.frameLimit >= 0 ? c.frameLimit : 99;
    std::vector<std::string> atLast = c.atLast;
    for (const auto& [frame, files] : c.due)
      if (frame == last) atLast.insert(atLast.begin(), files.begin(), files.end());
    EXPECT_EQ(plan.Due(last, true), atLast) << c.name << " at the last frame";
    EXPECT_EQ(static_cast<int>(plan.Problems().size()), c.problems) << c.name;
  }
}

}  // namespace
}  // namespace engine
