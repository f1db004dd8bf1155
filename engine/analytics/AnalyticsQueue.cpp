/*
 * Keeps analytics events, markers and the installation's id and sequence in a SQLite file. Open
 * identifies the file by reading alone, upgrades layout 1, prepares the statements against the
 * tables and then sets the journal mode, creating the tables first where the file is fresh. Commit
 * applies a whole QueueBatch in one transaction through those statements, while ReadEvents and
 * ReadMarkers return what is stored. Open must succeed before the others are called, since it
 * prepares what they run.
 */
#include "engine/analytics/AnalyticsQueue.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "engine/store/SqliteFileSetup.h"

namespace engine {
namespace {

// PRAGMA application_id 'ORVA': tells a queue from a save ('ORVS') and from other databases.
constexpr std::int32_t kApplicationId = 0x4F525641;
constexpr std::int32_t kVersion = 2;
// Layout 1 had no play column; such a queue gains it (its waiting events' play time unknown, -1).
constexpr std::int32_t kVersionWithoutPlay = 1;

constexpr std::string_view kCreate =
    "CREATE TABLE meta (install TEXT NOT NULL, next_seq INTEGER NOT NULL);"
    "CREATE TABLE events (seq INTEGER PRIMARY KEY, unix_ms INTEGER NOT NULL, kind TEXT NOT NULL,"
    " name TEXT NOT NULL, value REAL NOT NULL, status TEXT NOT NULL, score INTEGER NOT NULL,"
    " play REAL NOT NULL);"
    "CREATE TABLE markers (key TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1330796097;"
    "PRAGMA user_version = 2;";
// SQLite adds a NOT NULL column to an existing table only with a default that is not null, which
// the rows already there then take.
constexpr std::string_view kAddPlay =
    "ALTER TABLE events ADD COLUMN play REAL NOT NULL DEFAULT -1;"
    "PRAGMA user_version = 2;";
static_assert(kApplicationId == 1330796097, "kCreate spells the application id in decimal");

// SQLite has three codes that are not errors: SQLITE_OK from most calls, SQLITE_DONE and
// SQLITE_ROW from stepping a statement.
bool Succeeded(int rc) { return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW; }

std::string NewInstallId() {
  std::random_device device;
  std::uniform_int_distribution<std::uint64_t> draw;
  // Each 64-bit draw is padded to 16 hex digits, so the id has 32 characters whatever is drawn:
  // 255 becomes 00000000000000ff.
  return fmt::format("{:016x}{:016x}", draw(device), draw(device));
}

}  // namespace

void QueueBatch::Clear() {
  events.clear();
  addMarkers.clear();
  dropMarkers.clear();
  deliveredUpTo = 0;
}

// Moves the other batch's contents behind this one's and leaves the other empty. The other must
// hold the later events, because Apply and Commit take the last event's seq as the highest.
void QueueBatch::Append(QueueBatch& other) {
  if (events.empty())
    std::swap(events, other.events);
  else
    for (QueuedEvent& e : other.events) events.push_back(std::move(e));
  for (std::string& key : other.addMarkers) addMarkers.push_back(std::move(key));
  for (std::string& key : other.dropMarkers) dropMarkers.push_back(std::move(key));
  // Delivery is a high-water mark, so the larger one covers both: 12 and 9 merge to 12.
  deliveredUpTo = std::max(deliveredUpTo, other.deliveredUpTo);
  other.Clear();
}

AnalyticsQueue::OpenResult AnalyticsQueue::Open(const std::string& path) {
  path_ = path;
  if (db_.Open(path) != SQLITE_OK) return {Status::CannotOpen, db_.Message()};
  if (db_.ReadOnly()) return {Status::CannotOpen, "the file is read-only"};
  bool fresh = false, withoutPlay = false;
  OpenResult result = Identify(fresh, withoutPlay);
  // The upgrade has to come before CheckTables: the insert and select statements name the play
  // column and would not prepare against layout 1.
  if (result.status == Status::Ok && withoutPlay) result = AddPlayColumn();
  // A file of ours must also hold the tables this build reads before anything is written to it:
  // a refused file is kept aside as it was, its journal mode included.
  if (result.status == Status::Ok && !fresh) result = CheckTables();
  if (result.status != Status::Ok) {
    db_.Close();
    return result;
  }
  return Configure(fresh);
}

// Reads only: another program's file must be left as it was. A queue of layout 1 (`withoutPlay`) is ours.
AnalyticsQueue::OpenResult AnalyticsQueue::Identify(bool& fresh, bool& withoutPlay) {
  // quick_check answers "ok" for a sound file and otherwise describes the damage, which goes into
  // the message. A file that is no database at all fails the query itself.
  std::string check;
  if (db_.QueryText("PRAGMA quick_check", check) != SQLITE_OK) return {Status::NotAQueue, db_.Message()};
  if (check != "ok") return {Status::NotAQueue, "damaged: " + check};
  SqliteFileIdentity id;
  if (SqliteFileSetup::ReadIdentity(db_, id) != SQLITE_OK) return {Status::NotAQueue, db_.Message()};
  fresh = id.Fresh();
  // SQLite reads a short file of other bytes as an empty database; it is not a queue.
  if (fresh)
    if (std::string foreign = SqliteFileSetup::ForeignBytes(path_); !foreign.empty())
      return {Status::NotAQueue, foreign};
  if (fresh) return {Status::Ok, {}};
  if (id.applicationId != kApplicationId)
    return {Status::NotAQueue, fmt::format("not an analytics queue (application_id {})", id.applicationId)};
  // Version 2 passes as it is and 1 passes marked for the upgrade; any other, such as 3 from a
  // later build, is refused.
  withoutPlay = id.version == kVersionWithoutPlay;
  if (id.version != kVersion && !withoutPlay)
    return {Status::NotAQueue,
            fmt::format("queue layout version {}, this build reads version {}", id.version, kVersion)};
  return {Status::Ok, {}};
}

// A queue of layout 1 is checked as such (reading only, so a file that is not one stays as it was
// to the byte) and then gains the play column, all or nothing.
AnalyticsQueue::OpenResult AnalyticsQueue::AddPlayColumn() {
  constexpr std::array<std::string_view, 3> kLayoutOne{
      "SELECT install, next_seq FROM meta",
      "SELECT seq, unix_ms, kind, name, value, status, score FROM events",
      "SELECT key FROM markers",
  };
  // Preparing a SELECT makes SQLite resolve the table and its columns without running anything, so
  // a missing column shows up here with no write.
  for (const std::string_view sql : kLayoutOne)
    if (SqliteStatement check; check.Prepare(db_.Handle(), sql) != SQLITE_OK)
      return {Status::NotAQueue, "the tables do not match this build: " + db_.Message()};
  if (std::string why; !SqliteFileSetup::CreateTables(db_, kAddPlay, why))
    return {Status::NotAQueue, "a queue of layout 1 that cannot take the play column: " + why};
  return {Status::Ok, {}};
}

// Reads only, like Identify: prepares every statement against the file's tables.
AnalyticsQueue::OpenResult AnalyticsQueue::CheckTables() {
  // A meta table of other columns (a hand edit, a damaged schema) fails here rather than later.
  if (!Prepare() || readMeta_.Prepare(db_.Handle(), "SELECT install, next_seq FROM meta") != SQLITE_OK ||
      insertMeta_.Prepare(db_.Handle(), "INSERT INTO meta (install, next_seq) VALUES (?1, 1)") != SQLITE_OK)
    return {Status::NotAQueue, "the tables do not match this build: " + db_.Message()};
  return {Status::Ok, {}};
}

AnalyticsQueue::OpenResult AnalyticsQueue::Configure(bool fresh) {
  std::string mode, why;
  if (SqliteFileSetup::UseWriteAheadLog(db_, mode) != SQLITE_OK) return {Status::CannotOpen, db_.Message()};
  if (fresh && !SqliteFileSetup::CreateTables(db_, kCreate, why))
    return {Status::CannotOpen, "cannot create the queue: " + why};
  // An existing file had its statements prepared in Open; a fresh one has tables to prepare
  // against only from this point.
  if (fresh)
    if (OpenResult tables = CheckTables(); tables.status != Status::Ok) return tables;
  return ReadInstall();
}

// The installation's id and sequence, or a new id for a queue that has none yet.
AnalyticsQueue::OpenResult AnalyticsQueue::ReadInstall() {
  OpenResult result{Status::Ok, {}};
  if (readMeta_.Step() == SQLITE_ROW) {
    install_ = std::string(readMeta_.ColumnText(0));
    nextSeq_ = readMeta_.ColumnInt64(1);
  } else {
    install_ = NewInstallId();
    insertMeta_.BindText(1, install_);
    if (!Succeeded(insertMeta_.Run()))
      result = {Status::CannotOpen, "cannot write the installation id: " + db_.Message()};
  }
  // Both statements serve only this one read. A SELECT left standing on its row would keep a read
  // transaction open on the connection.
  readMeta_ = SqliteStatement();
  insertMeta_ = SqliteStatement();
  return result;
}

bool AnalyticsQueue::Prepare() {
  sqlite3* db = db_.Handle();
  // BEGIN IMMEDIATE takes the write lock at once, so a queue locked elsewhere refuses before Apply
  // starts. The next number lives in meta because delivered rows are deleted and cannot show it,
  // and max() keeps it from going back: 41 stays 41 when 38 is offered.
  const std::array<std::pair<SqliteStatement*, std::string_view>, 10> statements{{
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&insert_,
       "INSERT INTO events (seq, unix_ms, kind, name, value, status, score, play)"
       " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"},
      {&addMarker_, "INSERT OR IGNORE INTO markers (key) VALUES (?1)"},
      {&dropMarker_, "DELETE FROM markers WHERE key = ?1"},
      {&deliver_, "DELETE FROM events WHERE seq <= ?1"},
      {&setNext_, "UPDATE meta SET next_seq = max(next_seq, ?1)"},
      {&selectEvents_, "SELECT seq, unix_ms, kind, name, value, status, score, play FROM events ORDER BY seq"},
      {&selectMarkers_, "SELECT key FROM markers ORDER BY key"},
  }};
  for (auto& [statement, sql] : statements)
    if (statement->Prepare(db, sql) != SQLITE_OK) return false;
  return true;
}

// All or nothing: a failure rolls back through Fail, and the batch is left untouched, so the
// caller can offer the same one again. An empty batch succeeds without opening a transaction.
bool AnalyticsQueue::Commit(const QueueBatch& batch, std::string& error) {
  if (batch.Empty()) return true;
  if (!Succeeded(begin_.Run())) return Fail(error);
  if (!Apply(batch)) return Fail(error);
  if (!Succeeded(commit_.Run())) return Fail(error);
  // Moves only after COMMIT has succeeded, in step with the value Apply stored: a last seq of 7
  // makes the next one 8.
  if (!batch.events.empty()) nextSeq_ = std::max(nextSeq_, batch.events.back().seq + 1);
  return true;
}

// Must run inside Commit's transaction: it stops at the first statement that fails and leaves
// undoing the earlier ones to the caller.
bool AnalyticsQueue::Apply(const QueueBatch& batch) {
  for (const QueuedEvent& q : batch.events) {
    const AnalyticsEvent& e = q.event;
    insert_.BindInt64(1, q.seq);
    insert_.BindInt64(2, e.unixMillis);
    insert_.BindText(3, KindName(e.kind));
    insert_.BindText(4, e.name);
    insert_.BindDouble(5, e.value);
    insert_.BindText(6, StatusName(e.status));
    insert_.BindInt(7, e.score);
    insert_.BindDouble(8, e.play);
    if (!Succeeded(insert_.Run())) return false;
  }
  for (const std::string& key : batch.addMarkers) {
    addMarker_.BindText(1, key);
    if (!Succeeded(addMarker_.Run())) return false;
  }
  // Drops run after adds, so a key present in both lists ends up absent.
  for (const std::string& key : batch.dropMarkers) {
    dropMarker_.BindText(1, key);
    if (!Succeeded(dropMarker_.Run())) return false;
  }
  // Comes after the inserts so that events recorded and delivered within one batch leave no row:
  // seqs 5 to 9 with deliveredUpTo 7 leave 8 and 9. Zero means nothing was delivered.
  if (batch.deliveredUpTo > 0) {
    deliver_.BindInt64(1, batch.deliveredUpTo);
    if (!Succeeded(deliver_.Run())) return false;
  }
  // Needed even if the delete above removed these very events, or a later start could hand out
  // their numbers again.
  if (!batch.events.empty()) {
    setNext_.BindInt64(1, batch.events.back().seq + 1);
    if (!Succeeded(setNext_.Run())) return false;
  }
  return true;
}

// Appends to out in seq order. On an error it returns false, and the rows read before it stay in
// out.
bool AnalyticsQueue::ReadEvents(std::vector<QueuedEvent>& out, std::string& error) {
  int rc;
  while ((rc = selectEvents_.Step()) == SQLITE_ROW) {
    QueuedEvent q;
    q.seq = selectEvents_.ColumnInt64(0);
    q.event.unixMillis = selectEvents_.ColumnInt64(1);
    // Text that matches no name leaves the field at its default, here Design and for the status
    // Start.
    ParseKind(selectEvents_.ColumnText(2), q.event.kind);
    q.event.name = std::string(selectEvents_.ColumnText(3));
    q.event.value = selectEvents_.ColumnDouble(4);
    ParseStatus(selectEvents_.ColumnText(5), q.event.status);
    q.event.score = selectEvents_.ColumnInt(6);
    q.event.play = selectEvents_.ColumnDouble(7);
    out.push_back(std::move(q));
  }
  // Ends the read and rewinds the statement, so the next call starts from the first row.
  selectEvents_.Reset();
  if (rc == SQLITE_DONE) return true;
  error = db_.Message();
  return false;
}

// Works like ReadEvents, in key order, and also appends to out.
bool AnalyticsQueue::ReadMarkers(std::vector<std::string>& out, std::string& error) {
  int rc;
  while ((rc = selectMarkers_.Step()) == SQLITE_ROW) out.emplace_back(selectMarkers_.ColumnText(0));
  selectMarkers_.Reset();
  if (rc == SQLITE_DONE) return true;
  error = db_.Message();
  return false;
}

// Takes the message first, because a ROLLBACK would replace it. There may be no transaction to
// undo: BEGIN itself was refused, or SQLite already rolled back by itself, as it can on a full
// disk. A ROLLBACK would then be an error of its own, hence the check.
bool AnalyticsQueue::Fail(std::string& error) {
  error = db_.Message();
  if (db_.InTransaction()) rollback_.Run();
  return false;
}

}  // namespace engine
