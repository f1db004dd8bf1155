/*
 * Checks how currency amounts are loaded, changed, saved and announced. Each fixture test makes
 * its manager after any saved text has been put in the store, because loading happens when the
 * manager is switched on. Changes go through static calls, and the results are read from three
 * places: the current value, the text under "Currency-" plus the name, and the list of
 * announcements heard. Delayed announcements depend on game time, so those tests step the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "game/economy/CurrencyManager.h"
#include "game/flow/BasicLevelManager.h"
#include "game/utils/TestLogCapture.h"

using Orvane::CurrencyDefinition;
using Orvane::CurrencyManager;

namespace {

// Member order matters: heard is built before the two connections whose handlers write to it, and
// destroyed after them.
struct CurrencyManagerTest : ::testing::Test {
  engine::EngineWorld world;
  engine::KeyValueStore& store = engine::Store();
  std::vector<std::string> heard;  // "name old->new"; "Default" for the main list
  // The events are static and outlive a test. The scoped connection removes the handler with the
  // fixture, since its captured this would otherwise dangle in the next test.
  engine::ScopedConnection main = CurrencyManager::OnCurrencyUpdate.Add(
      [this](double o, double n) { heard.push_back(fmt::format("Default {}->{}", o, n)); });
  // Both handlers append to the same list, so the order between main and named currencies can be
  // checked too.
  engine::ScopedConnection custom = CurrencyManager::OnCustomCurrencyUpdate.Add(
      [this](const std::string& name, double o, double n) { heard.push_back(fmt::format("{} {}->{}", name, o, n)); });

  void SetUp() override { world.Scenes().CreateScene("Game"); }
  // The object stays inactive while the component is added and given its list, since switching it
  // on loads the amounts. Values can therefore be read right after Make, without a Step.
  CurrencyManager* Make(std::vector<CurrencyDefinition> starting = {{"Iron", 10}, {"Gold", 0}}) {
    engine::Object* o = world.CreateObject("CurrencyManager");
    o->SetActive(false);
    auto* m = o->AddComponent<CurrencyManager>();
    m->startingCurrencies = std::move(starting);
    o->SetActive(true);
    return m;
  }
  // The new manager gets the default list, and amounts come back through the store. A currency
  // missing from that list is not loaded, even if it was saved.
  void Restart(CurrencyManager* m) {
    world.Destroy(&m->GetObject());
    Make();
  }
  // Counts game time, so it would never return at time scale 0. The small tolerance keeps rounding
  // in the summed frame times from adding an extra frame.
  void RunFor(double seconds) {
    const double end = world.Clock().time + seconds;
    while (world.Clock().time < end - 1e-9) world.Step();
  }
};

TEST_F(CurrencyManagerTest, AFreshInstallHasTheStartingAmountsWritesNothingAndBroadcastsAtStart) {
  CurrencyManager* m = Make();
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 10);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Gold"), 0);
  EXPECT_EQ(CurrencyManager::Currency(), 0);
  EXPECT_EQ(m->startingCurrencies.back().name, "Default");  // appended last
  // Loading starting amounts must not save them; a record appears with the first change.
  EXPECT_TRUE(store.Keys().empty());
  // Starting the level manager sets off the broadcast. It follows the order of startingCurrencies,
  // with the appended "Default" last, and gives 0 as every old amount.
  world.CreateObject("LevelManager")->AddComponent<Orvane::LevelManagement::BasicLevelManager>();
  world.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"Iron 0->10", "Gold 0->0", "Default 0->0"}));
}

TEST_F(CurrencyManagerTest, EmptyNameAndDefaultAreOneRecordOnTheMainList) {
  Make();
  CurrencyManager::SetCurrency(5, "");
  // Setting the amount it already has is still announced, as "Default 5->5". That the old amount
  // is 5 shows that both names reach one record.
  CurrencyManager::SetCurrency(5, "Default");
  EXPECT_EQ(store.GetString("Currency-Default"), "5");
  EXPECT_EQ(CurrencyManager::Currency(), 5);
  CurrencyManager::SetCurrency(5, "Gold");
  EXPECT_EQ(heard, (std::vector<std::string>{"Default 0->5", "Default 5->5", "Gold 0->5"}));
  EXPECT_EQ(store.GetString("Currency-Gold"), "5");
}

TEST_F(CurrencyManagerTest, WritingCurrencySetsTheMainAmountSavesItAndAnnouncesIt) {
  Make();
  CurrencyManager::Currency(7);
  // The overload with an argument writes and the one without reads, so this is 7 + 3 = 10,
  // announced from 7.
  CurrencyManager::Currency(CurrencyManager::Currency() + 3);
  EXPECT_EQ(CurrencyManager::Currency(), 10);
  EXPECT_EQ(store.GetString("Currency-Default"), "10");
  EXPECT_EQ(heard, (std::vector<std::string>{"Default 0->7", "Default 7->10"}));
}

// Large whole amounts are saved in full, and a save written in exponent form still loads.
TEST_F(CurrencyManagerTest, LargeAmountsAreStoredInFullAndExponentTextsStillLoad) {
  // Exponent text for 100000. Adding 150000 below must save "250000" in plain digits.
  store.SetString("Currency-Iron", "1e+05");
  CurrencyManager* m = Make();
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 100000);
  // Seven digits, which formatting to six significant digits would turn into "1e+06".
  CurrencyManager::SetCurrency(1000000);
  CurrencyManager::AddCurrency(150000, "Iron");
  EXPECT_EQ(store.GetString("Currency-Default"), "1000000");
  EXPECT_EQ(store.GetString("Currency-Iron"), "250000");
  Restart(m);
  EXPECT_EQ(CurrencyManager::Currency(), 1000000);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 250000);
}

TEST_F(CurrencyManagerTest, AddingANegativeAmountSpendsAndNothingRefusesOverspending) {
  Make();
  CurrencyManager::AddCurrency(-3, "Iron");
  EXPECT_EQ(store.GetString("Currency-Iron"), "7");
  // 7 - 10 gives -3, which is saved and announced like any other amount: there is no clamp at
  // zero.
  CurrencyManager::AddCurrency(-10, "Iron");
  EXPECT_EQ(store.GetString("Currency-Iron"), "-3");
  EXPECT_EQ(heard, (std::vector<std::string>{"Iron 10->7", "Iron 7->-3"}));
}

TEST_F(CurrencyManagerTest, SilentChangesSaveButRaiseNothing) {
  Make();
  // The fraction is saved as it is; rounding belongs to the display.
  CurrencyManager::AddCurrencySilently(2.5, "Gold");
  CurrencyManager::SetCurrencySilently(40);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(store.GetString("Currency-Gold"), "2.5");
  EXPECT_EQ(store.GetString("Currency-Default"), "40");
}

TEST_F(CurrencyManagerTest, DelayedChangesSaveAtOnceAndAnnounceAfterTheDelayOfGameTime) {
  Make();
  CurrencyManager::SetCurrency(20);
  // Drops the immediate "Default 0->20", leaving the list free for the delayed announcement.
  heard.clear();
  world.Clock().timeScale = 0.0f;
  CurrencyManager::AddCurrencyDelayed(10, 1.5f, "");
  EXPECT_EQ(CurrencyManager::Currency(), 30);
  EXPECT_EQ(store.GetString("Currency-Default"), "30");
  // Counts frames because RunFor waits for game time, which stands still here. At 60 frames a
  // second, 200 frames would be more than the 1.5 s delay.
  world.RunFrames(200);
  EXPECT_TRUE(heard.empty());  // no game time passes at time scale 0
  world.Clock().timeScale = 1.0f;
  // 1.4 s and then 0.15 s more bracket the delay of 1.5 s from both sides.
  RunFor(1.4);
  EXPECT_TRUE(heard.empty());
  RunFor(0.15);
  EXPECT_EQ(heard, (std::vector<std::string>{"Default 20->30"}));
}

TEST_F(CurrencyManagerTest, ADelayedAnnouncementShowsTheAmountsWhenItArrivesUnlessTheManagerIsGone) {
  CurrencyManager* m = Make();
  CurrencyManager::SetCurrencyDelayed(4, 0.5f, "Gold");
  // Changes the record while the announcement is pending. It then reports the latest step, 4 to 6,
  // and not the 0 to 4 that scheduled it.
  CurrencyManager::SetCurrencySilently(6, "Gold");
  RunFor(0.6);
  EXPECT_EQ(heard, (std::vector<std::string>{"Gold 4->6"}));
  CurrencyManager::AddCurrencyDelayed(1, 0.5f, "Iron");
  // Destroying the manager drops its pending announcement, so heard keeps its single entry, while
  // the store already has 10 + 1 = 11.
  world.Destroy(&m->GetObject());
  RunFor(0.6);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(store.GetString("Currency-Iron"), "11");  // the change itself was saved
}

TEST_F(CurrencyManagerTest, AnUnknownCurrencyReadsMinusOneWithTheErrorLineAndAddingStartsFromIt) {
  Make();
  test::LogCapture log;
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Diamond"), -1);
  EXPECT_EQ(log.Count("[CurrencyManager] Currency Diamond is not initialized yet.", engine::LogLevel::Error), 1);
  // An unknown currency reads -1, so the sum is -1 + 5 = 4. The new record's announcement
  // nevertheless gives 0 as the old amount.
  CurrencyManager::AddCurrency(5, "Ruby");
  EXPECT_EQ(store.GetString("Currency-Ruby"), "4");
  EXPECT_EQ(heard, (std::vector<std::string>{"Ruby 0->4"}));
}

TEST_F(CurrencyManagerTest, ARestartRestoresStartingCurrenciesButNotRunTimeOnes) {
  CurrencyManager* m = Make();
  CurrencyManager::SetCurrency(12.5, "Iron");
  // The sum is 0.30000000000000004 as a double and needs 17 significant digits. A shorter text
  // would load as a different number and fail the exact comparison.
  CurrencyManager::SetCurrency(0.1 + 0.2);
  // Ruby is saved but not in the starting list, so after the restart it reads as unknown while its
  // record stays in the store.
  CurrencyManager::SetCurrency(3, "Ruby");
  Restart(m);
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 12.5);
  EXPECT_EQ(CurrencyManager::Currency(), 0.1 + 0.2);  // round-trip exact
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Ruby"), -1);
  EXPECT_EQ(store.GetString("Currency-Ruby"), "3");
}

TEST_F(CurrencyManagerTest, AnUnparsableStoredAmountFallsBackToTheStartWithAWarningAndIsKeptUntilAChange) {
  // The whole text has to be a number: a parser that stopped at the comma would accept 12.
  store.SetString("Currency-Iron", "12,5");
  // Capturing has to begin before Make, since the warning is logged during loading.
  test::LogCapture log;
  Make();
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 10);
  EXPECT_TRUE(log.Contains("\"12,5\" under Currency-Iron is not a number"));
  EXPECT_EQ(store.GetString("Currency-Iron"), "12,5");
  // Counts on from the fallback, 10 + 1 = 11, and this first change replaces the unreadable text.
  CurrencyManager::AddCurrency(1, "Iron");
  EXPECT_EQ(store.GetString("Currency-Iron"), "11");
}

// Texts a number parser takes but that name no amount: a hand-edited save must not start the
// player with NaN or infinite coins, which no price compares against.
TEST_F(CurrencyManagerTest, AStoredAmountThatIsNotFiniteFallsBackToTheStart) {
  for (const char* text : {"nan", "-nan", "NaN", "inf", "-inf", "+inf", "infinity"}) {
    store.SetString("Currency-Iron", text);
    test::LogCapture log;
    CurrencyManager* m = Make();
    EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 10) << text;
    EXPECT_TRUE(log.Contains(fmt::format("\"{}\" under Currency-Iron is not a number", text))) << text;
    // Removed at once, because a manager still alive on the next pass would make the new one
    // destroy itself.
    world.DestroyImmediate(&m->GetObject());
  }
}

TEST_F(CurrencyManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsRecords) {
  CurrencyManager* first = Make();
  // A Ref turns empty when its object is destroyed, so it can be tested afterwards where a raw
  // pointer would dangle.
  engine::Ref<CurrencyManager> second = Make({{"Iron", 99}});
  world.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(CurrencyManager::Instance(), first);
  // 10 and not 99: the list of the second manager never reaches the records.
  EXPECT_EQ(CurrencyManager::GetCurrencyValue("Iron"), 10);
}

TEST_F(CurrencyManagerTest, StartingCurrenciesMustHaveUniqueNonEmptyNames) {
  // Validate looks at the list alone, so the manager needs neither an object nor a world.
  CurrencyManager m;
  m.startingCurrencies = {{"Iron", 1}, {"Iron", 2}};
  EXPECT_NE(m.Validate().find("\"Iron\" is listed twice"), std::string::npos);
  m.startingCurrencies = {{"", 1}};
  EXPECT_NE(m.Validate(), "");
  // "Default" may be listed openly, although the manager appends it when it is missing.
  m.startingCurrencies = {{"Default", 1}, {"Gold", 2}};
  EXPECT_EQ(m.Validate(), "");
}

}  // namespace
