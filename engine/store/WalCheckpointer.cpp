#include "engine/store/WalCheckpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SQLite's automatic checkpoint length, given back to a connection that is no longer looked after.
constexpr int kAutomaticPages = 1000;

// `copied`: the log frames now in the file (a passive checkpoint may copy none while a commit runs).
int CheckpointPassive(sqlite3* db, int& copied) {
  int logFrames = 0;
  return sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
}

}  // namespace

bool WalCheckpointer::Start(SqliteDatabase& db, const std::string& path, Limits limits, std::string& why) {
  Stop();
  if (sqlite3_threadsafe() == 0) {
    why = "this SQLite is built without threads";
    return false;
  }
  // The connection only reads the file's header here: that opens its view of the log, without
  // which a checkpoint on a connection that has read nothing would find no log to copy.
  long long version = 0;
  if (own_.Open(path) != SQLITE_OK || own_.QueryInt("PRAGMA user_version", version) != SQLITE_OK) {
    why = own_.Message();
    own_.Close();
    return false;
  }
  limits_ = limits;
  path_ = path;
  main_ = db.Handle();
  wanted_ = stopping_ = warnedLong_ = false;
  // The hook replaces SQLite's automatic checkpoint, which is itself a hook of this kind.
  sqlite3_wal_hook(main_, &WalCheckpointer::OnCommit, this);
  thread_ = std::thread([this] { Run(); });
  return true;
}

void WalCheckpointer::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  sqlite3_interrupt(own_.Handle());
  wake_.notify_one();
  thread_.join();
  own_.Close();
  sqlite3_wal_autocheckpoint(main_, kAutomaticPages);
  main_ = nullptr;
}

int WalCheckpointer::OnCommit(void* self, sqlite3* db, const char* /*schema*/, int pages) {
  static_cast<WalCheckpointer*>(self)->Committed(db, pages);
  return SQLITE_OK;  // the commit has happened whatever a checkpoint does
}

void WalCheckpointer::Committed(sqlite3* db, int pages) {
  ReportThreadError();
  if (pages >= limits_.mainThreadPages) {
    // Told once per stretch: a log that cannot be copied (another program reading an old state)
    // would otherwise repeat the line at every commit.
    if (!warnedLong_)
      Log::Warning(
          "[KeyValueStore] '{}': the write-ahead log reached {} pages before the background "
          "checkpoint copied it; checkpointing on the committing thread",
          path_, pages);
    warnedLong_ = true;
    int copied = 0;
    if (CheckpointPassive(db, copied) == SQLITE_OK) ++mainThread_;
    return;
  }
  warnedLong_ = false;
  if (pages < limits_.backgroundPages) return;
  {
    std::lock_guard lock(mutex_);
    wanted_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) return;
    wanted_ = false;
    copying_ = true;
    lock.unlock();
    int copied = 0;
    const int rc = CheckpointPassive(own_.Handle(), copied);
    // BUSY: another checkpoint holds the log (a commit past the limit); the next wake tries again.
    // Only a checkpoint that copied frames counts as one.
    if (rc == SQLITE_OK && copied > 0)
      ++background_;
    else if (rc != SQLITE_BUSY && rc != SQLITE_INTERRUPT)
      threadError_.store(rc);
    lock.lock();
    copying_ = false;
  }
}

bool WalCheckpointer::Idle() {
  std::lock_guard lock(mutex_);
  return !wanted_ && !copying_;
}

// The log belongs to the frame loop's thread: a failure on the checkpoint thread is told there.
void WalCheckpointer::ReportThreadError() {
  if (const int rc = threadError_.exchange(0); rc != 0)
    Log::Warning("[KeyValueStore] '{}': a background checkpoint failed ({}); the log is kept and copied later", path_,
                 sqlite3_errstr(rc));
}

}  // namespace engine
