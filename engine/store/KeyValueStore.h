#pragma once
// The game's persistent store: per key one 32-bit int, 32-bit float or text.
//
// An in-memory map is the truth: every write is visible to every later read at once, and reads
// never touch the disk or allocate (GetString copies into the returned string, as its type says).
// The SQLite file behind it is written behind: keys set or deleted since the last commit are
// "dirty" and go to the file in one transaction when EndFrame sees the commit interval passed,
// and at once on Flush, DeleteAll and destruction. The file is in WAL mode, so a kill at any
// moment keeps the last whole commit and loses at most what changed since. A failed commit (a
// full disk) logs an error and keeps the keys dirty for the next try. The log is copied back into
// the file by a thread of the store's own (WalCheckpointer), so a commit never waits for the disk
// to sync the file. A file deleted (or replaced) while the store has it open would take every later
// commit with it when the store closes: each commit first checks that the path still names the
// open file, and if not writes the whole store to a new file there, with a warning (a file found in
// its place is kept aside as a broken one is).
//
// Not thread-safe: one thread (the frame loop) owns a store.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreValue.h"

namespace engine {

class KeyValueStore {
 public:
  // Opens or creates the store at path (":memory:" for a store that lives in memory only).
  // A file that cannot be opened as a store (random bytes, truncated, a SQLite database of another
  // schema) is renamed aside to "<path>.broken-YYYYMMDD-HHMMSS" (kept), a warning is logged naming
  // both paths, and a fresh store is created. Returns nullptr and fills error only when no store
  // can be created at that path at all (missing folder, unwritable folder): error says which path
  // and why, or when another program holds the file locked (error says it is in use).
  static std::unique_ptr<KeyValueStore> Open(const std::string& path, std::string& error);
  ~KeyValueStore();  // flushes
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A read of a missing key returns the default. A read of a key that holds another type returns
  // the default too and logs a warning, once per key.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // A set replaces whatever the key held, of any type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();  // also commits at once
  // Keeps the whole store as it is now in a file of its own and goes on with an empty one: every
  // change is committed, the file is moved aside as a broken one would be (movedTo names it) and
  // a fresh file takes its place. A store in memory is only emptied (movedTo stays empty). False,
  // with error filled and the store unchanged, when the commit or the move fails.
  bool StartOver(std::string& movedTo, std::string& error);

  // realtimeSeconds: a clock that never scales or pauses (realtimeSinceStartup). The first call
  // starts the interval; a clock that goes back restarts it.
  void EndFrame(double realtimeSeconds);
  // Commits every dirty key now (pause, quit, signals call this). False when the file refused the
  // commit (another program holds its lock, a full disk): the keys stay dirty for the next try.
  bool Flush();
  // Writes nothing more: the file keeps what the last commit left, and the changes since stay in
  // memory only (a run that stops on content it could not read must not save what it did without
  // it). Every later commit fails, as the closing one does.
  void Abandon();
  // Whether the file may not yet hold key's present value or its deletion.
  bool HasUnsavedChange(std::string_view key) const;
  // Changes not yet in the file (a pending delete-all counts as one).
  std::size_t UnsavedCount() const;
  void SetCommitInterval(double seconds);  // default 0.25 s; 0 commits at every EndFrame
  // Commits that wrote changes to the file since it was opened: a copy of the file taken elsewhere
  // (a browser's IndexedDB) is out of date when this has moved on.
  std::uint64_t CommitCount() const { return commits_; }
  std::size_t Size() const;
  std::vector<std::string> Keys() const;  // sorted
  const std::string& Path() const;

 private:
  struct Entry {
    StoreValue value;
    bool dirty = false;
    mutable bool warned = false;  // a type mismatch was reported for this key
  };
  // Transparent, so find() takes a string_view and a read builds no std::string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Map = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  explicit KeyValueStore(std::string path);
  StoreDatabase::OpenResult OpenFile();
  template <class T>
  const T* Find(std::string_view key, StoreType wanted) const;
  void WarnMismatch(const std::string& key, const Entry& entry, StoreType wanted) const;
  Entry& Slot(std::string_view key);
  bool Commit();
  bool WriteAnewIfMoved();
  void ClearDirty();

  std::string path_;
  StoreDatabase database_;
  Map entries_;  // deleted keys stay (StoreType::None) until their deletion is committed
  // Nodes of entries_: their addresses survive rehashing, and none is erased while listed here.
  std::vector<Map::value_type*> dirty_;
  std::vector<StoreChange> changes_;  // reused by every commit
  std::size_t liveCount_ = 0;
  bool clearPending_ = false;  // DeleteAll has not reached the file yet
  bool failing_ = false;       // the last commit failed; the error was logged once
  bool fileLost_ = false;      // the open file was deleted or replaced and no new one could be made yet
  bool abandoned_ = false;     // Abandon was called: nothing is written any more
  double interval_ = 0.25;
  std::optional<double> lastCommit_;
  std::uint64_t commits_ = 0;
};

}  // namespace engine
