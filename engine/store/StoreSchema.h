#pragma once
// The layout of a save file, in one place: docs/save-schema.md describes the same thing for
// people reading a save with the sqlite3 tool. Changing anything here means a new kVersion.
#include <cstdint>
#include <string_view>

namespace engine {

struct StoreSchema {
  // PRAGMA application_id: 'ORVS'. A SQLite file without it is some other program's database.
  static constexpr std::int32_t kApplicationId = 0x4F525653;
  // PRAGMA user_version: the layout below.
  static constexpr std::int32_t kVersion = 1;

  // NaN has no REAL in SQLite (binding one stores NULL), so a float row may hold NULL for NaN.
  static constexpr std::string_view kCreate =
      "CREATE TABLE kv ("
      " key TEXT PRIMARY KEY NOT NULL,"
      " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
      " value CHECK ((type = 'int' AND typeof(value) = 'integer')"
      "           OR (type = 'float' AND typeof(value) IN ('real', 'null'))"
      "           OR (type = 'text' AND typeof(value) = 'text'))"
      ") WITHOUT ROWID;"
      "PRAGMA application_id = 1330796115;"
      "PRAGMA user_version = 1;";

  // What identifies the table of a save of this version before anything is written to the file:
  // kTableKind reads "table", kColumns reads kColumnList.
  static constexpr std::string_view kTableKind =
      "SELECT coalesce(max(type), 'nothing') FROM sqlite_schema WHERE name = 'kv'";
  static constexpr std::string_view kColumns =
      "SELECT coalesce(group_concat(name, ','), '') FROM (SELECT name FROM pragma_table_info('kv') ORDER BY cid)";
  static constexpr std::string_view kColumnList = "key,type,value";

  static constexpr std::string_view kSelectAll = "SELECT key, type, value FROM kv";
  static constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)";
  static constexpr std::string_view kDelete = "DELETE FROM kv WHERE key = ?1";
  static constexpr std::string_view kDeleteAll = "DELETE FROM kv";
};

static_assert(StoreSchema::kApplicationId == 1330796115, "kCreate spells the application id in decimal");

}  // namespace engine
