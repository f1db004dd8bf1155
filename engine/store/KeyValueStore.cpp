/*
 * Holds every key in memory and saves changes to a database file in batches. Opening loads the
 * rows into entries_, which answers all reads; sets and deletes go through Slot, which marks the
 * entry dirty and lists it in dirty_ for the next Commit. EndFrame commits at intervals, Flush and
 * the destructor at once. A deleted key stays as an empty entry until a commit has carried the
 * deletion to the file. An unusable file is moved aside at opening, and one that disappears or is
 * replaced later is written anew from memory.
 */
#include "engine/store/KeyValueStore.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/BrokenFileMover.h"

namespace engine {
namespace {

// SQLite's name for a database without a file, so the steps that check, move or replace files skip
// it.
constexpr std::string_view kMemoryPath = ":memory:";

// Whether a new file can be made in folder: tried for real, as permission bits do not tell
// (root ignores them; read-only mounts and special folders refuse anyway).
bool FolderTakesNewFiles(const std::filesystem::path& folder) {
  // mkstemp writes the name it picked over the X's, so the string must be modifiable; that same
  // name is then unlinked.
  std::string probe = (folder / ".orvane-write-check-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// SQLite's own message for a missing or unwritable folder is "unable to open database file"; say
// which folder and what is wrong with it.
std::string WhyCannotCreate(const std::string& path, const std::string& reason) {
  namespace fs = std::filesystem;
  if (path == kMemoryPath) return reason;
  // A bare name has an empty parent path; made absolute, "save.db" in /home/game gives the folder
  // /home/game.
  const fs::path file = fs::absolute(fs::path(path));
  const fs::path folder = file.parent_path();
  std::error_code ec;
  if (!fs::exists(folder, ec)) return fmt::format("folder '{}' does not exist", folder.string());
  if (!fs::is_directory(folder, ec)) return fmt::format("'{}' is not a folder", folder.string());
  // A missing file needs only the folder to be at fault. For a file that exists, the next check
  // also quotes SQLite's reason.
  if (!fs::exists(file, ec) && !FolderTakesNewFiles(folder))
    return fmt::format("folder '{}' cannot be written, so no new save can be made there", folder.string());
  // SQLite says "attempt to write a readonly database" when only the folder is read-only.
  if (!FolderTakesNewFiles(folder))
    return fmt::format("folder '{}' cannot be written, and a save keeps its journal beside it ({})", folder.string(),
                       reason);
  return reason;
}

std::string WhyCannotOpen(const std::string& path, const StoreDatabase::OpenResult& result) {
  // A busy file is told apart first, since the folder checks would say nothing useful about it.
  if (result.status == StoreDatabase::Status::InUse)
    return fmt::format("The save '{}' is in use by another program ({}); close that program and try again", path,
                       result.reason);
  return fmt::format("Cannot create a store at '{}': {}", path, WhyCannotCreate(path, result.reason));
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "Cannot create a store: the path is empty";
    return nullptr;
  }
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(path));
  StoreDatabase::OpenResult result = store->OpenFile();
  if (result.status == StoreDatabase::Status::NotAStore) {
    store.reset();  // closes the file before it is renamed
    std::string movedTo;
    if (!BrokenFileMover::MoveAside(path, movedTo, error)) {
      // MoveAside's reason is still in error here; it is formatted into the new message before the
      // assignment replaces it.
      error = fmt::format("Cannot create a store at '{}': it is not a store ({}) and {}", path, result.reason, error);
      return nullptr;
    }
    Log::Warning("[KeyValueStore] '{}' is not a usable store ({}); kept it as '{}' and started a fresh store", path,
                 result.reason, movedTo);
    // The fresh store gets one try. If it fails too, whatever the status, the check below reports
    // it instead of moving files again.
    store.reset(new KeyValueStore(path));
    result = store->OpenFile();
  }
  if (result.status != StoreDatabase::Status::Ok) {
    error = WhyCannotOpen(path, result);
    return nullptr;
  }
  return store;
}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() {
  // Last chance to save: what this commit cannot write is lost with the object. After Abandon
  // nothing is written, and the message appears only if changes were waiting.
  if (!Commit()) Log::Error("[KeyValueStore] Closed '{}' with {} change(s) unsaved", path_, dirty_.size());
}

bool KeyValueStore::StartOver(std::string& movedTo, std::string& error) {
  movedTo.clear();
  if (path_ == kMemoryPath) {
    DeleteAll();
    return true;
  }
  // Saved first, so the file kept aside holds the latest values; if that fails, nothing is moved
  // or forgotten.
  if (!Commit()) {
    error = fmt::format("'{}' could not be written before it was kept aside", path_);
    return false;
  }
  database_.Close();
  if (!BrokenFileMover::MoveAside(path_, movedTo, error)) {
    // The entries in memory have not been touched yet, so reopening the same file is enough to
    // carry on.
    const StoreDatabase::OpenResult back = database_.Open(path_);  // go on with the file as it was
    if (back.status != StoreDatabase::Status::Ok) error += "; reopening it failed too: " + back.reason;
    return false;
  }
  entries_.clear();
  dirty_.clear();
  liveCount_ = 0;
  clearPending_ = false;
  failing_ = false;
  const StoreDatabase::OpenResult result = OpenFile();
  if (result.status != StoreDatabase::Status::Ok) {
    error = WhyCannotOpen(path_, result);
    return false;
  }
  return true;
}

StoreDatabase::OpenResult KeyValueStore::OpenFile() {
  StoreDatabase::OpenResult result = database_.Open(path_);
  if (result.status != StoreDatabase::Status::Ok) return result;
  std::string error;
  const bool loaded = database_.Load(
      [this](std::string_view key, StoreValue value) { entries_.emplace(std::string(key), Entry{std::move(value)}); },
      error);
  if (!loaded) {
    // Rows read before the failure are dropped, so half a file does not pass for a whole one. The
    // NotAStore status then makes Open move the file aside.
    entries_.clear();
    return {StoreDatabase::Status::NotAStore, "cannot read its rows: " + error};
  }
  liveCount_ = entries_.size();
  return result;
}

template <class T>
const T* KeyValueStore::Find(std::string_view key, StoreType wanted) const {
  const auto it = entries_.find(key);
  // An empty value is a deletion waiting to be saved, and reads as a missing key.
  if (it == entries_.end() || TypeOf(it->second.value) == StoreType::None) return nullptr;
  // Types must match exactly: an int 3 read through GetFloat gives the default and a warning, not
  // 3.0.
  if (const T* value = std::get_if<T>(&it->second.value)) return value;
  WarnMismatch(it->first, it->second, wanted);
  return nullptr;
}

void KeyValueStore::WarnMismatch(const std::string& key, const Entry& entry, StoreType wanted) const {
  // One warning per entry, so a mismatched read in every frame does not flood the log.
  if (entry.warned) return;
  entry.warned = true;
  Log::Warning("[KeyValueStore] Key '{}' holds {}, read as {}", key, StoreTypeWithArticle(TypeOf(entry.value)),
               StoreTypeName(wanted));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key, StoreType::Int);
  return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key, StoreType::Float);
  return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key, StoreType::Text);
  return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && TypeOf(it->second.value) != StoreType::None;
}

// The entry a set writes into, already counted as live and listed as dirty.
KeyValueStore::Entry& KeyValueStore::Slot(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
  Entry& entry = it->second;
  // Counted before the caller has stored anything, so a caller must put a real value in or, like
  // DeleteKey, take the count back down.
  if (TypeOf(entry.value) == StoreType::None) ++liveCount_;
  // An entry is listed once however often it is set between commits. The list points into
  // entries_, so a listed entry must not be erased without dropping its pointer as well.
  if (!entry.dirty) {
    entry.dirty = true;
    dirty_.push_back(&*it);
  }
  return entry;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Slot(key).value = value; }
void KeyValueStore::SetFloat(std::string_view key, float value) { Slot(key).value = value; }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Entry& entry = Slot(key);
  // Reuse the string's buffer when the key already holds text.
  if (auto* text = std::get_if<std::string>(&entry.value))
    text->assign(value);
  else
    entry.value.emplace<std::string>(value);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  // Stopping here for an absent key avoids leaving an empty entry to save. For a live key Slot
  // does not raise the count, so the decrement below is exact.
  if (!HasKey(key)) return;
  Slot(key).value = std::monostate{};
  --liveCount_;
}

void KeyValueStore::DeleteAll() {
  entries_.clear();
  dirty_.clear();
  liveCount_ = 0;
  // Earlier unsaved changes can be dropped because the clear overrides them. If the commit fails,
  // this flag stays set and EndFrame tries again.
  clearPending_ = true;
  Commit();
}

void KeyValueStore::EndFrame(double realtimeSeconds) {
  // The first call, or a clock that has jumped back, starts the interval from now. With an
  // interval of 5 and a first call at 100, nothing is saved here before 105.
  if (!lastCommit_ || realtimeSeconds < *lastCommit_) lastCommit_ = realtimeSeconds;
  if (realtimeSeconds - *lastCommit_ < interval_) return;
  // Leaves lastCommit_ alone, so the first change after a quiet spell longer than the interval is
  // saved at the end of its own frame.
  if (dirty_.empty() && !clearPending_) return;
  lastCommit_ = realtimeSeconds;  // a failed commit also waits one interval before its retry
  Commit();
}

bool KeyValueStore::Flush() { return Commit(); }

bool KeyValueStore::HasUnsavedChange(std::string_view key) const {
  // A pending clear changes what the file holds for any key, so each one counts as unsaved.
  if (clearPending_) return true;
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.dirty;
}

std::size_t KeyValueStore::UnsavedCount() const { return dirty_.size() + (clearPending_ ? 1 : 0); }

// A negative interval becomes 0, which commits in every frame that has changes.
void KeyValueStore::SetCommitInterval(double seconds) { interval_ = std::max(0.0, seconds); }

void KeyValueStore::Abandon() {
  abandoned_ = true;
  database_.Close();
}

bool KeyValueStore::Commit() {
  // Nothing can be written any more, so this succeeds only when nothing was waiting.
  if (abandoned_) return dirty_.empty() && !clearPending_;
  // Comes before the empty check because a lost file makes every entry dirty, even when the game
  // has changed nothing.
  if (!WriteAnewIfMoved()) return false;
  if (dirty_.empty() && !clearPending_) return true;
  changes_.clear();
  // The changes point at the values in entries_ instead of copying them, so the map must stay as
  // it is until the database commit returns.
  for (const Map::value_type* node : dirty_) changes_.push_back({node->first, &node->second.value});
  std::string error;
  if (!database_.Commit(clearPending_, changes_, error)) {
    // Only the first failure in a row is logged; failing_ also lets the next success report the
    // recovery.
    if (!failing_)
      Log::Error("[KeyValueStore] Cannot save {} change(s) to '{}': {}; will retry", changes_.size(), path_, error);
    failing_ = true;
    return false;
  }
  if (failing_) Log::Info("[KeyValueStore] Saving to '{}' works again", path_);
  failing_ = false;
  // Pending state is dropped only after success, so a failed commit sends the same changes again,
  // along with newer ones.
  clearPending_ = false;
  ClearDirty();
  ++commits_;
  return true;
}

// SQLite leaves the log and index of a file that was deleted or replaced beside the path (they may
// not be that file's). They are the open file's: read into a new file, the log would bring back
// rows the store has since changed, so they go; a file found in the path's place is kept aside
// alone. Every key is then dirty, and the new file is cleared first, so the next commit leaves in
// it exactly what the store holds.
bool KeyValueStore::WriteAnewIfMoved() {
  // fileLost_ carries an unfinished attempt over to the next commit, by which time the database is
  // already closed.
  if (path_ == kMemoryPath || (!fileLost_ && !database_.FileMoved())) return true;
  fileLost_ = true;
  database_.Close();
  auto fail = [this](const std::string& why) {
    if (!failing_) Log::Error("[KeyValueStore] {}; will retry", why);
    failing_ = true;
    return false;
  };
  namespace fs = std::filesystem;
  std::string keptAs;
  std::error_code ec;
  if (fs::exists(path_, ec)) {
    keptAs = BrokenFileMover::AsideName(path_);
    if (fs::rename(path_, keptAs, ec); ec)
      return fail(fmt::format("'{}' is not the file the game opened, and it cannot be moved aside to '{}': {}", path_,
                              keptAs, ec.message()));
  }
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(path_ + suffix, ec);
  // Opens without loading rows: memory is the authority here, and the file is about to be filled
  // from it.
  if (const StoreDatabase::OpenResult result = database_.Open(path_); result.status != StoreDatabase::Status::Ok)
    return fail(WhyCannotOpen(path_, result));
  fileLost_ = false;
  // Entries already dirty are in the list; adding them again would send them twice.
  for (Map::value_type& node : entries_)
    if (!node.second.dirty) {
      node.second.dirty = true;
      dirty_.push_back(&node);
    }
  clearPending_ = true;
  Log::Warning("[KeyValueStore] '{}' was {} while the game ran; writing all {} saved values to a new file there", path_,
               keptAs.empty() ? "deleted" : "replaced (the file found there is kept as '" + keptAs + "')", liveCount_);
  return true;
}

void KeyValueStore::ClearDirty() {
  for (Map::value_type* node : dirty_) {
    node->second.dirty = false;
    // The deletion has reached the file, so the empty entry can go. Its pointer in dirty_ dangles
    // until the clear below, which is harmless as each entry is listed once.
    if (TypeOf(node->second.value) == StoreType::None) entries_.erase(entries_.find(node->first));
  }
  dirty_.clear();
}

std::size_t KeyValueStore::Size() const { return liveCount_; }

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(liveCount_);
  for (const auto& [key, entry] : entries_)
    if (TypeOf(entry.value) != StoreType::None) keys.push_back(key);
  // Plain byte order, so "Zed" comes before "apple".
  std::sort(keys.begin(), keys.end());
  return keys;
}

const std::string& KeyValueStore::Path() const { return path_; }

}  // namespace engine
