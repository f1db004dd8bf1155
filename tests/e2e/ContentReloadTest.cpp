// The game scene playing headless while a table of a copy of the content changes under it, with
// the watch on as in the window: a good change is in the scene that loads again, the save kept; a
// broken one leaves the scene as it was, shows its error and the game goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/app/ContentReloader.h"
#include "engine/app/EngineWorld.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/UpgradeTable.h"
#include "game/economy/UpgradeUIElement.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Relative to the content root: EditTable joins it to the copied directory, and PowerElement
// compares it with the path the element's table reference holds.
constexpr const char* kTable = "tables/PowerUpgradeTable.json";

class ContentReloadTest : public testing::Test {
 protected:
  void SetUp() override {
    // Edits go to this copy, so the source tree's tables stay as they are.
    fs::copy(fs::path(ORVANE_SOURCE_DIR) / "content", dir_, fs::copy_options::recursive);
    reloader_ = std::make_unique<engine::ContentReloader>(dir_.string());
    std::vector<std::string> errors;
    std::vector<engine::BuildEntry> build;
    reloader_->Library().LoadProject(errors);
    reloader_->Library().LoadBuildList(build, errors);
    // On a failure here gtest skips the test body but still runs TearDown, where resetting the
    // null world_ does nothing.
    ASSERT_TRUE(errors.empty()) << errors.front();
    world_ = std::make_unique<engine::EngineWorld>();
    world_->GetSubsystem<engine::UiSystem>().UseResources(engine::UiWorld::SharedResources());
    world_->Scenes().SetBuildList(build);
    // The builder reaches through this into reloader_ for each scene it builds, so the reloader
    // must outlive the world.
    world_->Scenes().SetBuilder([this](const engine::BuildEntry& e, auto& roots, auto& errs) {
      return reloader_->Library().BuildScene(e, roots, errs);
    });
    ASSERT_TRUE(world_->Scenes().LoadScene("Game"));
    reloader_->Watch();
  }
  void TearDown() override {
    // The world goes first, since its scene builder uses the reloader's library.
    world_.reset();
    reloader_.reset();
  }

  void Play(double seconds) {
    // Time is counted in steps of a sixtieth of a second, not on the wall clock: 0.5 gives 30
    // steps and 1.1 gives 66, with one poll after each.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      world_->Step();
      reloader_->Poll(*world_);
    }
  }
  void EditTable(const std::string& from, const std::string& to) {
    std::ifstream in(dir_ / kTable);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    in.close();
    ASSERT_NE(text.find(from), std::string::npos);
    // Every match is replaced, and from is read as a regular expression although the check above
    // looks for it literally, so pass text without special characters. The temporary stream closes
    // at the end of the statement, so the whole table is on disk before the next poll.
    std::ofstream(dir_ / kTable, std::ios::trunc) << std::regex_replace(text, std::regex(from), to);
  }
  // The upgrade screen's element that sells hammer power, and the title its table gives it.
  Orvane::UpgradeUIElement* PowerElement() const {
    std::vector<Orvane::UpgradeUIElement*> all;
    world_->FindObjectsOfType(all, true);
    for (auto* e : all)
      if (e->UpgradeTable && e->UpgradeTable.path == kTable) return e;
    return nullptr;
  }
  // Empty when there is no overlay or it has no text.
  std::string OverlayText() const {
    engine::Object* o = world_->Find(engine::ContentReloader::kOverlayName);
    engine::Text* t = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
    return t ? t->GetText() : "";
  }

  // Declared before dir_, which is initialised from it, and destroyed after the world and the
  // reloader.
  test_support::TempDir temp_{"orvane_e2e_reload"};
  fs::path dir_ = temp_.Path();
  std::unique_ptr<engine::ContentReloader> reloader_;
  std::unique_ptr<engine::EngineWorld> world_;
};

TEST_F(ContentReloadTest, ATableChangeIsInTheGameWithinASecondAndABrokenOneIsShownWhileTheGamePlaysOn) {
  Play(0.5);
  ASSERT_NE(PowerElement(), nullptr);
  EXPECT_EQ(PowerElement()->UpgradeTable->titleText, "HAMMER POWER");
  engine::KeyValueStore& save = world_->GetSubsystem<engine::StoreService>().Store();
  save.SetInt("Currency-Iron", 12);

  EditTable("HAMMER POWER", "HAMMER MIGHT");
  Play(1.1);
  EXPECT_EQ(reloader_->Reloads(), 1);
  ASSERT_NE(PowerElement(), nullptr);
  EXPECT_EQ(PowerElement()->UpgradeTable->titleText, "HAMMER MIGHT");
  EXPECT_EQ(save.GetInt("Currency-Iron"), 12) << "the save outlives the reload";

  Orvane::UpgradeUIElement* before = PowerElement();
  // Still well-formed JSON, but a string where the table had a number, so the error can name the
  // field.
  EditTable("\"price\": 9,", "\"price\": \"nine\",");
  const long frame = world_->Clock().frameCount;
  Play(1.1);
  // Still 1 from the first edit: the rejected change does not count as a reload.
  EXPECT_EQ(reloader_->Reloads(), 1);
  EXPECT_EQ(PowerElement(), before) << "the scene playing was left alone";
  EXPECT_EQ(PowerElement()->UpgradeTable->titleText, "HAMMER MIGHT");
  EXPECT_GT(world_->Clock().frameCount, frame + 60);
  EXPECT_NE(OverlayText().find("PowerUpgradeTable.json: $.upgradeDefinitions[1].price"), std::string::npos)
      << OverlayText();
  EXPECT_EQ(world_->Scenes().ActiveSceneName(), "Game");
}

}  // namespace
