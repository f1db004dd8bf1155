// A writer process is killed with SIGKILL at random moments, over and over, while it commits
// batches. After each kill the file must be intact and hold one whole batch: every key carries
// its batch number, so a half-written batch would show as keys that disagree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestSupport.h"

namespace {

using engine::KeyValueStore;

constexpr int kKeysPerType = 60;

std::string Key(char type, int i) { return std::string(1, type) + std::to_string(i); }

void WriteBatch(KeyValueStore& store, int batch) {
  for (int i = 0; i < kKeysPerType; ++i) {
    store.SetInt(Key('i', i), batch);
    store.SetFloat(Key('f', i), static_cast<float>(batch) + 0.5f);
    store.SetString(Key('t', i), "batch " + std::to_string(batch));
  }
}

// Runs in the child: continues from the batch the file holds and commits until killed (or until
// a deadline, so a parent that died first leaves no process behind). A byte on `committed` after
// each commit lets the parent time its kill from the first commit rather than from the fork, so a
// loaded machine that is slow to start the child still sees kills among the commits.
[[noreturn]] void RunWriter(const std::string& path, int committed) {
  std::string error;
  auto store = KeyValueStore::Open(path, error);
  if (!store) _exit(2);
  store->SetCommitInterval(0.0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  double frameTime = 0.0;
  for (int batch = store->GetInt("i0") + 1; std::chrono::steady_clock::now() < deadline; ++batch) {
    WriteBatch(*store, batch);
    // Alternate both commit paths: the frame-end commit and an explicit flush.
    if (batch % 2 == 0)
      store->Flush();
    else
      store->EndFrame(frameTime += 1.0);
    const char tick = 1;
    if (write(committed, &tick, 1) < 0) {
    }  // a full pipe or a gone parent changes nothing here
  }
  _exit(0);  // skips destructors and leak checks inherited from the parent
}

// The batch number the file holds whole, 0 for an empty store; fails the test on a mixed batch.
int CheckOneWholeBatch(const std::string& path) {
  std::string error;
  auto store = KeyValueStore::Open(path, error);
  EXPECT_NE(store, nullptr) << error;
  if (!store || store->Size() == 0) return 0;
  EXPECT_EQ(store->Size(), 3u * kKeysPerType);
  const int batch = store->GetInt("i0");
  for (int i = 0; i < kKeysPerType; ++i) {
    EXPECT_EQ(store->GetInt(Key('i', i)), batch) << i;
    EXPECT_EQ(store->GetFloat(Key('f', i)), static_cast<float>(batch) + 0.5f) << i;
    EXPECT_EQ(store->GetString(Key('t', i)), "batch " + std::to_string(batch)) << i;
  }
  return batch;
}

TEST(KeyValueStoreKill, AKilledWriterLeavesAnIntactFileWithOneWholeBatch) {
  store_test::TempDir dir;
  const std::string path = dir.File("save.db");
  std::mt19937 random(20240611);  // fixed, so a failure repeats
  std::uniform_int_distribution<int> delayMs(10, 120);
  int lastBatch = 0;
  for (int round = 0; round < 12; ++round) {
    long long commits = 0;
    ASSERT_TRUE(store_test::KillWriterAfter([&](int fd) { RunWriter(path, fd); }, delayMs(random), commits))
        << "round " << round;

    // Look with a plain connection first, before the store could move anything aside.
    EXPECT_EQ(store_test::RawDatabase(path).QueryText("PRAGMA integrity_check"), "ok") << "round " << round;
    const int batch = CheckOneWholeBatch(path);
    EXPECT_TRUE(dir.FilesStartingWith("save.db.broken-").empty()) << "round " << round;
    // A committed batch is never lost to a kill: the next writer starts from it, and each commit
    // it reported is in the file.
    EXPECT_GE(batch, lastBatch + commits) << "round " << round;
    lastBatch = batch;
  }
  EXPECT_GT(lastBatch, 0) << "no batch was ever committed: the kills came too early to test anything";
}

}  // namespace
