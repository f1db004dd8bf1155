// Content changed under a running game: a valid change loads the playing scene again from the new
// files, keeping the save; a broken one shows its errors on an overlay and the game goes on with
// what it had; the next good change clears the overlay.
#include "engine/app/ContentReloader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/EngineWorld.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/data/Asset.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SpeedTable : public Asset {
  ORVANE_ASSET(SpeedTable)
 public:
  float speed = 0.0f;
  void Reflect(Visitor& v) override { v("speed", speed); }
};
ORVANE_REGISTER_ASSET(SpeedTable);

// Notes the table's speed each time a scene starts it.
class SpeedReader : public Behaviour {
  ORVANE_COMPONENT(SpeedReader)
 public:
  static inline std::vector<float> seen;
  AssetRef<SpeedTable> table;
  void Reflect(Visitor& v) override { v("table", table); }
  void Start() override { seen.push_back(table ? table->speed : -1.0f); }
};
ORVANE_REGISTER_COMPONENT(SpeedReader);

class ContentReloaderTest : public testing::Test {
 protected:
  void SetUp() override {
    SpeedReader::seen.clear();
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "tables");
    fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "content/project.json", dir_ / "project.json");
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "content/ui", dir_ / "ui",
             fs::copy_options::recursive);  // the overlay's font
    std::ofstream(dir_ / "scenes/build.json") << R"({"scenes": ["scenes/Play.json"]})";
    std::ofstream(dir_ / "scenes/Play.json") << R"({"objects": [
      {"name": "Reader", "components": [{"type": "SpeedReader", "table": "tables/Speed.json"}]}]})";
    WriteTable(R"({"type": "SpeedTable", "speed": 1})");

    reloader_ = std::make_unique<ContentReloader>(dir_.string());
    std::vector<std::string> errors;
    std::vector<BuildEntry> build;
    ASSERT_TRUE(reloader_->Library().ValidateForStart("Play", errors)) << errors.front();
    reloader_->Library().LoadProject(errors);
    reloader_->Library().LoadBuildList(build, errors);
    world_.Scenes().SetBuildList(build);
    world_.Scenes().SetBuilder([this](const BuildEntry& e, auto& roots, auto& errs) {
      return reloader_->Library().BuildScene(e, roots, errs);
    });
    ASSERT_TRUE(world_.Scenes().LoadScene("Play"));
    reloader_->Watch();
    world_.GetSubsystem<StoreService>().Store().SetInt("Progress", 7);
  }

  void WriteTable(const std::string& text) { std::ofstream(dir_ / "tables/Speed.json", std::ios::trunc) << text; }
  // Steps `seconds` of frames (1/60 s each), looking for changes after each as the application does.
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      world_.Step();
      reloader_->Poll(world_);
    }
  }
  Text* Overlay() {
    Object* o = world_.Find(ContentReloader::kOverlayName);
    return o ? o->GetComponentInChildren<Text>() : nullptr;
  }

  test_support::TempDir temp_{"orvane_content_reload"};
  fs::path dir_ = temp_.Path();
  EngineWorld world_;
  std::unique_ptr<ContentReloader> reloader_;
};

TEST_F(ContentReloaderTest, AChangedTableIsAppliedWithinASecondAndTheSaveKept) {
  Play(0.5);
  ASSERT_EQ(SpeedReader::seen, std::vector<float>{1.0f});
  WriteTable(R"({"type": "SpeedTable", "speed": 2.5})");
  Play(1.1);
  EXPECT_EQ(SpeedReader::seen, (std::vector<float>{1.0f, 2.5f})) << "the scene loaded again with the new table";
  EXPECT_EQ(reloader_->Reloads(), 1);
  EXPECT_EQ(world_.Scenes().ActiveSceneName(), "Play");
  EXPECT_EQ(world_.GetSubsystem<StoreService>().Store().GetInt("Progress"), 7);
  EXPECT_EQ(world_.GetSubsystem<StoreService>().Store().UnsavedCount(), 0u) << "flushed before the reload";
  Play(2.0);
  EXPECT_EQ(reloader_->Reloads(), 1) << "nothing changed since";
}

TEST_F(ContentReloaderTest, ABrokenChangeIsShownAndTheGameGoesOnUntilItIsMended) {
  Play(0.5);
  WriteTable(R"({"type": "SpeedTable", "speed": "fast"})");
  const long frameBefore = world_.Clock().frameCount;
  Play(1.1);
  EXPECT_EQ(reloader_->Reloads(), 0);
  EXPECT_EQ(SpeedReader::seen, std::vector<float>{1.0f}) << "the running scene was left alone";
  ASSERT_NE(world_.Find("Reader"), nullptr);
  EXPECT_GT(world_.Clock().frameCount, frameBefore);
  Text* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_NE(overlay->GetText().find("Content not reloaded: 1 error(s)"), std::string::npos) << overlay->GetText();
  EXPECT_NE(overlay->GetText().find("Speed.json"), std::string::npos) << overlay->GetText();

  WriteTable(R"({"type": "SpeedTable", "speed": 3})");
  Play(1.1);
  EXPECT_EQ(SpeedReader::seen, (std::vector<float>{1.0f, 3.0f}));
  EXPECT_EQ(Overlay(), nullptr) << "a good change takes the errors away";
}

// A tool making and removing files and folders while the game looks at its content: the walks see
// files and folders go between listing and reading them. None of it may stop the game, and once the
// content holds still it is looked at again and loads.
TEST_F(ContentReloaderTest, FilesMadeAndRemovedWhileTheContentIsReadNeverStopTheGame) {
  std::atomic<bool> churning = true;
  std::thread churn([this, &churning] {
    std::error_code ec;
    for (int i = 0; churning; ++i) {
      const fs::path folder = dir_ / "tables" / ("d" + std::to_string(i % 4));
      fs::create_directories(folder, ec);
      std::ofstream(folder / "Extra.json") << R"({"type": "SpeedTable", "speed": 9})";
      std::ofstream(dir_ / "tables" / ("T" + std::to_string(i % 5) + ".json")) << R"({"type": "SpeedTable"})";
      fs::remove_all(dir_ / "tables" / ("d" + std::to_string((i + 2) % 4)), ec);
      fs::remove(dir_ / "tables" / ("T" + std::to_string((i + 3) % 5) + ".json"), ec);
    }
    for (int i = 0; i < 5; ++i) fs::remove_all(dir_ / "tables" / ("d" + std::to_string(i)), ec);
    for (int i = 0; i < 5; ++i) fs::remove(dir_ / "tables" / ("T" + std::to_string(i) + ".json"), ec);
  });
  Play(0.5);
  WriteTable(R"({"type": "SpeedTable", "speed": 4})");
  Play(20.0);
  churning = false;
  churn.join();
  Play(2.2);
  EXPECT_GE(reloader_->Reloads(), 1);
  EXPECT_EQ(SpeedReader::seen.back(), 4.0f) << "the last look, after the churn, loaded the scene again";
  EXPECT_EQ(Overlay(), nullptr) << "no error is left from files that were gone when they were read";
}

}  // namespace
}  // namespace engine
