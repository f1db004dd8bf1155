/*
 * Brings a connection the caller has opened into use, with no state kept between calls.
 * StoreDatabase reads the identity first, consults the raw bytes only when that looks fresh, and
 * changes the file only after accepting it.
 */
#include "engine/store/SqliteFileSetup.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fstream>

namespace engine {

int SqliteFileSetup::ReadIdentity(SqliteDatabase& db, SqliteFileIdentity& out) {
  int rc = db.QueryInt("PRAGMA application_id", out.applicationId);
  if (rc == SQLITE_OK) rc = db.QueryInt("PRAGMA user_version", out.version);
  if (rc == SQLITE_OK) rc = db.QueryInt("SELECT count(*) FROM sqlite_schema", out.objects);
  return rc;
}

std::string SqliteFileSetup::ForeignBytes(const std::string& path) {
  static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string head(kMagic.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A 5-byte file leaves 5 characters, which cannot equal the 16-byte header, so it is reported;
  // an empty file leaves none and passes.
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (head.empty() || head == kMagic) return {};
  return fmt::format("not a SQLite file (it starts with {} byte(s) of something else)", head.size());
}

int SqliteFileSetup::UseWriteAheadLog(SqliteDatabase& db, std::string& mode) {
  const int rc = db.QueryText("PRAGMA journal_mode = WAL", mode);
  return rc == SQLITE_OK ? db.Exec("PRAGMA synchronous = NORMAL") : rc;
}

bool SqliteFileSetup::CreateTables(SqliteDatabase& db, std::string_view script, std::string& why) {
  // The script must end its last statement with a semicolon, because COMMIT follows it directly.
  const std::string transaction = "BEGIN IMMEDIATE;" + std::string(script) + "COMMIT;";
  if (db.Exec(transaction) == SQLITE_OK) return true;
  // Copied before the rollback, which would replace the connection's message.
  why = db.Message();
  if (db.InTransaction()) db.Exec("ROLLBACK");
  return false;
}

}  // namespace engine
