// The mining loop played by the autoplay bot, run as the program headless with a fixed seed, and
// judged by what it leaves in the save: iron collected (held in the backpack or paid into the
// rail, which the bot pays as it goes), mined cells in the first zone's terrains (it digs where the
// veins are, one terrain at a time), the zone's ore spread once; a second run carries on from that save;
// two runs from fresh saves leave the same rows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "Process.h"
#include "SaveFile.h"

namespace {

const char* const kTerrains[] = {"Zone01_Quarry", "Zone01_Ridge", "Zone01_Pit"};
constexpr int kIronPerSegment = 2, kStartingSegment = 4;

// A row's value as text ("" when the key is missing). The rows are read with SQLite alone, the file
// left as it is, so two saves can then be compared byte for byte.
std::string Value(const e2e::SaveRows& rows, const std::string& key) {
  auto it = rows.find(key);
  return it == rows.end() ? std::string() : it->second.text;
}

e2e::SaveRows Rows(const std::string& path) { return e2e::SaveFile(path, SQLITE_OPEN_READONLY).Rows(); }

// A terrain text's cells, "x;y" to the state left.
std::map<std::string, float> Cells(const std::string& text) {
  static const std::regex kCell(R"(\((-?\d+);(-?\d+);([^;()]+);[^;()]*;[^;()]*\))");
  std::map<std::string, float> cells;
  for (std::sregex_iterator it(text.begin(), text.end(), kCell), end; it != end; ++it)
    cells.emplace((*it)[1].str() + ";" + (*it)[2].str(), std::stof((*it)[3].str()));
  return cells;
}

int Mined(const std::map<std::string, float>& cells) {
  int n = 0;
  for (const auto& [at, state] : cells) n += state < 1.0f ? 1 : 0;
  return n;
}

e2e::Result Play(const std::string& save, int seconds) {
  return e2e::Run("--headless --autoplay --seed 4 --seconds " + std::to_string(seconds) + " --save " + save +
                  " --content " + e2e::Content());
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MiningRunTest, TheBotMinesTheFirstZoneAndASecondRunCarriesOnFromTheSave) {
  e2e::TempDir dir("orvane_mining_run");
  const std::string save = dir / "save.db";
  const e2e::Result first = Play(save, 120);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(first.output.find("error"), std::string::npos) << first.output;
  const auto before = Rows(save);
  const auto frontier = [](const auto& rows) {
    const std::string v = Value(rows, "Zone01-CurrentSegment");
    return v.empty() ? kStartingSegment : std::stoi(v);
  };
  const int paidBefore = kIronPerSegment * (frontier(before) - kStartingSegment);
  EXPECT_GT(std::stoi("0" + Value(before, "Currency-Iron")) + paidBefore, 0) << first.output;
  EXPECT_GT(std::stoi("0" + Value(before, "Backpack-Iron")) + paidBefore, 0);
  EXPECT_NE(Value(before, "OreTypes").find("Iron"), std::string::npos);
  EXPECT_EQ(Value(before, "Zone01-Setup"), "1");
  int minedBefore = 0;
  for (const char* terrain : kTerrains) minedBefore += Mined(Cells(Value(before, terrain)));
  EXPECT_GT(minedBefore, 0) << "no mined cell in the first zone";

  const e2e::Result second = Play(save, 30);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(second.output.find("error"), std::string::npos) << second.output;
  // The terrains come back from their texts; the zone's ore is not spread a second time.
  EXPECT_EQ(second.output.find("newly created"), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("Excedent"), std::string::npos) << second.output;
  const auto after = Rows(save);
  // Iron is kept, or paid into the first zone's rail (2 a segment; the frontier segment may hold a
  // unit of its price) when the bot has enough for it.
  const int paid = kIronPerSegment * (frontier(after) - frontier(before)) + 1;
  EXPECT_GE(std::stoi("0" + Value(after, "Currency-Iron")) + paid, std::stoi("0" + Value(before, "Currency-Iron")));
  EXPECT_GE(std::stoi("0" + Value(after, "Backpack-Iron")) + paid, std::stoi("0" + Value(before, "Backpack-Iron")));
  EXPECT_EQ(Value(after, "Zone01-Setup"), "1");
  for (const char* terrain : kTerrains) {
    const auto was = Cells(Value(before, terrain)), now = Cells(Value(after, terrain));
    EXPECT_EQ(now.size(), was.size()) << terrain;
    for (const auto& [at, state] : was)
      if (state < 1.0f) {
        auto it = now.find(at);
        ASSERT_NE(it, now.end()) << terrain << " lost cell " << at;
        EXPECT_LE(it->second, state) << terrain << " cell " << at << " grew back";
      }
  }
}

TEST(MiningRunTest, TwoRunsWithTheSameSeedLeaveTheSameSave) {
  e2e::TempDir dir("orvane_mining_repeat");
  const std::string a = dir / "a.db", b = dir / "b.db";
  ASSERT_EQ(Play(a, 60).status, 0);
  ASSERT_EQ(Play(b, 60).status, 0);
  const auto rowsA = Rows(a), rowsB = Rows(b);
  ASSERT_FALSE(rowsA.empty());
  EXPECT_EQ(rowsA, rowsB);
  // The files themselves too: the same writes in the same order make the same pages.
  EXPECT_TRUE(Bytes(a) == Bytes(b)) << "the saves hold the same rows but differ byte for byte";
}

}  // namespace
