// Every scene of the build list plays 300 frames headless with the bot, and logs no error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Process.h"
#include "engine/data/ContentLibrary.h"

namespace {

// Lines the log wrote at error level ("error   [System] ..."); warnings are allowed.
std::vector<std::string> ErrorLines(const std::string& output) {
  std::vector<std::string> errors;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("error")) errors.push_back(line);
  return errors;
}

TEST(BuildList, EverySceneRunsThreeHundredAutoplayFramesWithoutAnErrorLine) {
  engine::ContentLibrary library(e2e::Content());
  std::vector<engine::BuildEntry> build;
  std::vector<std::string> listErrors;
  ASSERT_TRUE(library.LoadBuildList(build, listErrors)) << (listErrors.empty() ? "" : listErrors.front());
  ASSERT_FALSE(build.empty());
  e2e::TempDir dir("orvane_build_list");
  for (const engine::BuildEntry& scene : build) {
    const auto r = e2e::Run("--headless --autoplay --frames 300 --scene " + scene.name + " --content " +
                            e2e::Content() + " --save " + dir / (scene.name + ".db"));
    EXPECT_EQ(r.status, 0) << scene.name << "\n" << r.output;
    EXPECT_NE(r.output.find("orvane: 300 frames"), std::string::npos) << scene.name << "\n" << r.output;
    EXPECT_EQ(ErrorLines(r.output), std::vector<std::string>{}) << scene.name;
  }
}

}  // namespace
