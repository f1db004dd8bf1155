#pragma once
// Copies a WAL file's log back into the database on a thread of its own. SQLite's automatic
// checkpoint runs inside the commit that grows the log past 1,000 pages and waits there for the
// disk to sync the file: on the frame loop that is a frame of 10 ms on a quiet disk and of most of
// a second on a busy one. Here the commit only notes the log's length; past the background limit
// it wakes the thread, which checkpoints over its own connection in PASSIVE mode (it never takes
// the write lock, so commits go on meanwhile). Should the thread fall behind, the commit that
// takes the log past the main-thread limit checkpoints itself, so the log stays bounded.
//
// A checkpoint only copies whole committed pages that stay in the log until the copy is synced,
// so a kill at any moment, during one too, leaves the file as safe as SQLite's own checkpoint does.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/store/SqliteDatabase.h"

namespace engine {

class WalCheckpointer {
 public:
  struct Limits {
    int backgroundPages = 1000;   // log length that wakes the thread (where SQLite's own would run)
    int mainThreadPages = 10000;  // log length at which the commit checkpoints on its own thread
  };

  WalCheckpointer() = default;
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;
  ~WalCheckpointer() { Stop(); }

  // Takes over the checkpoints of db, an open connection in WAL mode to path: turns its automatic
  // checkpoint off and starts the thread. False, with why filled and db left checkpointing as
  // before, when the thread's connection cannot be opened.
  bool Start(SqliteDatabase& db, const std::string& path, Limits limits, std::string& why);
  // Interrupts a checkpoint under way (the pages it has not copied stay in the log), joins the
  // thread and hands db back its automatic checkpoint. Call before db closes.
  void Stop();
  bool Running() const { return thread_.joinable(); }

  // Checkpoints finished, by the thread and by commits past the main-thread limit.
  long long BackgroundCheckpoints() const { return background_.load(); }
  long long MainThreadCheckpoints() const { return mainThread_.load(); }
  // No checkpoint is wanted or under way: a Stop() now interrupts nothing, so the file alone holds
  // the state of the last checkpoint's commit rather than the half of a copy.
  bool Idle();

 private:
  static int OnCommit(void* self, sqlite3* db, const char* schema, int pages);
  void Committed(sqlite3* db, int pages);
  void Run();
  void ReportThreadError();

  Limits limits_;
  std::string path_;
  sqlite3* main_ = nullptr;
  SqliteDatabase own_;  // used by the thread only (and interrupted from outside)
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool copying_ = false;  // the thread is inside a checkpoint
  bool stopping_ = false;
  bool warnedLong_ = false;  // the main-thread checkpoint was logged; reset once the log is short
  std::atomic<long long> background_{0};
  std::atomic<long long> mainThread_{0};
  std::atomic<int> threadError_{0};  // a failure the thread saw, logged by the next commit
  std::thread thread_;
};

}  // namespace engine
