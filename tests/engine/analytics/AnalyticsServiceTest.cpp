#include "engine/analytics/AnalyticsService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/analytics/AnalyticsTestSupport.h"
#include "engine/analytics/JsonLinesSink.h"
#include "engine/app/EngineWorld.h"
#include "engine/store/StoreService.h"
#include "engine/store/StoreTestSupport.h"

namespace {

using analytics_test::Lines;
using analytics_test::RunAndKill;
namespace fs = std::filesystem;
using engine::AnalyticsEvent;
using engine::AnalyticsService;
using engine::EngineWorld;
using engine::ProgressionStatus;
using engine::StoreService;

constexpr const char* kMarker = "UniqueKey-FirstTimeGameLaunched";

// One run of the program: a world with its save and analytics queue in dir, lines to dir/events.jsonl.
struct ProgramRun {
  explicit ProgramRun(const analytics_test::TempDir& dir) {
    std::string error;
    EXPECT_TRUE(world.GetSubsystem<StoreService>().Open(dir.File("save.db"), error)) << error;
    EXPECT_TRUE(Analytics().Open(dir.File("save.analytics.db"),
                                 std::make_unique<engine::JsonLinesSink>(dir.File("events.jsonl")), error))
        << error;
  }
  AnalyticsService& Analytics() { return world.GetSubsystem<AnalyticsService>(); }
  engine::KeyValueStore& Store() { return world.GetSubsystem<StoreService>().Store(); }
  // The once-only step as a game does it: look for the marker, set it, queue the event with it.
  void LaunchOnce() {
    if (Store().HasKey(kMarker)) return;
    Store().SetInt(kMarker, 1);
    Analytics().RecordMarked(kMarker, AnalyticsEvent::Design("FirstTimeGameLaunched"));
  }
  EngineWorld world;
};

std::vector<nlohmann::json> Events(const std::string& path) {
  std::vector<nlohmann::json> events;
  for (const auto& line : Lines(path)) events.push_back(nlohmann::json::parse(line));
  return events;
}

std::vector<std::string> Names(const std::string& path) {
  std::vector<std::string> names;
  for (const auto& e : Events(path)) names.push_back(e["name"]);
  return names;
}

TEST(AnalyticsServiceTest, LinesComeInRecordOrderAcrossRunsWithOneInstallationAndRisingSeq) {
  analytics_test::TempDir dir;
  {
    ProgramRun run(dir);
    run.Analytics().Design("a");
    run.Analytics().Progression(ProgressionStatus::Complete, "b", 3);
    run.world.Step();
    run.Analytics().Design("c", 2.5);
  }  // the end of the world hands over and waits
  {
    ProgramRun run(dir);
    run.Analytics().Design("d");
    EXPECT_TRUE(run.Analytics().Flush());
  }
  const auto events = Events(dir.File("events.jsonl"));
  ASSERT_EQ(events.size(), 4u);
  const char* names[] = {"a", "b", "c", "d"};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]["name"], names[i]);
    EXPECT_EQ(events[i]["seq"], i + 1);
    EXPECT_EQ(events[i]["install"], events[0]["install"]);
  }
  EXPECT_EQ(events[1]["kind"], "progression");
  EXPECT_EQ(events[1]["status"], "Complete");
  EXPECT_EQ(events[1]["score"], 3);
  EXPECT_EQ(events[2]["kind"], "design");
  EXPECT_EQ(events[2]["value"], 2.5);
}

// Every event recorded while the game's play clock is set carries its reading when recorded; an
// event its maker stamped keeps its own, and one recorded without a clock says nothing of play.
TEST(AnalyticsServiceTest, EventsCarryThePlayClockAsTheyAreRecorded) {
  analytics_test::TempDir dir;
  {
    ProgramRun run(dir);
    run.Analytics().Design("before");
    double played = 12.25;
    run.Analytics().SetPlayClock([&played] { return played; });
    run.Analytics().Design("a");
    played = 80.5;
    run.LaunchOnce();
    AnalyticsEvent stamped = AnalyticsEvent::Design("stamped");
    stamped.play = 3.0;
    run.Analytics().Record(stamped);
    run.Analytics().SetPlayClock({});
    run.Analytics().Design("after");
    EXPECT_TRUE(run.Analytics().Flush());
  }
  const auto events = Events(dir.File("events.jsonl"));
  ASSERT_EQ(events.size(), 5u);
  EXPECT_FALSE(events[0].contains("play"));
  EXPECT_EQ(events[1]["play"], 12.25);
  EXPECT_EQ(events[2]["name"], "FirstTimeGameLaunched");
  EXPECT_EQ(events[2]["play"], 80.5);
  EXPECT_EQ(events[3]["play"], 3.0);
  EXPECT_FALSE(events[4].contains("play"));
}

TEST(AnalyticsServiceTest, EventsWaitForTheIntervalAndGoAtOnceOnPause) {
  analytics_test::TempDir dir;
  ProgramRun run(dir);
  run.Analytics().SetCommitInterval(1000.0);
  run.world.Step();  // starts the interval
  run.Analytics().Design("waits");
  run.world.Step();
  EXPECT_EQ(run.Analytics().Pending(), 1u);
  run.world.SetApplicationPaused(true);
  EXPECT_EQ(run.Analytics().Pending(), 0u);
  EXPECT_EQ(Names(dir.File("events.jsonl")), std::vector<std::string>{"waits"});
}

TEST(AnalyticsServiceTest, InitializedArrivesAtTheEndOfTheFirstFrameAfterOpeningOnce) {
  EngineWorld world;
  auto& analytics = world.GetSubsystem<AnalyticsService>();
  int heard = 0;
  engine::ScopedConnection link = analytics.OnInitialized.Add([&] { ++heard; });
  world.Step();
  EXPECT_EQ(heard, 0);  // nothing opened yet: events wait in memory
  std::string error;
  ASSERT_TRUE(analytics.Open(":memory:", nullptr, error)) << error;
  EXPECT_EQ(heard, 0);
  world.RunFrames(3);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(analytics.Ready());
}

TEST(AnalyticsServiceTest, DisabledKeepsNothing) {
  analytics_test::TempDir dir;
  EngineWorld world;
  auto& analytics = world.GetSubsystem<AnalyticsService>();
  analytics.Design("before");
  analytics.Disable();
  analytics.Design("after");
  analytics.RecordMarked(kMarker, AnalyticsEvent::Design("once"));
  world.Step();
  EXPECT_EQ(analytics.Pending(), 0u);
  EXPECT_TRUE(analytics.Flush());
  EXPECT_TRUE(fs::is_empty(fs::path(dir.File(""))));
}

// A kill after the frame that queued a once-only event: its commit came before the save's, so the
// queue holds the event and its marker while the save lost the marker. The next run writes the
// marker back and the event is neither lost nor sent again.
TEST(AnalyticsServiceTest, AKillAfterTheQueueCommitBeforeTheSaveCommitRestoresTheMarker) {
  analytics_test::TempDir dir;
  RunAndKill([&] {
    auto& run = *new ProgramRun(dir);  // never destroyed: the kill
    run.world.Step();                  // the store's interval starts: it commits nothing in the next frame
    run.LaunchOnce();
    run.world.Step();
    if (run.Store().UnsavedCount() == 0) _exit(3);  // the save must not have the marker yet
  });
  {
    ProgramRun run(dir);
    EXPECT_TRUE(run.Store().HasKey(kMarker));
    run.LaunchOnce();
    run.world.RunFrames(2);
  }
  EXPECT_EQ(Names(dir.File("events.jsonl")), std::vector<std::string>{"FirstTimeGameLaunched"});
}

// A kill before anything was committed: the event never left, and the next run sends it.
TEST(AnalyticsServiceTest, AKillBeforeAnyCommitSendsTheEventNextRun) {
  analytics_test::TempDir dir;
  RunAndKill([&] {
    auto& run = *new ProgramRun(dir);  // never destroyed: the kill
    run.LaunchOnce();
  });
  {
    ProgramRun run(dir);
    EXPECT_FALSE(run.Store().HasKey(kMarker));
    run.LaunchOnce();
  }
  EXPECT_EQ(Names(dir.File("events.jsonl")), std::vector<std::string>{"FirstTimeGameLaunched"});
}

// Once the save holds the marker itself the queue forgets it, so a wiped save sends the event again.
TEST(AnalyticsServiceTest, AMarkerTheSaveCommittedIsForgottenByTheQueueSoAWipeSendsAgain) {
  analytics_test::TempDir dir;
  {
    ProgramRun run(dir);
    run.LaunchOnce();
    run.world.Step();
    run.Store().Flush();
    run.world.Step();  // the queue sees the marker saved and drops its row
  }
  {
    ProgramRun run(dir);
    run.Store().DeleteAll();
  }
  {
    ProgramRun run(dir);
    EXPECT_FALSE(run.Store().HasKey(kMarker));
    run.LaunchOnce();
  }
  EXPECT_EQ(Names(dir.File("events.jsonl")),
            (std::vector<std::string>{"FirstTimeGameLaunched", "FirstTimeGameLaunched"}));
}

// Events committed while nothing could take them stay in the queue: a run without a sink leaves
// them to the next run, and a sink that fails gets them again, in order, with the next hand-over.
TEST(AnalyticsServiceTest, UndeliveredEventsWaitInTheQueueForTheNextRunOrTheNextTry) {
  analytics_test::TempDir dir;
  {
    EngineWorld world;
    std::string error;
    ASSERT_TRUE(world.GetSubsystem<AnalyticsService>().Open(dir.File("save.analytics.db"), nullptr, error)) << error;
    world.GetSubsystem<AnalyticsService>().Design("kept 1");
    world.GetSubsystem<AnalyticsService>().Design("kept 2");
  }
  struct FailingOnce final : engine::AnalyticsSink {
    std::shared_ptr<analytics_test::Delivered> into;
    int calls = 0;
    bool Send(std::string_view, std::span<const engine::QueuedEvent> events, std::string& error) override {
      if (calls++ == 0) {
        error = "the endpoint is away";
        return false;
      }
      std::lock_guard lock(into->mutex);
      into->events.insert(into->events.end(), events.begin(), events.end());
      return true;
    }
  };
  auto delivered = std::make_shared<analytics_test::Delivered>();
  auto sink = std::make_unique<FailingOnce>();
  sink->into = delivered;
  EngineWorld world;
  auto& analytics = world.GetSubsystem<AnalyticsService>();
  std::string error;
  ASSERT_TRUE(analytics.Open(dir.File("save.analytics.db"), std::move(sink), error)) << error;
  analytics.Design("new");
  analytics.Flush();
  EXPECT_EQ(delivered->Names(), (std::vector<std::string>{"kept 1", "kept 2", "new"}));
}

// Another program holds the queue locked for a whole run: its events (a once-only one among them)
// are kept beside the queue and reach the sink at the first start that can queue them, after those
// of a run that found the queue still locked, in the order recorded, each once.
TEST(AnalyticsServiceTest, EventsTheQueueRefusedToTheEndAreKeptForTheNextStart) {
  analytics_test::TempDir dir;
  const std::string queue = dir.File("save.analytics.db"), held = dir.File("save.analytics.held.db");
  { ProgramRun(dir).Analytics().Design("before"); }  // makes the queue
  store_test::RawDatabase other(queue);
  other.Exec("BEGIN IMMEDIATE");
  for (const char* name : {"locked 1", "locked 2"}) {
    ProgramRun run(dir);
    run.LaunchOnce();
    run.Analytics().Design(name);
    run.world.Step();
    const engine::AnalyticsLeftover left = run.Analytics().Finish();
    EXPECT_EQ(left.queued, 0u);
    EXPECT_EQ(left.lost, 0u);
    EXPECT_EQ(left.heldPath, held);
    EXPECT_NE(left.why.find("locked"), std::string::npos) << left.why;
  }
  EXPECT_TRUE(fs::exists(held));
  other.Exec("ROLLBACK");
  {
    ProgramRun run(dir);
    run.LaunchOnce();  // the marker was saved with the first locked run
    run.Analytics().Design("after");
    EXPECT_EQ(run.Analytics().Finish().Undelivered(), 0u);
  }
  EXPECT_FALSE(fs::exists(held));
  const auto events = Events(dir.File("events.jsonl"));
  const std::vector<std::string> names{"before", "FirstTimeGameLaunched", "locked 1", "locked 2", "after"};
  ASSERT_EQ(Names(dir.File("events.jsonl")), names);
  for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i]["seq"], i + 1);
}

TEST(AnalyticsServiceTest, AFileThatIsNotAQueueIsKeptAsideAndAFreshQueueStarts) {
  analytics_test::TempDir dir;
  std::ofstream(dir.File("save.analytics.db")) << "not a database at all, just some text that is long enough";
  {
    ProgramRun run(dir);
    run.Analytics().Design("fresh");
  }
  EXPECT_EQ(Names(dir.File("events.jsonl")), std::vector<std::string>{"fresh"});
  int aside = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(dir.File(""))))
    aside += entry.path().filename().string().starts_with("save.analytics.db.broken-");
  EXPECT_EQ(aside, 1);
}

// SQLite files in the rollback journal, as other programs leave them: switching one to the
// write-ahead log rewrites its header, so every check comes before the switch.
struct ForeignQueueCase {
  const char* name;
  const char* sql;
};

const ForeignQueueCase kForeign[] = {
    {"AnotherProgramsDatabase",
     "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes (text) "
     "VALUES ('keep me')"},
    {"OurIdsOtherTables",
     "CREATE TABLE meta (install TEXT); CREATE TABLE events (seq INTEGER); PRAGMA "
     "application_id = 1330796097; PRAGMA user_version = 1"},
    {"OurIdsNoMarkers",
     "CREATE TABLE meta (install TEXT NOT NULL, next_seq INTEGER NOT NULL); CREATE TABLE events "
     "(seq INTEGER PRIMARY KEY, unix_ms INTEGER NOT NULL, kind TEXT NOT NULL, name TEXT NOT NULL, "
     "value REAL NOT NULL, status TEXT NOT NULL, score INTEGER NOT NULL); PRAGMA application_id = "
     "1330796097; PRAGMA user_version = 1"},
};

void PrintTo(const ForeignQueueCase& c, std::ostream* os) { *os << c.name; }

class ForeignQueueTest : public ::testing::TestWithParam<ForeignQueueCase> {};

TEST_P(ForeignQueueTest, IsKeptAsideByteForByteAndAFreshQueueStarts) {
  analytics_test::TempDir dir;
  const std::string path = dir.File("save.analytics.db");
  {
    store_test::RawDatabase db(path);
    db.Exec("PRAGMA journal_mode = DELETE");
    db.Exec(GetParam().sql);
  }
  const std::string bytes = store_test::ReadBytes(path);
  ASSERT_EQ(bytes[18], 1) << "the case must be in the rollback journal (file format 1)";
  {
    ProgramRun run(dir);
    run.Analytics().Design("fresh");
  }
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(fs::path(dir.File(""))))
    if (entry.path().filename().string().starts_with("save.analytics.db.broken-")) aside.push_back(entry.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(store_test::ReadBytes(aside.front().string()) == bytes) << "the file kept aside was changed";
  EXPECT_FALSE(fs::exists(aside.front().string() + "-wal"));
  EXPECT_EQ(Names(dir.File("events.jsonl")), std::vector<std::string>{"fresh"});
}

INSTANTIATE_TEST_SUITE_P(AnalyticsService, ForeignQueueTest, ::testing::ValuesIn(kForeign),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
