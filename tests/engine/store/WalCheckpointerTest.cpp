// The write-ahead log is copied back into the file by the checkpoint thread, never by the commit
// (SQLite's automatic checkpoint is off); a log the thread does not keep short is checkpointed by
// the commit past the main-thread limit; a kill during checkpoints leaves an intact file holding
// the last commit.
#include "engine/store/WalCheckpointer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/store/SqliteFileSetup.h"
#include "engine/store/StoreTestSupport.h"

namespace {

using engine::SqliteDatabase;
using engine::WalCheckpointer;
using store_test::TempDir;
namespace fs = std::filesystem;

constexpr int kRowsPerCommit = 10;  // of one page each: a commit adds about ten pages to the log
constexpr int kNever = 1 << 30;

// A WAL file with one table, as the store sets its file up.
void OpenLogged(SqliteDatabase& db, const std::string& path) {
  ASSERT_EQ(db.Open(path), SQLITE_OK) << db.Message();
  std::string mode;
  ASSERT_EQ(engine::SqliteFileSetup::UseWriteAheadLog(db, mode), SQLITE_OK) << db.Message();
  ASSERT_EQ(mode, "wal");
  ASSERT_EQ(db.Exec("CREATE TABLE IF NOT EXISTS t(k INTEGER PRIMARY KEY, batch INTEGER, v BLOB)"), SQLITE_OK);
}

// One transaction that writes rows first..first+count-1 with the batch number, each row a page.
std::string BatchSql(int first, int count, int batch) {
  return "BEGIN; WITH RECURSIVE s(k) AS (SELECT " + std::to_string(first) +
         " UNION ALL SELECT k + 1 FROM s WHERE k < " + std::to_string(first + count - 1) +
         ") INSERT OR REPLACE INTO t SELECT k, " + std::to_string(batch) + ", zeroblob(3000) FROM s; COMMIT;";
}

void CommitBatch(SqliteDatabase& db, int batch) {
  ASSERT_EQ(db.Exec(BatchSql(batch * kRowsPerCommit, kRowsPerCommit, batch)), SQLITE_OK) << db.Message();
}

long long RowsInFileAlone(const TempDir& dir, const std::string& path) {
  return store_test::RowsInFileAlone(dir, path, "t");
}

// Waits (at most a generous while, for a loaded machine) until the thread has checkpointed.
bool AwaitBackgroundCheckpoint(const WalCheckpointer& checkpointer, long long after = 0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (checkpointer.BackgroundCheckpoints() <= after && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return checkpointer.BackgroundCheckpoints() > after;
}

bool AwaitIdle(WalCheckpointer& checkpointer) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!checkpointer.Idle() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return checkpointer.Idle();
}

// A file set up as the store sets up its own, with its checkpoint thread.
struct LoggedFile {
  TempDir dir;
  std::string path = dir.File("save.db");
  SqliteDatabase db;
  WalCheckpointer checkpointer;

  bool Start(WalCheckpointer::Limits limits) {
    OpenLogged(db, path);
    std::string why;
    const bool started = checkpointer.Start(db, path, limits, why);
    EXPECT_TRUE(started) << why;
    return started && !::testing::Test::HasFatalFailure();
  }
};

struct LimitCase {
  const char* name;
  WalCheckpointer::Limits limits;
  bool background;  // the thread checkpoints
  bool mainThread;  // the commits checkpoint
};

class WalCheckpointerLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(WalCheckpointerLimits, DecideWhoCopiesTheLogIntoTheFile) {
  const LimitCase& c = GetParam();
  LoggedFile file;
  ASSERT_TRUE(file.Start(c.limits));
  auto& [dir, path, db, checkpointer] = file;
  store_test::LogRecorder warnings(engine::LogLevel::Warning);
  constexpr int kBatches = 150;  // some 1,500 pages: past SQLite's own automatic checkpoint
  for (int batch = 0; batch < kBatches; ++batch) CommitBatch(db, batch);
  if (c.background) {
    EXPECT_TRUE(AwaitBackgroundCheckpoint(checkpointer));
  }
  // A checkpoint interrupted by Stop() leaves the file alone half copied (the log still holds the
  // pages, so the store is sound, but the file read without it is not): stop between checkpoints.
  EXPECT_TRUE(AwaitIdle(checkpointer));
  checkpointer.Stop();  // nothing copies while the file is looked at

  EXPECT_EQ(checkpointer.BackgroundCheckpoints() > 0, c.background);
  EXPECT_EQ(checkpointer.MainThreadCheckpoints() > 0, c.mainThread);
  // Once per stretch of a long log, not at every commit of it.
  const int told = warnings.CountContaining("checkpointing on the committing thread");
  EXPECT_EQ(told > 0, c.mainThread);
  EXPECT_LE(told, checkpointer.MainThreadCheckpoints());
  // Without any checkpoint every row is in the log alone, however long it grew.
  EXPECT_EQ(RowsInFileAlone(dir, path) > 0, c.background || c.mainThread);
  // A commit that checkpoints keeps the log to its limit (plus the commit that crossed it).
  // (Without it the log would hold all 1,500 pages.)
  constexpr std::uintmax_t kFrameBytes = 4096 + 24;
  if (c.mainThread) {
    EXPECT_LT(fs::file_size(path + "-wal"), 2 * (c.limits.mainThreadPages + 2 * kRowsPerCommit) * kFrameBytes);
  }
  long long rows = 0;
  ASSERT_EQ(db.QueryInt("SELECT count(*) FROM t", rows), SQLITE_OK);
  EXPECT_EQ(rows, kBatches * kRowsPerCommit);
}

const LimitCase kLimitCases[] = {
    {"TheThreadPastItsLimit", {.backgroundPages = 100, .mainThreadPages = kNever}, true, false},
    {"NobodyBelowBothLimits", {.backgroundPages = kNever, .mainThreadPages = kNever}, false, false},
    {"TheCommitWhenTheThreadFallsBehind", {.backgroundPages = kNever, .mainThreadPages = 100}, false, true},
};
INSTANTIATE_TEST_SUITE_P(WalCheckpointer, WalCheckpointerLimits, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WalCheckpointer, StopsAtOnceAndHandsTheConnectionBackItsAutomaticCheckpoint) {
  LoggedFile file;
  ASSERT_TRUE(file.Start({.backgroundPages = 1, .mainThreadPages = kNever}));
  auto& [dir, path, db, checkpointer] = file;
  // Every commit wakes the thread; stopping while it copies interrupts it and loses nothing.
  for (int batch = 0; batch < 20; ++batch) CommitBatch(db, batch);
  checkpointer.Stop();
  EXPECT_FALSE(checkpointer.Running());
  // Given back: SQLite's own checkpoint at 1,000 pages runs inside the commit again.
  for (int batch = 20; batch < 150; ++batch) CommitBatch(db, batch);
  EXPECT_GT(RowsInFileAlone(dir, path), 20 * kRowsPerCommit);
  EXPECT_EQ(store_test::RawDatabase(path).QueryText("PRAGMA integrity_check"), "ok");
}

TEST(WalCheckpointer, AFileThatCannotBeOpenedAgainGivesNoThreadAndSaysWhy) {
  SqliteDatabase db;
  ASSERT_EQ(db.Open(":memory:"), SQLITE_OK);
  WalCheckpointer checkpointer;
  std::string why;
  EXPECT_FALSE(checkpointer.Start(db, "/nonexistent-folder/save.db", {}, why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(checkpointer.Running());
}

// Runs in the child: commits batches with the thread checkpointing after nearly every one, until
// killed (or a deadline). A byte on `committed` after each commit tells the parent how far it got.
[[noreturn]] void RunWriter(const std::string& path, int committed) {
  SqliteDatabase db;
  std::string mode, why;
  if (db.Open(path) != SQLITE_OK || engine::SqliteFileSetup::UseWriteAheadLog(db, mode) != SQLITE_OK) _exit(2);
  db.Exec("CREATE TABLE IF NOT EXISTS t(k INTEGER PRIMARY KEY, batch INTEGER, v BLOB)");
  WalCheckpointer checkpointer;
  if (!checkpointer.Start(db, path, {.backgroundPages = 30, .mainThreadPages = 400}, why)) _exit(3);
  long long last = 0;
  db.QueryInt("SELECT coalesce(max(batch), 0) FROM t", last);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int batch = static_cast<int>(last) + 1; std::chrono::steady_clock::now() < deadline; ++batch) {
    // The same rows each time, so a whole batch is every row carrying one number.
    if (db.Exec(BatchSql(0, 40, batch)) != SQLITE_OK) _exit(4);
    const char tick = 1;
    if (write(committed, &tick, 1) < 0) {
    }  // a full pipe or a gone parent changes nothing here
  }
  _exit(0);  // skips destructors and leak checks inherited from the parent
}

TEST(WalCheckpointer, AKillDuringCheckpointsLeavesAnIntactFileWithTheLastCommit) {
  TempDir dir;
  const std::string path = dir.File("save.db");
  std::mt19937 random(20270103);  // fixed, so a failure repeats
  std::uniform_int_distribution<int> delayMs(20, 150);
  long long lastBatch = 0;
  for (int round = 0; round < 8; ++round) {
    // Every commit counted was sent after its commit: the file holds at least that many more.
    long long commits = 0;
    ASSERT_TRUE(store_test::KillWriterAfter([&](int fd) { RunWriter(path, fd); }, delayMs(random), commits))
        << "round " << round;
    store_test::RawDatabase file(path);
    EXPECT_EQ(file.QueryText("PRAGMA integrity_check"), "ok") << "round " << round;
    EXPECT_EQ(file.QueryText("SELECT count(DISTINCT batch) FROM t"), "1") << "round " << round;
    const long long batch = std::stoll(file.QueryText("SELECT max(batch) FROM t").value_or("0"));
    EXPECT_GE(batch, lastBatch + commits) << "round " << round;
    lastBatch = batch;
  }
  EXPECT_GT(lastBatch, 0);
}

}  // namespace
