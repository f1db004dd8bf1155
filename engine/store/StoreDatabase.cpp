#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/store/SqliteFileSetup.h"
#include "engine/store/StoreSchema.h"

namespace engine {
namespace {

bool Succeeded(int rc) { return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW; }

// Damage shows up as NOTADB or CORRUPT, another program's lock as BUSY or LOCKED; anything else
// (permissions, missing folder) is about the place the file lives in, and moving the file aside
// would not help.
StoreDatabase::Status StatusOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return StoreDatabase::Status::NotAStore;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return StoreDatabase::Status::InUse;
    default:
      return StoreDatabase::Status::CannotOpen;
  }
}

// A lock held for a moment (another tool reading the save) is waited out at open; later commits
// never wait, so a frame never stalls on someone else's lock.
constexpr int kOpenBusyTimeoutMs = 250;

StoreType ParseType(std::string_view name) {
  static constexpr std::array kTypes{StoreType::Int, StoreType::Float, StoreType::Text};
  for (StoreType type : kTypes)
    if (StoreTypeName(type) == name) return type;
  return StoreType::None;
}

// The storage classes SQLite may report for a row of each type, indexed by StoreType. A float
// may be NULL: that is how a NaN was stored.
bool StorageMatches(StoreType type, int columnType) {
  constexpr int kNone = -1;
  static constexpr std::array<std::array<int, 2>, 4> kAllowed{{
      {kNone, kNone},
      {SQLITE_INTEGER, kNone},
      {SQLITE_FLOAT, SQLITE_NULL},
      {SQLITE_TEXT, kNone},
  }};
  const auto& allowed = kAllowed[static_cast<std::size_t>(type)];
  return columnType == allowed[0] || columnType == allowed[1];
}

}  // namespace

StoreDatabase::OpenResult StoreDatabase::Open(const std::string& path, WalCheckpointer::Limits limits) {
  checkpointer_.Stop();
  path_ = path;
  limits_ = limits;
  if (const int rc = db_.Open(path); rc != SQLITE_OK) return {Status::CannotOpen, db_.Message()};
  if (db_.ReadOnly()) return {Status::CannotOpen, "the file is read-only"};
  db_.SetBusyTimeout(kOpenBusyTimeoutMs);
  bool fresh = false;
  OpenResult result = Identify(fresh);
  if (result.status == Status::Ok) result = CheckNotInUse();
  db_.SetBusyTimeout(0);
  if (result.status == Status::NotAStore) db_.Close();  // the caller renames the file next
  if (result.status != Status::Ok) return result;
  return Configure(fresh);
}

void StoreDatabase::Close() {
  checkpointer_.Stop();
  for (SqliteStatement* s : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_, &selectAll_})
    *s = SqliteStatement();
  db_.Close();
}

// Reads only: a file that turns out to be someone else's database must be left byte for byte.
StoreDatabase::OpenResult StoreDatabase::Identify(bool& fresh) {
  std::string damage;
  if (const int rc = QuickCheck(damage); rc != SQLITE_OK) return {StatusOf(rc), db_.Message()};
  if (!damage.empty()) return {Status::NotAStore, "damaged: " + damage};
  SqliteFileIdentity id;
  if (SqliteFileSetup::ReadIdentity(db_, id) != SQLITE_OK)
    return {StatusOf(sqlite3_errcode(db_.Handle())), db_.Message()};
  fresh = id.Fresh();
  // SQLite reads a short file of other bytes as an empty database; it is a damaged save.
  if (fresh)
    if (std::string foreign = SqliteFileSetup::ForeignBytes(path_); !foreign.empty())
      return {Status::NotAStore, foreign};
  if (fresh) return {Status::Ok, {}};
  if (id.applicationId != StoreSchema::kApplicationId)
    return {Status::NotAStore,
            fmt::format("a SQLite database of another program (application_id {}, {} schema objects)", id.applicationId,
                        id.objects)};
  if (id.version != StoreSchema::kVersion)
    return {Status::NotAStore,
            fmt::format("store layout version {}, this build reads version {}", id.version, StoreSchema::kVersion)};
  return CheckTable();
}

// Our ids on a file without our table (or with another table of that name) is a damaged save.
StoreDatabase::OpenResult StoreDatabase::CheckTable() {
  std::string kind, columns;
  if (db_.QueryText(StoreSchema::kTableKind, kind) != SQLITE_OK ||
      db_.QueryText(StoreSchema::kColumns, columns) != SQLITE_OK)
    return {StatusOf(sqlite3_errcode(db_.Handle())), db_.Message()};
  if (kind != "table") return {Status::NotAStore, fmt::format("the store's table 'kv' is missing (found {})", kind)};
  if (columns != StoreSchema::kColumnList)
    return {Status::NotAStore,
            fmt::format("the table 'kv' has columns ({}), a store has ({})", columns, StoreSchema::kColumnList)};
  return {Status::Ok, {}};
}

// Another program writing the save (or holding it in a transaction) would make every commit of
// this run fail: find out now, by taking the write lock once, before the game starts.
StoreDatabase::OpenResult StoreDatabase::CheckNotInUse() {
  if (const int rc = db_.Exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) return {StatusOf(rc), db_.Message()};
  db_.Exec("ROLLBACK");
  return {Status::Ok, {}};
}

// quick_check also reports rows that break a CHECK constraint. Those are hand edits, not damage:
// Load skips such rows one by one, which beats putting a whole save aside for one bad line.
int StoreDatabase::QuickCheck(std::string& damage) {
  SqliteStatement check;
  if (const int rc = check.Prepare(db_.Handle(), "PRAGMA quick_check"); rc != SQLITE_OK) return rc;
  int rc;
  while ((rc = check.Step()) == SQLITE_ROW) {
    const std::string_view line = check.ColumnText(0);
    if (line == "ok" || line.starts_with("CHECK constraint failed")) continue;
    if (!damage.empty()) damage += "; ";
    damage += line;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

StoreDatabase::OpenResult StoreDatabase::Configure(bool fresh) {
  std::string mode, why;
  if (SqliteFileSetup::UseWriteAheadLog(db_, mode) != SQLITE_OK) return {Status::CannotOpen, db_.Message()};
  if (mode != "wal" && mode != "memory")
    Log::Warning("[KeyValueStore] '{}' could not switch to WAL (journal mode '{}')", path_, mode);
  if (fresh && !SqliteFileSetup::CreateTables(db_, StoreSchema::kCreate, why))
    return {Status::CannotOpen, "cannot create the table: " + why};
  if (!PrepareStatements()) return {Status::NotAStore, "the table does not match this build: " + db_.Message()};
  StartCheckpointer(mode);
  return {Status::Ok, {}};
}

// Without its thread the file keeps SQLite's automatic checkpoint: slower frames, same safety.
void StoreDatabase::StartCheckpointer(const std::string& mode) {
  if (mode != "wal") return;
  if (std::string why; !checkpointer_.Start(db_, path_, limits_, why))
    Log::Warning("[KeyValueStore] '{}': no background checkpoint ({}); commits checkpoint the log themselves", path_,
                 why);
}

bool StoreDatabase::PrepareStatements() {
  sqlite3* db = db_.Handle();
  const std::array<std::pair<SqliteStatement*, std::string_view>, 7> statements{{
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, StoreSchema::kUpsert},
      {&delete_, StoreSchema::kDelete},
      {&deleteAll_, StoreSchema::kDeleteAll},
      {&selectAll_, StoreSchema::kSelectAll},
  }};
  for (auto& [statement, sql] : statements)
    if (statement->Prepare(db, sql) != SQLITE_OK) return false;
  return true;
}

bool StoreDatabase::Load(const RowVisitor& visit, std::string& error) {
  int rc;
  while ((rc = selectAll_.Step()) == SQLITE_ROW) {
    const std::string_view key = selectAll_.ColumnText(0);
    const std::string_view typeName = selectAll_.ColumnText(1);
    const StoreType type = ParseType(typeName);
    if (!StorageMatches(type, selectAll_.ColumnType(2))) {
      WarnSkippedRow(key, fmt::format("type '{}' does not match its value", typeName));
      continue;
    }
    if (type == StoreType::Int) {
      const long long value = selectAll_.ColumnInt64(2);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        WarnSkippedRow(key, fmt::format("{} does not fit a 32-bit int", value));
        continue;
      }
      visit(key, static_cast<int>(value));
    } else if (type == StoreType::Float) {
      if (selectAll_.ColumnType(2) == SQLITE_NULL) {
        visit(key, std::numeric_limits<float>::quiet_NaN());
        continue;
      }
      // Only another tool writes a real beyond a float's range (the infinities are within it).
      // Converted, it would read as an infinity; it is skipped as an int beyond 32 bits is.
      const double value = selectAll_.ColumnDouble(2);
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        WarnSkippedRow(key, fmt::format("{} does not fit a 32-bit float", value));
        continue;
      }
      visit(key, static_cast<float>(value));
    } else {
      visit(key, std::string(selectAll_.ColumnText(2)));
    }
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) error = db_.Message();
  selectAll_.Reset();
  return ok;
}

bool StoreDatabase::Commit(bool clearFirst, std::span<const StoreChange> changes, std::string& error) {
  if (!Succeeded(begin_.Run())) return Fail(error);
  if (clearFirst && !Succeeded(deleteAll_.Run())) return Fail(error);
  for (const StoreChange& change : changes)
    if (!Apply(change)) return Fail(error);
  if (!Succeeded(commit_.Run())) return Fail(error);
  return true;
}

bool StoreDatabase::Apply(const StoreChange& change) {
  const StoreType type = TypeOf(*change.value);
  if (type == StoreType::None) {
    delete_.BindText(1, change.key);
    return Succeeded(delete_.Run());
  }
  upsert_.BindText(1, change.key);
  upsert_.BindText(2, StoreTypeName(type));
  if (const int* i = std::get_if<int>(change.value)) upsert_.BindInt(3, *i);
  if (const float* f = std::get_if<float>(change.value)) upsert_.BindDouble(3, *f);
  if (const std::string* s = std::get_if<std::string>(change.value)) upsert_.BindText(3, *s);
  return Succeeded(upsert_.Run());
}

bool StoreDatabase::Fail(std::string& error) {
  error = db_.Message();
  // Some errors (a full disk) already rolled the transaction back; only roll back what is open.
  if (db_.InTransaction()) rollback_.Run();
  return false;
}

void StoreDatabase::WarnSkippedRow(std::string_view key, std::string_view why) const {
  Log::Warning("[KeyValueStore] '{}': key '{}' ignored: {}", path_, key, why);
}

}  // namespace engine
