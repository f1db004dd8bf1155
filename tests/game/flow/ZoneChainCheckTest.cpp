// What --validate says about the chain of zone templates, over a content folder written here.
#include "game/flow/ZoneChainCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/ContentLibrary.h"

namespace fs = std::filesystem;

namespace {

struct ZoneChainCheckTest : ::testing::Test {
  // The folder carries the test's name, so tests running at the same time do not write into each
  // other's content.
  fs::path dir = fs::path(::testing::TempDir()) /
                 (std::string("zone_chain_check_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override {
    // Templates left by an earlier run would be validated along with the new ones, so the folder
    // starts empty.
    fs::remove_all(dir);
    for (const char* sub : {"scenes", "templates", "tables"}) fs::create_directories(dir / sub);
    Write("scenes/build.json", R"({"scenes": []})");
    Write("templates/NotAZone.json", R"({"name": "NotAZone"})");
  }
  void Write(const std::string& file, const std::string& text) {
    fs::remove(dir / file);
    std::ofstream(dir / file) << text;
  }
  // A zone template: its Zone fields after the ID (`extra`, starting with a comma), whether it has
  // its rail spline, and where its station stands (none when empty).
  void Zone(const std::string& name, const std::string& id, const std::string& extra, bool spline = true,
            const std::string& station = {}) {
    // The rail child is written in every case. Passing false for spline drops only the zone's
    // reference to it, so that case tests an unset field and not a missing object.
    std::string children = R"({"name": "Rail", "components": [{"type": "Spline", "points": [
        {"position": [0, 0, 0]}, {"position": [0, 0, 20]}]}]})";
    if (!station.empty())
      children += R"(, {"name": "Station", "position": )" + station + R"(, "components": [{"type": "TrainStation"}]})";
    // The trigger box is centred at z 10 with size 10, 4, 24, so it spans x -5 to 5, y -2 to 2 and
    // z -2 to 22. A station at [2, 0, 15] is inside, [0, 0, 30] is past the far end and [8, 0, 10]
    // is off to the side.
    Write("templates/" + name + ".json",
          R"({"name": ")" + name + R"(", "components": [{"type": "Zone", "ID": ")" + id + "\"" + extra +
              (spline ? R"(, "Spline": ")" + name + R"(/Rail")" : std::string()) +
              R"(}, {"type": "BoxCollider", "isTrigger": true, "center": [0, 0, 10], "size": [10, 4, 24]}],
              "children": [)" +
              children + "]}");
  }
  std::string Validate() {
    // A new library for each call, so files rewritten between two calls are read afresh.
    engine::ContentLibrary library(dir.string());
    std::vector<std::string> errors;
    library.ValidateAll(errors);
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    return all;
  }
};

TEST_F(ZoneChainCheckTest, AChainOfTwoZonesWithAStationInsideIsValid) {
  Zone("ZoneA", "A", R"(, "Next": "templates/ZoneB.json")", true, "[2, 0, 15]");
  Zone("ZoneB", "B", "");
  // Looks only for errors that name a zone template, so a complaint about the rest of this tiny
  // folder does not fail the test.
  EXPECT_EQ(Validate().find("templates/Zone"), std::string::npos) << Validate();
}

TEST_F(ZoneChainCheckTest, BrokenChainsAreContentErrorsNamingTheTemplate) {
  struct Case {
    const char* what;
    std::string extra;
    bool spline;
    std::string station;
    std::string expected;
  };
  const Case cases[] = {
      {"no spline", "", false, "", "templates/ZoneA.json: the zone has no Spline"},
      {"no segments", R"(, "NumberOfSegments": 0)", true, "", "NumberOfSegments must be 1 or more"},
      {"negative segments", R"(, "NumberOfSegments": -3)", true, "", "NumberOfSegments must be 1 or more"},
      {"Next names no file", R"(, "Next": "templates/Nowhere.json")", true, "", "templates/Nowhere.json"},
      {"Next is no zone", R"(, "Next": "templates/NotAZone.json")", true, "",
       "templates/ZoneA.json: Next 'templates/NotAZone.json' is not a zone template"},
      {"station beyond the far end", "", true, "[0, 0, 30]",
       "templates/ZoneA.json: the station 'Station' stands outside the zone's trigger volume"},
      {"station beside the volume", "", true, "[8, 0, 10]", "the station 'Station' stands outside"},
  };
  for (const Case& c : cases) {
    // Overwrites the same ZoneA.json each round, so one case's fault is gone before the next is
    // checked.
    Zone("ZoneA", "A", c.extra, c.spline, c.station);
    const std::string errors = Validate();
    EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << "\n" << errors;
  }
}

TEST_F(ZoneChainCheckTest, TwoTemplatesWithOneIdAreAContentError) {
  Zone("ZoneA", "Same", "");
  Zone("ZoneB", "Same", "");
  Zone("ZoneC", "Other", "");
  const std::string errors = Validate();
  // The error is reported against the second template and names the first, so both ends of the
  // clash can be found.
  EXPECT_NE(errors.find("templates/ZoneB.json: the zone ID 'Same' is also used in templates/ZoneA.json"),
            std::string::npos)
      << errors;
  // ZoneC is the control: an ID used once must not be mentioned.
  EXPECT_EQ(errors.find("'Other'"), std::string::npos) << errors;
}

TEST(ZoneChainCheckContent, TheShippedChainIsValid) {
  engine::ContentLibrary library(ORVANE_SOURCE_DIR "/content");
  std::vector<std::string> errors;
  library.LoadProject(errors);
  Orvane::ZoneChainCheck::Run(library, errors);
  // The message is evaluated only when the check fails, and then errors has a first element to
  // read.
  EXPECT_TRUE(errors.empty()) << errors[0];
}

}  // namespace
