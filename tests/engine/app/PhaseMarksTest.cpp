#include "engine/app/PhaseMarks.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The line a benchmark parses: name=milliseconds, in the order marked, on a clock that only rises;
// marks beyond the fixed room are dropped rather than written past it.
TEST(PhaseMarksTest, TheLineListsTheMarksInOrderOnARisingClockAndDropsThoseBeyondItsRoom) {
  engine::PhaseMarks marks;
  for (std::size_t i = 0; i < engine::PhaseMarks::kMost + 3; ++i) marks.Mark(i % 2 ? "odd" : "even");
  EXPECT_EQ(marks.Count(), engine::PhaseMarks::kMost);
  const std::string line = marks.Line();
  static const std::regex kMark(R"((even|odd)=(\d+\.\d{3}))");
  double last = 0.0;
  std::size_t seen = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), kMark); it != std::sregex_iterator(); ++it, ++seen) {
    EXPECT_EQ((*it)[1], seen % 2 ? "odd" : "even");
    const double ms = std::stod((*it)[2]);
    EXPECT_GE(ms, last);
    last = ms;
  }
  EXPECT_EQ(seen, engine::PhaseMarks::kMost) << line;
  EXPECT_EQ(engine::PhaseMarks().Line(), "");
}

}  // namespace
