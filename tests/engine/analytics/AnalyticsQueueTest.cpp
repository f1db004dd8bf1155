// Queue files whose tables are not the ones this build writes: each is refused as not a queue
// (which the service keeps aside before it starts a fresh one), never a crash.
#include "engine/analytics/AnalyticsQueue.h"

#include <gtest/gtest.h>

#include <string>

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
