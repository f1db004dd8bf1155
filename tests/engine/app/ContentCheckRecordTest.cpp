// The record of content versions that passed the start check: a version passes once marked, and
// any change a start could trip over (a file's bytes, a file added or gone, another start scene)
// is a version not yet checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/ContentCheckRecord.h"

namespace fs = std::filesystem;
using engine::ContentCheckRecord;

namespace {

// The content and the records are sibling folders, so keeping a record adds no file to the content
// whose version is being checked. The process id in the folder name keeps test processes running
// at the same time out of each other's files.
struct ContentCheckRecordTest : ::testing::Test {
  fs::path dir = fs::path(testing::TempDir()) / ("orvane_check_record_" + std::to_string(::getpid()));
  fs::path content = dir / "content";
  fs::path records = dir / "records";

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(content / "tables");
    Write("project.json", "{}");
    Write("tables/Blocks.json", R"({"type": "BlockTable"})");
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& file, const std::string& text) { std::ofstream(content / file) << text; }
  // Builds a new object at each call, so a mark made through one is seen by the next because it
  // was kept outside the object.
  ContentCheckRecord Record(const std::string& scene = "Game") const {
    return ContentCheckRecord(content.string(), scene, records.string());
  }
};

TEST_F(ContentCheckRecordTest, AVersionPassesOnceMarkedAndOnlyThatVersion) {
  ASSERT_FALSE(Record().Passed());
  Record().MarkPassed();
  EXPECT_TRUE(Record().Passed());
  const std::vector<std::pair<std::string, std::function<void()>>> changes{
      {"a file's bytes", [&] { Write("tables/Blocks.json", R"({"type": "BlockTable", "x": 1})"); }},
      {"a file added", [&] { Write("tables/Ores.json", "{}"); }},
      {"a file gone", [&] { fs::remove(content / "tables/Blocks.json"); }},
  };
  // The changes pile up, and marking at the end of each round gives the next change a version that
  // has just passed. Without that mark the later rounds would find an unmarked version whatever
  // the change did.
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_FALSE(Record().Passed()) << what;
    Record().MarkPassed();
  }
  // The last round marked this same content for "Game", so the scene's name is the one difference
  // left.
  EXPECT_FALSE(Record("Splash").Passed()) << "another start scene";
}

TEST_F(ContentCheckRecordTest, AFolderThatCannotBeWrittenKeepsNothing) {
  fs::create_directories(dir);
  // A plain file now holds the path, so no folder can be made there.
  std::ofstream(records) << "a file where the folder should be";
  Record().MarkPassed();
  EXPECT_FALSE(Record().Passed());
}

TEST_F(ContentCheckRecordTest, MissingContentHasNoVersion) {
  fs::remove_all(content);
  // An empty file path stands for "no version", and marking it must not turn into a pass.
  EXPECT_TRUE(Record().File().empty());
  Record().MarkPassed();
  EXPECT_FALSE(Record().Passed());
}

}  // namespace
