// What --validate says about zone templates and their terrains, over a content folder written here.
#include "game/flow/ZoneTemplateCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/ContentLibrary.h"
#include "game/mining/TerrainFixture.h"

namespace fs = std::filesystem;

namespace {

// Builds a small content folder on disk for each test: SetUp writes the shared tables and
// pictures, the test adds zone templates with Zone, and Validate returns what the library reports
// about the whole folder.
struct ZoneTemplateCheckTest : ::testing::Test {
  // One folder per test: ctest runs the tests of a program side by side.
  fs::path dir = fs::path(::testing::TempDir()) / (std::string("zone_template_check_") +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override {
    // A folder left by an earlier run would add its old templates to the errors, so it goes first.
    fs::remove_all(dir);
    for (const char* sub : {"scenes", "templates", "tables", "terrains"}) fs::create_directories(dir / sub);
    Write("scenes/build.json", R"({"scenes": []})");
    // Block01 is the only kind in the table; a picture that uses palette entry 2 asks for Block02
    // and fails the lookup.
    Write("tables/Blocks.json", R"({"type": "BlockTable", "definitionsDictionary": {"Block01": {"blockHp": 3}}})");
    terrain_test::Picture good(3, 3);
    good.Palette(1, terrain_test::kRed);
    good.Fill(terrain_test::kRed);
    Png("terrains/Good.png", good);
    // One picture with two faults: entry 1 has alpha 100 instead of 255, and the green cell at (0,
    // 0) uses entry 2, whose kind the table lacks.
    terrain_test::Picture translucent(3, 3);
    translucent.Palette(1, glm::u8vec4(200, 40, 40, 100));
    translucent.Palette(2, terrain_test::kGreen);
    translucent.Set(0, 0, terrain_test::kGreen);
    Png("terrains/Translucent.png", translucent);
    // It has a palette entry but no cell is painted, so the picture can be read and still holds no
    // block.
    terrain_test::Picture empty(4, 4);
    empty.Palette(1, terrain_test::kRed);
    Png("terrains/Empty.png", empty);
    Write("terrains/NotAPicture.png", "GIF89a? no.");
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  void Png(const std::string& file, const terrain_test::Picture& p) {
    std::string error;
    // A failed ASSERT returns from this helper only; SetUp carries on and the test is marked as
    // failed.
    ASSERT_TRUE(engine::ImageFile::SavePng((dir / file).string(), p.image, error)) << error;
  }
  // A zone template holding one terrain named `terrain` that shows `picture`.
  void Zone(const std::string& file, const std::string& id, const std::string& terrain, const std::string& picture) {
    // The id serves as object name, zone ID and first part of the spline path, so "A" gives
    // "A/Rail", which leads to the Rail child written below. The terrain's name is the name of its
    // own child object.
    Write("templates/" + file, R"({"name": ")" + id + R"(", "components": [{"type": "Zone", "ID": ")" + id +
                                   R"(", "Spline": ")" + id + R"(/Rail"}], "children": [{"name": "Rail",
                                   "components": [{"type": "Spline", "points": [{"position": [0, 0, 0]},
                                   {"position": [0, 0, 10]}]}]}, {"name": ")" +
                                   terrain + R"(", "components": [{"type": "MiningTerrain", "diagram": ")" + picture +
                                   R"(", "blockTable": "tables/Blocks.json"}]}]})");
  }
  std::string Validate() {
    // A new library for each call reads the folder as it is now, so a test may rewrite templates
    // between calls.
    engine::ContentLibrary library(dir.string());
    std::vector<std::string> errors;
    library.ValidateAll(errors);
    std::string all;
    // One error per line, so a test can search the whole text; no errors give an empty string.
    for (const std::string& e : errors) all += e + "\n";
    return all;
  }
};

TEST_F(ZoneTemplateCheckTest, AGoodZoneIsValid) {
  Zone("ZoneA.json", "A", "Quarry", "terrains/Good.png");
  Zone("ZoneB.json", "B", "Ridge", "terrains/Good.png");  // one picture may serve two terrains
  // Only messages that mention a template count here; the test makes no claim about the other
  // folders.
  EXPECT_EQ(Validate().find("templates/"), std::string::npos) << Validate();
}

TEST_F(ZoneTemplateCheckTest, BadPicturesMissingKindsAndSharedNamesAreContentErrors) {
  struct Case {
    std::string picture;
    std::string expected;
  };
  const Case cases[] = {
      {"", "diagram: no layout picture is set"},
      {"terrains/Missing.png", "Missing.png"},
      {"terrains/NotAPicture.png", "NotAPicture.png"},
      {"terrains/Translucent.png", "palette entry 1 (pixel 1 from the top of the right column) is not opaque"},
      {"terrains/Translucent.png", "block kind Block02 is not in the block table 'tables/Blocks.json'"},
      {"terrains/Empty.png", "the picture has no block cell"},
      {"../outside.png", "must be a path inside the content folder"},
  };
  // Each case puts its picture into the same ZoneA.json, so a single template is judged at a time.
  // The file name and the message are searched for separately, since other text may stand between
  // them.
  for (const Case& c : cases) {
    fs::remove(dir / "templates/ZoneA.json");
    Zone("ZoneA.json", "A", "Quarry", c.picture);
    const std::string errors = Validate();
    EXPECT_NE(errors.find("templates/ZoneA.json"), std::string::npos) << c.picture << "\n" << errors;
    EXPECT_NE(errors.find(c.expected), std::string::npos) << c.picture << "\n" << errors;
  }
  fs::remove(dir / "templates/ZoneA.json");
  Zone("ZoneA.json", "A", "Quarry", "terrains/Good.png");
  Zone("ZoneB.json", "B", "Quarry", "terrains/Good.png");
  // Both files are sound on their own; the clash is reported against ZoneB.json and names
  // ZoneA.json as the other user.
  EXPECT_NE(Validate().find("templates/ZoneB.json: the terrain name 'Quarry' is also used in templates/ZoneA.json"),
            std::string::npos)
      << Validate();
}

TEST(ZoneTemplateCheckContent, TheShippedZonesAreValidAndHoldAboutThreeThousandBlocksInTheFirstZone) {
  engine::ContentLibrary library(ORVANE_SOURCE_DIR "/content");
  std::vector<std::string> errors;
  library.LoadProject(errors);
  const engine::Object* zone = library.GetTemplate("templates/Zone01.json", errors);
  Orvane::ZoneTemplateCheck::Run(library, errors);
  // The errors of loading, fetching the template and the check gather in one list. It is tested
  // before the pointer, so a template that failed to load shows its message rather than a bare
  // null.
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_NE(zone, nullptr);
  std::vector<Orvane::MiningTerrain*> terrains;
  zone->GetComponentsInChildren(terrains, true);
  int blocks = 0;
  for (const Orvane::MiningTerrain* t : terrains) {
    Orvane::TerrainLayout layout;
    std::string error;
    ASSERT_TRUE(Orvane::MiningTerrain::ReadLayout(t->diagram, layout, error)) << error;
    blocks += static_cast<int>(layout.Cells().size());
  }
  // Both bounds are exclusive: 2501 to 3499 blocks pass, summed over the terrains of Zone01, so a
  // layout can change a little without failing the test.
  EXPECT_GT(blocks, 2500);
  EXPECT_LT(blocks, 3500);
}

}  // namespace

namespace {

TEST_F(ZoneTemplateCheckTest, AZoneWhoseBoundsCannotPlaceItsOreIsAContentError) {
  // Ten iron are to be spread but a block may take at most 0, so no number of blocks could hold
  // them. ZoneB.json has an amount too, but the error expected of it is the missing ID.
  Write("templates/ZoneA.json", R"({"name": "A", "components": [{"type": "Zone", "ID": "A", "IronAmount": 10,
      "MinIronPerBlock": 0, "MaxIronPerBlock": 0}]})");
  Write("templates/ZoneB.json", R"({"name": "B", "components": [{"type": "Zone", "GoldAmount": 1}]})");
  const std::string errors = Validate();
  // The "$.components[0]" part is the place inside the JSON file: the first entry of the root's
  // component list.
  EXPECT_NE(errors.find("templates/ZoneA.json: $.components[0]: MaxIronPerBlock must be 1 or more"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("templates/ZoneB.json: $.components[0]: ID: a zone needs an ID"), std::string::npos) << errors;
}

}  // namespace
