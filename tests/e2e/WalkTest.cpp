// Headless walks of the Walk scene, run as the program: the scripted one must end where it ended
// last time and somewhere else than where it started; the autoplay bot must get about.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "Process.h"

namespace {

// Groups 1, 2 and 3 capture x, y and z. The class admits digits, minus and dot only, so a number
// printed with an exponent would not match.
const std::regex kFinal(R"(\[PlayerCharacterController\] Final position \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\))");

// The match holds iterators into run.output, so that string must stay alive and unchanged for as
// long as final is read.
struct Walk {
  e2e::Result run;
  std::smatch final;
  bool found = false;
};

// The frame limit makes the run end by itself, and the in-memory save keeps one walk from
// affecting the next. Arguments in extra are added at the end of the command line.
Walk RunWalk(const std::string& extra = {}) {
  Walk w;
  w.run = e2e::Run("--headless --scene Walk --frames 600 --save :memory: --content " + e2e::Content() + " " + extra);
  w.found = std::regex_search(w.run.output, w.final, kFinal);
  return w;
}

TEST(WalkTest, ScriptedWalkEndsAtTheSamePlaceEveryRunAndAwayFromTheStart) {
  const std::string script = "--input " + e2e::Content() + "/scripts/walk.json";
  const Walk a = RunWalk(script);
  const Walk b = RunWalk(script);
  ASSERT_EQ(a.run.status, 0) << a.run.output;
  ASSERT_EQ(b.run.status, 0) << b.run.output;
  ASSERT_TRUE(a.found && b.found) << a.run.output;
  // Compares the whole matched text, so the runs must agree to the last printed digit.
  EXPECT_EQ(a.final.str(), b.final.str());
  EXPECT_EQ(a.run.output.find("error"), std::string::npos) << a.run.output;
  // Distance over the ground from the origin, leaving out the height in group 2: x 3 and z 4 would
  // give 5.
  const float x = std::stof(a.final[1]), z = std::stof(a.final[3]);
  EXPECT_GT(std::hypot(x, z), 2.0f) << a.final.str();
  EXPECT_NEAR(std::stof(a.final[2]), 0.0f, 0.1f) << "still standing on the ground";
}

TEST(WalkTest, WithoutInputThePlayerStaysAtTheStart) {
  const Walk w = RunWalk();
  ASSERT_EQ(w.run.status, 0) << w.run.output;
  ASSERT_TRUE(w.found) << w.run.output;
  EXPECT_NEAR(std::hypot(std::stof(w.final[1]), std::stof(w.final[3])), 0.0f, 1e-3f) << w.final.str();
}

TEST(WalkTest, AutoplayWalksThePlayerToEveryBlockRepeatably) {
  const Walk a = RunWalk("--autoplay");
  const Walk b = RunWalk("--autoplay");
  ASSERT_EQ(a.run.status, 0) << a.run.output;
  ASSERT_TRUE(a.found && b.found) << a.run.output;
  EXPECT_EQ(a.final.str(), b.final.str());
  EXPECT_GT(std::hypot(std::stof(a.final[1]), std::stof(a.final[3])), 1.0f) << a.final.str();
  for (const char* block : {"BlockA", "BlockB", "BlockC"})
    EXPECT_NE(a.run.output.find(std::string("[AutoplayBot] Reached ") + block), std::string::npos) << a.run.output;
}

}  // namespace
