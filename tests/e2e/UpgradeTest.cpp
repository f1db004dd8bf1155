// The game scene headless with the autoplay bot and 1,000 coins from the developer key: the bot
// buys upgrades at the upgrade screen with taps, the same ones every run, and a restart on the
// same save keeps the levels and the coins left.
#include <gtest/gtest.h>

#include <string>

#include "Process.h"
#include "SaveFile.h"

namespace {

struct Saved {
  int power = -1, speed = -1, capacity = -1;
  std::string coins;
};

Saved Read(const std::string& path) {
  Saved s;
  const e2e::SavedKeys store(path);
  s.power = store.Int("UpgradeLevel:Power", 0);
  s.speed = store.Int("UpgradeLevel:MoveSpeed", 0);
  s.capacity = store.Int("UpgradeLevel:Capacity", 0);
  s.coins = store.Text("Currency-Default", "");
  return s;
}

e2e::Result Play(const std::string& save, const std::string& extra) {
  return e2e::Run("--headless --scene Game --autoplay --frames 300 --seed 3 --save " + save + " --content " +
                  e2e::Content() + " " + extra);
}

TEST(UpgradeTest, TheBotBuysUpgradesWithTapsRepeatablyAndARestartKeepsThem) {
  e2e::TempDir dir("UpgradeTest");
  e2e::WriteFile(dir / "coins.json", R"([{"frame": 20, "key": "F2"}])");
  const std::string input = "--input " + dir / "coins.json";
  const e2e::Result a = Play(dir / "a.db", input);
  const e2e::Result b = Play(dir / "b.db", input);
  ASSERT_EQ(a.status, 0) << a.output;
  ASSERT_EQ(b.status, 0) << b.output;
  EXPECT_EQ(a.output.find("error"), std::string::npos) << a.output;
  const Saved first = Read(dir / "a.db"), second = Read(dir / "b.db");
  // 1,000 coins: hammer power 9 + 19 + 40 + 83 + 175 + 370, then move speed 8 + 16 + 32 + 64 + 130,
  // then wagon seats 15 + 27; 12 left.
  EXPECT_EQ(first.power, 6);
  EXPECT_EQ(first.speed, 5);
  EXPECT_EQ(first.capacity, 2);
  EXPECT_EQ(first.coins, "12");
  EXPECT_EQ(second.power, first.power);
  EXPECT_EQ(second.speed, first.speed);
  EXPECT_EQ(second.coins, first.coins);

  const e2e::Result again = Play(dir / "a.db", "");
  ASSERT_EQ(again.status, 0) << again.output;
  const Saved restarted = Read(dir / "a.db");
  EXPECT_EQ(restarted.power, 6);
  EXPECT_EQ(restarted.speed, 5);
  EXPECT_EQ(restarted.coins, "12");
}

}  // namespace
