// KeyValueStore costs that a frame pays: a burst of sets, the commit of a batch of dirty keys to a
// file, the longest commit of a long stretch of play, and a read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

constexpr int kKeys = 1000;

std::vector<std::string> MakeKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("zone." + std::to_string(i % 12) + ".block." + std::to_string(i));
  return keys;
}

// A store file in /tmp that is removed with its log when the benchmark ends.
class TempStore {
 public:
  TempStore() : path_("/tmp/orvane-bench-store-" + std::to_string(getpid()) + ".db") {
    std::string error;
    store_ = engine::KeyValueStore::Open(path_, error);
    if (!store_) engine::Log::Error("{}", error);
  }
  ~TempStore() {
    store_.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }
  engine::KeyValueStore& operator*() { return *store_; }
  engine::KeyValueStore* operator->() { return store_.get(); }

 private:
  std::string path_;
  std::unique_ptr<engine::KeyValueStore> store_;
};

std::unique_ptr<engine::KeyValueStore> MemoryStore() {
  std::string error;
  return engine::KeyValueStore::Open(":memory:", error);
}

// 1,000 sets of keys that were clean: each one also lists its key as dirty.
void BM_ThousandSetsInOneFrame(benchmark::State& state) {
  const auto keys = MakeKeys();
  auto store = MemoryStore();
  int value = 0;
  for (const auto& key : keys) store->SetInt(key, 0);
  for (auto _ : state) {
    state.PauseTiming();
    store->Flush();
    state.ResumeTiming();
    ++value;
    for (const auto& key : keys) store->SetInt(key, value);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
// A fixed count: the untimed flush between frames costs a hundred times the timed sets, and the
// default would run it until the sets alone add up to half a second.
BENCHMARK(BM_ThousandSetsInOneFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// One transaction writing 1,000 dirty keys to a file: what EndFrame pays when the interval passed.
void BM_CommitThousandDirtyKeys(benchmark::State& state) {
  const auto keys = MakeKeys();
  TempStore store;
  int value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++value;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i % 3 == 0)
        store->SetInt(keys[i], value);
      else if (i % 3 == 1)
        store->SetFloat(keys[i], static_cast<float>(value) * 0.5f);
      else
        store->SetString(keys[i], "value " + std::to_string(value));
    }
    state.ResumeTiming();
    store->Flush();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_CommitThousandDirtyKeys)->Unit(benchmark::kMillisecond);

// Commits of a few changed keys with a moment of other work between them, as frames of play
// commit, over a stretch long enough for the log to pass 1,000 pages several times: the longest
// commit is the one the log's checkpoint would land in, were it not on a thread of its own (it
// waits for the disk to sync the file). What stays on the committing thread is SQLite's sync of
// the log's header when the first commit after a whole checkpoint starts the log over.
void BM_LongestCommitPastCheckpoints(benchmark::State& state) {
  constexpr int kCommits = 1500;  // some 6,000 pages of log
  const auto keys = MakeKeys();
  TempStore store;
  store->SetCommitInterval(0.0);
  double longest = 0.0;
  for (auto _ : state) {
    for (int commit = 0; commit < kCommits; ++commit) {
      // Keys spread over the table, so each commit writes a few pages of its own.
      for (int k = 0; k < 4; ++k)
        store->SetString(keys[static_cast<std::size_t>((commit * 37 + k * 251) % kKeys)], std::string(600, 'a' + k));
      const auto start = std::chrono::steady_clock::now();
      store->EndFrame(commit);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, ms);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the rest of the frame
    }
  }
  state.counters["longest_commit_ms"] = longest;
}
BENCHMARK(BM_LongestCommitPastCheckpoints)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadInt(benchmark::State& state) {
  const auto keys = MakeKeys();
  auto store = MemoryStore();
  for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_ReadInt);

void BM_ReadMissingKey(benchmark::State& state) {
  auto store = MemoryStore();
  for (const auto& key : MakeKeys()) store->SetInt(key, 1);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("zone.3.block.missing", 5));
}
BENCHMARK(BM_ReadMissingKey);

}  // namespace

BENCHMARK_MAIN();
