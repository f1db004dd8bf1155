#include "engine/store/SqliteFileSetup.h"

#include <sqlite3.h>

namespace engine {

int SqliteFileSetup::ReadIdentity(SqliteDatabase& db, SqliteFileIdentity& out) {
  int rc = db.QueryInt("PRAGMA application_id", out.applicationId);
  if (rc == SQLITE_OK) rc = db.QueryInt("PRAGMA user_version", out.version);
  if (rc == SQLITE_OK) rc = db.QueryInt("SELECT count(*) FROM sqlite_schema", out.objects);
  return rc;
}

int SqliteFileSetup::UseWriteAheadLog(SqliteDatabase& db, std::string& mode) {
  const int rc = db.QueryText("PRAGMA journal_mode = WAL", mode);
  return rc == SQLITE_OK ? db.Exec("PRAGMA synchronous = NORMAL") : rc;
}

bool SqliteFileSetup::CreateTables(SqliteDatabase& db, std::string_view script, std::string& why) {
  const std::string transaction = "BEGIN IMMEDIATE;" + std::string(script) + "COMMIT;";
  if (db.Exec(transaction) == SQLITE_OK) return true;
  why = db.Message();
  if (db.InTransaction()) db.Exec("ROLLBACK");
  return false;
}

}  // namespace engine
