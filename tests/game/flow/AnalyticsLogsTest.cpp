#include "game/flow/AnalyticsLogs.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/AnalyticsTestSupport.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/app/EngineWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/StoreService.h"
#include "game/economy/CapacityUpgradeTable.h"
#include "game/economy/MoveSpeedUpgradeTable.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"
#include "game/flow/ComingSoonSign.h"
#include "game/flow/GameInitializer.h"
#include "game/flow/SaveSystem.h"
#include "game/flow/Zone.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/JoystickInputManager.h"
#include "game/train/RailSegment.h"
#include "game/train/TrainStation.h"
#include "game/utils/TestLogCapture.h"

namespace {

using engine::AnalyticsKind;
using engine::ProgressionStatus;
using Orvane::AnalyticsLogs;
using Orvane::JoystickInputManager;
using Orvane::TrainStation;
using Orvane::Zone;
using Names = std::vector<std::string>;

// A world whose analytics deliver into a list; the store lives in memory across launches, each
// launch being a fresh AnalyticsLogs object.
struct AnalyticsLogsTest : ::testing::Test {
  engine::EngineWorld world;
  std::shared_ptr<analytics_test::Delivered> delivered = std::make_shared<analytics_test::Delivered>();
  test::LogCapture log;
  engine::Object* object = nullptr;

  void SetUp() override {
    world.Scenes().CreateScene("Game");
    std::string error;
    ASSERT_TRUE(Analytics().Open(":memory:", std::make_unique<analytics_test::CaptureSink>(delivered), error));
    world.Step();  // the service announces it is ready before any launch listens
  }
  engine::AnalyticsService& Analytics() { return world.GetSubsystem<engine::AnalyticsService>(); }
  AnalyticsLogs* Launch(bool logKpis = true) {
    if (object) world.DestroyImmediate(object);
    object = world.CreateObject("AnalyticsLogs");
    object->SetActive(false);
    auto* logs = object->AddComponent<AnalyticsLogs>();
    logs->logKpis = logKpis;
    object->SetActive(true);
    return logs;
  }
  // Every event delivered so far, then forgotten.
  Names Sent() {
    Analytics().Flush();
    Names names = delivered->Names();
    std::lock_guard lock(delivered->mutex);
    delivered->events.clear();
    return names;
  }
  engine::AnalyticsEvent Last() {
    Analytics().Flush();
    std::lock_guard lock(delivered->mutex);
    return delivered->events.back().event;
  }
};

TEST_F(AnalyticsLogsTest, FirstLaunchIsSentOnceAndTheSecondAnalyticsServiceStartsQuietly) {
  Launch();
  EXPECT_EQ(Sent(), Names{"FirstTimeGameLaunched"});
  EXPECT_TRUE(engine::Store().HasKey("UniqueKey-FirstTimeGameLaunched"));
  EXPECT_TRUE(Analytics().Secondary().Initialized());
  EXPECT_EQ(log.Count("KPIs: First Time Game Launched", engine::LogLevel::Info), 1);
  Launch();
  EXPECT_EQ(Sent(), Names{});
  engine::Store().DeleteAll();  // a wiped save sends it again
  Launch();
  EXPECT_EQ(Sent(), Names{"FirstTimeGameLaunched"});
}

TEST_F(AnalyticsLogsTest, TheFirstPressIsSentOnceAndTheHandlerLeavesAtTheFirstPressThatFindsTheMarker) {
  Launch();
  Sent();
  JoystickInputManager::onPointerDown.Raise();
  EXPECT_EQ(Sent(), Names{"FirstTimeInput"});
  JoystickInputManager::onPointerDown.Raise();  // finds the marker: leaves, sends nothing
  engine::Store().DeleteKey("UniqueKey-FirstTimeInput");
  JoystickInputManager::onPointerDown.Raise();  // no longer listening
  EXPECT_EQ(Sent(), Names{});
  engine::Store().SetInt("UniqueKey-FirstTimeInput", 1);
  Launch();  // a later run: the first press leaves
  JoystickInputManager::onPointerDown.Raise();
  engine::Store().DeleteKey("UniqueKey-FirstTimeInput");
  JoystickInputManager::onPointerDown.Raise();
  EXPECT_EQ(Sent(), Names{});
}

TEST_F(AnalyticsLogsTest, EachZoneIsReportedOnceAsAProgressionStartWithItsId) {
  Launch();
  Sent();
  engine::Object z1("Z1"), z2("Z2"), player("Player");
  player.SetTag("Player");
  engine::Collider& walker = *player.AddComponent<engine::BoxCollider>();
  Zone* first = z1.AddComponent<Zone>();
  first->ID = "Z1";
  Zone* second = z2.AddComponent<Zone>();
  second->ID = "Z2";
  for (Zone* zone : {first, first, second, first}) zone->OnTriggerEnter(walker);
  EXPECT_EQ(Sent(), (Names{"ReachedNewZone : Z1", "ReachedNewZone : Z2"}));
  EXPECT_TRUE(engine::Store().HasKey("UniqueKey-ZoneReached-Z2"));
  EXPECT_EQ(log.Count("KPIs: Reached new zone : Z2", engine::LogLevel::Info), 1);
  second->OnTriggerEnter(walker);
  EXPECT_EQ(Sent(), Names{});
  Zone::IsFirstZoneLoaded = false;  // as a fresh game scene has it
}

// The events sent every time, with their kinds, statuses and log lines.
TEST_F(AnalyticsLogsTest, EveryTimeEventsHaveTheirNamesKindsAndLogLines) {
  AnalyticsLogs* logs = Launch();
  Sent();
  const Orvane::PowerUpgradeTable power;
  const Orvane::MoveSpeedUpgradeTable speed;
  const Orvane::CapacityUpgradeTable capacity;
  auto bought = [](const Orvane::UpgradeTable& table, int level) {
    Orvane::UpgradeScreen::OnUpgradeBought.Raise(table, level);
  };
  engine::Object* stationObject = world.CreateObject("Station");
  stationObject->SetActive(false);
  auto* station = stationObject->AddComponent<TrainStation>();
  station->stationNumber = 3;
  // Outside the world: the sign is reached and the initializer starts only when a case says so.
  engine::Object signObject("ComingSoon"), initializerObject("GameInitializer"), player("Player");
  player.SetTag("Player");
  engine::Collider& walker = *player.AddComponent<engine::BoxCollider>();
  Orvane::ComingSoonSign& sign = *signObject.AddComponent<Orvane::ComingSoonSign>();
  Orvane::GameInitializer& initializer = *initializerObject.AddComponent<Orvane::GameInitializer>();
  struct Case {
    std::function<void()> raise;
    const char* name;
    AnalyticsKind kind;
    ProgressionStatus status;
    const char* kpi;
  };
  const Case cases[] = {
      {[&] { TrainStation::OnTrainArrivedAtStation.Raise(*station, station->passengers); }, "ReachedStation : 3",
       AnalyticsKind::Progression, ProgressionStatus::Start, "KPIs: Reached Station : 3"},
      {[&] { bought(power, 2); },
       "UpgradedHammerPower : 2",
       AnalyticsKind::Design,
       {},
       "KPIs: UpgradedHammerPower : 2"},
      {[&] { bought(speed, 4); }, "UpgradedSpeed : 4", AnalyticsKind::Design, {}, "KPIs: UpgradedSpeed : 4"},
      {[&] { bought(capacity, 1); },
       "UpgradedWagonCapacity : 1",
       AnalyticsKind::Design,
       {},
       "KPIs: UpgradedWagonCapacity : 1"},
      {[&] { sign.OnTriggerEnter(walker); }, "ReachedComingSoonSign", AnalyticsKind::Progression,
       ProgressionStatus::Complete, "KPIs: Reached Coming Soon Sign"},
      {[&] { initializer.Start(); },
       "Initializing GameManager",
       AnalyticsKind::Design,
       {},
       "KPIs: Initializing GameManager"},
      {[&] { logs->SplashScreenInitialization(); },
       "Initializing SplashScreen",
       AnalyticsKind::Design,
       {},
       "KPIs: Initializing SplashScreen"},
      {[&] { logs->LoadingFirstGameScene(); },
       "LoadingFirstGameScene",
       AnalyticsKind::Design,
       {},
       "KPIs: Loading First Game Scene"},
      {[&] { Analytics().OnInitialized.Raise(); },
       "Corvath_Initialized",
       AnalyticsKind::Design,
       {},
       "KPIs: Corvath Initialized"},
  };
  for (const Case& c : cases) {
    for (int time = 0; time < 2; ++time) c.raise();
    EXPECT_EQ(Sent(), (Names{c.name, c.name})) << c.name;
    c.raise();
    const engine::AnalyticsEvent e = Last();
    EXPECT_EQ(e.kind, c.kind) << c.name;
    if (c.kind == AnalyticsKind::Progression) {
      EXPECT_EQ(e.status, c.status) << c.name;
    }
    EXPECT_EQ(e.value, 0.0);
    EXPECT_EQ(e.score, 0);
    EXPECT_EQ(log.Count(c.kpi, engine::LogLevel::Info), 3) << c.kpi;
    Sent();
  }
}

TEST_F(AnalyticsLogsTest, LevelZeroSendsNothingAndAnUnknownTableOnlyLogsEvenWithoutKpis) {
  AnalyticsLogs* logs = Launch(false);
  logs->UpgradeBought("PowerUpgradeTable", 0);
  logs->UpgradeBought("", 3);
  logs->UpgradeBought("SomeOtherTable", 3);
  const Orvane::UpgradeTable plain;  // a table of none of the three kinds
  Orvane::UpgradeScreen::OnUpgradeBought.Raise(plain, 3);
  logs->ArrivedAtStation(1);
  JoystickInputManager::onPointerDown.Raise();
  EXPECT_EQ(Sent(), (Names{"FirstTimeGameLaunched", "ReachedStation : 1", "FirstTimeInput"}));
  ASSERT_EQ(log.lines.size(), 4u);  // the second analytics service's line, then the three unknowns
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(log.lines[i].text, "KPIs: Unknown upgrade!");
    EXPECT_EQ(log.lines[i].level, engine::LogLevel::Warning);
  }
}

// Play time counts game time: nothing while the clock stands still, one report per interval,
// added to the stored total.
TEST_F(AnalyticsLogsTest, PlaytimeIsReportedEveryIntervalOfPlayAndNotWhilePaused) {
  const std::string key = Orvane::SaveSystem::ScopedKey("CurrentPlaytime");
  EXPECT_EQ(key, "GameCurrentPlaytime");
  engine::Store().SetFloat(key, 120.0f);
  AnalyticsLogs* logs = Launch();
  logs->playtimeInterval = 1.0f;
  Sent();
  world.RunFrames(59);
  EXPECT_EQ(Sent(), Names{});
  world.Clock().timeScale = 0.0f;  // paused: no play time
  world.RunFrames(600);
  EXPECT_EQ(Sent(), Names{});
  world.Clock().timeScale = 1.0f;
  world.RunFrames(2);
  const Names first = Sent();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].starts_with("Playtime Reached : 121")) << first[0];
  EXPECT_NEAR(engine::Store().GetFloat(key), 121.0f, 0.05f);
  EXPECT_EQ(logs->playtimeTimer, 0.0f);
  world.RunFrames(122);
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_NEAR(engine::Store().GetFloat(key), 123.0f, 0.1f);
}

TEST_F(AnalyticsLogsTest, SixtySecondsFromAStoredTotalOf120ReportsAbout180) {
  engine::Store().SetFloat(Orvane::SaveSystem::ScopedKey("CurrentPlaytime"), 120.0f);
  Launch();
  Sent();
  world.RunFrames(60 * 60 + 1);
  const engine::AnalyticsEvent e = Last();
  EXPECT_EQ(e.kind, AnalyticsKind::Progression);
  EXPECT_EQ(e.status, ProgressionStatus::Start);
  EXPECT_TRUE(e.name == "Playtime Reached : 180" || e.name.starts_with("Playtime Reached : 180.0")) << e.name;
}

// The first iron piece picked up and the first rail segment built are milestones of a first run:
// each is sent once per installation (a gold piece is not iron), whatever comes after.
TEST_F(AnalyticsLogsTest, TheFirstIronAndTheFirstRailSegmentAreSentOnceEach) {
  Launch();
  Sent();
  engine::Object gold("Gold"), iron("Iron");
  auto* goldPiece = gold.AddComponent<Orvane::CollectableOre>();
  goldPiece->oreName = "Gold";
  auto* ironPiece = iron.AddComponent<Orvane::CollectableOre>();
  ironPiece->oreName = "Iron";
  Orvane::CollectableOre::OnBlockCollected.Raise(*goldPiece);
  EXPECT_EQ(Sent(), Names{});
  for (int i = 0; i < 3; ++i) {
    Orvane::CollectableOre::OnBlockCollected.Raise(*ironPiece);
    Orvane::RailSegment::OnAnySegmentBuilt.Raise();
  }
  EXPECT_EQ(Sent(), (Names{"FirstIronCollected", "FirstRailSegmentBuilt"}));
  EXPECT_TRUE(engine::Store().HasKey("UniqueKey-FirstIronCollected"));
  EXPECT_TRUE(engine::Store().HasKey("UniqueKey-FirstRailSegmentBuilt"));
  EXPECT_EQ(log.Count("KPIs: First iron collected", engine::LogLevel::Info), 1);
  Launch();
  Orvane::CollectableOre::OnBlockCollected.Raise(*ironPiece);
  Orvane::RailSegment::OnAnySegmentBuilt.Raise();
  EXPECT_EQ(Sent(), Names{}) << "the next run finds the markers";
}

// Every event carries the installation's play time: game seconds summed over runs (a run goes on
// from the stored total, a stopped clock adds nothing), written back as it goes and when the
// reporter goes; a stored value no clock could have written starts it again at 0.
TEST_F(AnalyticsLogsTest, EveryEventCarriesThePlayTimeSummedOverRuns) {
  engine::Store().SetFloat(AnalyticsLogs::kPlayKey, 100.0f);
  Launch();
  EXPECT_NEAR(Last().play, 100.0, 1e-6) << "the launch event, from the stored total";
  world.RunFrames(120);
  world.Clock().timeScale = 0.0f;
  world.RunFrames(600);
  world.Clock().timeScale = 1.0f;
  Orvane::RailSegment::OnAnySegmentBuilt.Raise();
  EXPECT_NEAR(Last().play, 102.0, 0.05);
  EXPECT_NEAR(engine::Store().GetFloat(AnalyticsLogs::kPlayKey), 102.0f, 0.05f) << "written as it goes";
  Launch();  // the reporter of the run before goes, writing what it had; this one goes on from it
  EXPECT_NEAR(engine::Store().GetFloat(AnalyticsLogs::kPlayKey), 102.0f, 0.05f);
  engine::Object initializerObject("GameInitializer");  // outside the world: it starts when told
  initializerObject.AddComponent<Orvane::GameInitializer>()->Start();
  EXPECT_NEAR(Last().play, 102.0, 0.05);
  for (const float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    world.DestroyImmediate(object);  // it writes its clock as it goes
    object = nullptr;
    engine::Store().SetFloat(AnalyticsLogs::kPlayKey, bad);
    log.lines.clear();
    AnalyticsLogs* logs = Launch();
    EXPECT_EQ(logs->Played(), 0.0) << bad;
    EXPECT_TRUE(log.Contains("[AnalyticsLogs] InstallPlaytime holds")) << bad;
  }
}

// A kill in the frame after the first launch, once the analytics queue had the event and before
// the save had its marker: the next launch neither loses the event nor sends it again.
TEST(AnalyticsLogsKillTest, AKillBetweenQueueAndMarkerNeitherLosesNorRepeatsTheLaunch) {
  analytics_test::TempDir dir;
  auto launch = [&](bool kill) {
    auto* world = new engine::EngineWorld;
    world->Scenes().CreateScene("Game");
    std::string error;
    EXPECT_TRUE(world->GetSubsystem<engine::StoreService>().Open(dir.File("save.db"), error)) << error;
    EXPECT_TRUE(world->GetSubsystem<engine::AnalyticsService>().Open(
        dir.File("save.analytics.db"), std::make_unique<engine::JsonLinesSink>(dir.File("events.jsonl")), error));
    world->Step();
    world->CreateObject("AnalyticsLogs")->AddComponent<AnalyticsLogs>();
    world->Step();
    if (kill) return;  // never destroyed
    delete world;
  };
  analytics_test::RunAndKill([&] { launch(true); });
  launch(false);
  int launches = 0;
  for (const auto& line : analytics_test::Lines(dir.File("events.jsonl")))
    launches += line.find("\"FirstTimeGameLaunched\"") != std::string::npos;
  EXPECT_EQ(launches, 1);
}

}  // namespace
