// Queue files whose tables are not the ones this build writes: each is refused as not a queue
// (which the service keeps aside before it starts a fresh one), never a crash.
#include "engine/analytics/AnalyticsQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics/AnalyticsTestSupport.h"
#include "engine/store/StoreTestSupport.h"

namespace {

using engine::AnalyticsQueue;

// A real queue with one event waiting and one marker.
void WriteQueue(const std::string& path) {
  AnalyticsQueue queue;
  ASSERT_EQ(queue.Open(path).status, AnalyticsQueue::Status::Ok);
  engine::QueueBatch batch;
  batch.events.push_back({queue.NextSeq(), engine::AnalyticsEvent::Design("Tutorial:Done")});
  batch.addMarkers.push_back("AnalyticsLog-Tutorial");
  std::string error;
  ASSERT_TRUE(queue.Commit(batch, error)) << error;
}

struct AlteredQueueCase {
  const char* name;
  const char* sql;  // run on a real queue
};

const AlteredQueueCase kAltered[] = {
    // Found by fuzzing: the installation's row could not be read nor written, and writing it
    // dereferenced a statement that had failed to prepare.
    {"MetaColumnRenamed", "ALTER TABLE meta RENAME COLUMN install TO in$tall"},
    {"MetaColumnMissing", "ALTER TABLE meta DROP COLUMN next_seq"},
    {"EventsColumnRenamed", "ALTER TABLE events RENAME COLUMN name TO label"},
    {"MarkersMissing", "DROP TABLE markers"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const AlteredQueueCase& c, std::ostream* os) { *os << c.name; }

class AlteredQueueTest : public ::testing::TestWithParam<AlteredQueueCase> {};

TEST_P(AlteredQueueTest, IsNotAQueueAndSaysTheTablesDoNotMatch) {
  analytics_test::TempDir dir;
  const std::string path = dir.File("queue.db");
  WriteQueue(path);
  store_test::RawDatabase(path).Exec(GetParam().sql);
  AnalyticsQueue queue;
  const auto result = queue.Open(path);
  EXPECT_EQ(result.status, AnalyticsQueue::Status::NotAQueue);
  EXPECT_NE(result.reason.find("do not match this build"), std::string::npos) << result.reason;
}

INSTANTIATE_TEST_SUITE_P(AnalyticsQueue, AlteredQueueTest, ::testing::ValuesIn(kAltered),
                         [](const auto& info) { return std::string(info.param.name); });

// A queue written before events carried their play time (layout 1) is still ours: it gains the
// column, its waiting event and marker stay (the event's play unknown), and new events keep theirs.
TEST(AnalyticsQueueTest, AQueueOfLayoutOneGainsThePlayColumnAndKeepsWhatWaits) {
  analytics_test::TempDir dir;
  const std::string path = dir.File("queue.db");
  {
    store_test::RawDatabase db(path);
    db.Exec(
        "CREATE TABLE meta (install TEXT NOT NULL, next_seq INTEGER NOT NULL);"
        "CREATE TABLE events (seq INTEGER PRIMARY KEY, unix_ms INTEGER NOT NULL, kind TEXT NOT NULL,"
        " name TEXT NOT NULL, value REAL NOT NULL, status TEXT NOT NULL, score INTEGER NOT NULL);"
        "CREATE TABLE markers (key TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
        "INSERT INTO meta VALUES ('0123456789abcdef0123456789abcdef', 2);"
        "INSERT INTO events VALUES (1, 1700000000000, 'design', 'FirstTimeGameLaunched', 0, 'Start', 0);"
        "INSERT INTO markers VALUES ('UniqueKey-FirstTimeGameLaunched');"
        "PRAGMA application_id = 1330796097; PRAGMA user_version = 1;");
  }
  AnalyticsQueue queue;
  const auto result = queue.Open(path);
  ASSERT_EQ(result.status, AnalyticsQueue::Status::Ok) << result.reason;
  EXPECT_EQ(queue.InstallId(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(queue.NextSeq(), 2);
  engine::QueueBatch batch;
  batch.events.push_back({2, engine::AnalyticsEvent::Design("FirstTimeInput")});
  batch.events.back().event.play = 7.5;
  std::string error;
  ASSERT_TRUE(queue.Commit(batch, error)) << error;
  std::vector<engine::QueuedEvent> events;
  std::vector<std::string> markers;
  ASSERT_TRUE(queue.ReadEvents(events, error)) << error;
  ASSERT_TRUE(queue.ReadMarkers(markers, error)) << error;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event.name, "FirstTimeGameLaunched");
  EXPECT_LT(events[0].event.play, 0.0) << "recorded before play times were kept";
  EXPECT_DOUBLE_EQ(events[1].event.play, 7.5);
  EXPECT_EQ(markers, std::vector<std::string>{"UniqueKey-FirstTimeGameLaunched"});
  EXPECT_EQ(store_test::RawDatabase(path).QueryText("PRAGMA user_version"), "2");
}

// SQLite takes some such files for an empty database ("S" among them); writing a queue over one
// would lose its bytes.
TEST(AnalyticsQueueTest, AFileShorterThanAHeaderIsNotAQueueAndIsLeftAsItWas) {
  analytics_test::TempDir dir;
  const std::string path = dir.File("queue.db");
  for (const std::string bytes : {"S", "SQLite", "x"}) {
    store_test::WriteBytes(path, bytes);
    AnalyticsQueue queue;
    const auto result = queue.Open(path);
    EXPECT_EQ(result.status, AnalyticsQueue::Status::NotAQueue) << bytes;
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(store_test::ReadBytes(path), bytes);
  }
}

}  // namespace
