#pragma once
// The steps every SQLite file of ours goes through when it is opened, shared by the save and the
// analytics queue: read what the file says it is (without writing to it), switch to the journal
// that survives kills, and create the tables of a new file in one transaction.
#include <string>
#include <string_view>

#include "engine/store/SqliteDatabase.h"

namespace engine {

struct SqliteFileIdentity {
  long long applicationId = 0;  // PRAGMA application_id
  long long version = 0;        // PRAGMA user_version
  long long objects = 0;        // tables, indexes and the like
  // A new, empty file: nothing written to it yet.
  bool Fresh() const { return applicationId == 0 && version == 0 && objects == 0; }
};

class SqliteFileSetup {
 public:
  // The SQLite result code; out is filled on SQLITE_OK.
  static int ReadIdentity(SqliteDatabase& db, SqliteFileIdentity& out);
  // Bytes at path that SQLite would take for an empty database and write over: a file shorter
  // than a header, or one whose first bytes are not SQLite's header. Empty: nothing is wrong (no
  // file, an empty one, or one that starts as a database does); otherwise what is wrong.
  static std::string ForeignBytes(const std::string& path);
  // WAL with synchronous=NORMAL: a commit appends to the log and a process kill at any moment
  // leaves the last whole transaction; only power loss may drop the newest commits. The result
  // code; mode is the journal mode the file took ("wal", or "memory" for a database in memory).
  static int UseWriteAheadLog(SqliteDatabase& db, std::string& mode);
  // Runs script inside BEGIN IMMEDIATE ... COMMIT, rolled back on failure. False with why filled.
  static bool CreateTables(SqliteDatabase& db, std::string_view script, std::string& why);
};

}  // namespace engine
