// The upgrade tables: the game's own tables pace the zones (a dozen levels and more, prices and
// values growing, the first level felt, the prices a steady ratio apart), and broken tables are
// content errors naming the file and the entry.
#include "game/economy/UpgradeTable.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/ContentLibrary.h"
#include "game/economy/CapacityUpgradeTable.h"
#include "game/economy/MoveSpeedUpgradeTable.h"
#include "game/economy/PowerUpgradeTable.h"

namespace {

// The game's own tables, by content path; a table that does not load fails the test that asked.
struct GameTables : ::testing::Test {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  std::vector<std::pair<std::string, const Orvane::UpgradeTable*>> Tables() {
    std::vector<std::pair<std::string, const Orvane::UpgradeTable*>> tables;
    for (const char* path :
         {"tables/PowerUpgradeTable.json", "tables/MoveSpeedUpgradeTable.json", "tables/CapacityUpgradeTable.json"}) {
      std::vector<std::string> errors;
      const auto* table = static_cast<Orvane::UpgradeTable*>(library.GetAsset(path, "UpgradeTable", errors));
      if (table)
        tables.emplace_back(path, table);
      else
        ADD_FAILURE() << path << ": " << (errors.empty() ? "" : errors[0]);
    }
    return tables;
  }
};

TEST_F(GameTables, HaveADozenLevelsAndMoreWithPricesAndValuesGrowing) {
  for (const auto& [path, table] : Tables()) {
    EXPECT_GE(table->LevelCount(), 13) << path << ": level 0 and a dozen to buy";
    for (int level = 2; level < table->LevelCount(); ++level) {
      EXPECT_GT(table->Price(level), table->Price(level - 1)) << path << " level " << level;
      EXPECT_GT(table->Value(level), table->Value(level - 1)) << path << " level " << level;
    }
    EXPECT_FALSE(table->type.empty());
    EXPECT_NE(table->descriptionText.find("#2"), std::string::npos) << path;
  }
}

// What a level gives as the player feels it: the miner hits for whole hit points (its damage
// rounded, halves to even), so a power level is worth the hits it rounds to.
double Felt(const Orvane::UpgradeTable& table, int level) {
  const double value = table.Value(level);
  return dynamic_cast<const Orvane::PowerUpgradeTable*>(&table) ? std::nearbyint(value) : value;
}

// The first purchase of each upgrade is felt (a fifth more at least), every level gives more than
// the one below as felt, and each price is the one below times the table's own steady ratio (each
// step within a tenth of the mean step), so no level is a jump after a cheap start.
TEST_F(GameTables, FeelTheirFirstLevelAndGrowTheirPricesByASteadyRatio) {
  constexpr double kFirstGain = 1.2;
  constexpr double kSteady = 0.1;
  for (const auto& [path, table] : Tables()) {
    ASSERT_GE(table->LevelCount(), 3) << path;
    EXPECT_GE(Felt(*table, 1), kFirstGain * Felt(*table, 0)) << path << ": the first level is hardly felt";
    for (int level = 1; level < table->LevelCount(); ++level)
      EXPECT_GT(Felt(*table, level), Felt(*table, level - 1)) << path << ": level " << level << " buys nothing";
    const int steps = table->LevelCount() - 2;
    const double mean = std::pow(table->Price(table->LevelCount() - 1) / table->Price(1), 1.0 / steps);
    for (int level = 2; level < table->LevelCount(); ++level) {
      const double step = table->Price(level) / table->Price(level - 1);
      EXPECT_NEAR(step / mean, 1.0, kSteady) << path << ": level " << level << " costs " << step << " times level "
                                             << level - 1 << ", the table " << mean << " times a level";
    }
  }
}

struct BrokenCase {
  const char* name;
  const char* json;
  const char* error;
};

class UpgradeTableBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(UpgradeTableBroken, IsAContentErrorNamingTheFileAndTheEntry) {
  const BrokenCase& c = GetParam();
  const std::string dir = ::testing::TempDir() + "UpgradeTableBroken-" + std::to_string(getpid());
  std::filesystem::create_directories(dir + "/tables");
  std::ofstream(dir + "/tables/Broken.json") << c.json;
  engine::ContentLibrary library{dir};
  std::vector<std::string> errors;
  EXPECT_EQ(library.GetAsset("tables/Broken.json", "UpgradeTable", errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("tables/Broken.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    UpgradeTable, UpgradeTableBroken,
    ::testing::Values(
        BrokenCase{"ASeatlessLevel",
                   R"({"type": "CapacityUpgradeTable", "upgradeType": "Capacity", "upgradeDefinitions": [
                       {"price": 0, "maxCapacity": 3}, {"price": 10, "maxCapacity": 4}, {"price": 20, "maxCapacity": 0}]})",
                   "upgradeDefinitions[2].maxCapacity must be at least 1"},
        BrokenCase{"ANegativePrice",
                   R"({"type": "PowerUpgradeTable", "upgradeType": "Power", "upgradeDefinitions": [
                       {"price": 0, "damage": 1}, {"price": -5, "damage": 2}]})",
                   "upgradeDefinitions[1].price must be a finite number >= 0"},
        BrokenCase{"NoDamage",
                   R"({"type": "PowerUpgradeTable", "upgradeType": "Power", "upgradeDefinitions": [
                       {"price": 0, "damage": 0}]})",
                   "upgradeDefinitions[0].damage must be a finite number > 0"},
        BrokenCase{"NoLevels", R"({"type": "MoveSpeedUpgradeTable", "upgradeType": "MoveSpeed"})",
                   "upgradeDefinitions needs at least level 0"},
        BrokenCase{"NoName", R"({"type": "MoveSpeedUpgradeTable", "upgradeDefinitions": [{"price": 0, "speed": 4}]})",
                   "type must name the upgrade"},
        BrokenCase{"TheBase", R"({"type": "UpgradeTable", "upgradeType": "Power"})", "an UpgradeTable is a base"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeTable, TheNearestLevelOfALevelOutsideTheTableIsItsFirstOrLast) {
  Orvane::CapacityUpgradeTable table;
  table.upgradeDefinitions = {{{0}, 3}, {{50}, 4}, {{90}, 5}};
  for (auto [asked, nearest] : std::vector<std::pair<int, int>>{{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {40, 2}})
    EXPECT_EQ(table.NearestLevel(asked), nearest) << asked;
}

}  // namespace
