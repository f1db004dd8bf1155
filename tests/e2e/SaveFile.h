#pragma once
// Reads a save file with SQLite itself, not through the engine's store, so a damaged file is seen as
// it is instead of being moved aside.
#include <sqlite3.h>

#include <map>
#include <string>

namespace e2e {

struct SavedValue {
  std::string type;  // "int", "float" or "text"
  std::string text;  // the value as SQLite prints it (a text unquoted; a NaN float as "NULL")
  bool operator==(const SavedValue&) const = default;
};

using SaveRows = std::map<std::string, SavedValue>;

class SaveFile {
 public:
  explicit SaveFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) Close();
  }
  ~SaveFile() { Close(); }
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  bool IsOpen() const { return db_ != nullptr; }
  // "ok", or what SQLite found wrong.
  std::string IntegrityCheck() const {
    std::string result;
    Query("PRAGMA integrity_check", [&](sqlite3_stmt* st) { result += Text(st, 0) + (result.empty() ? "" : "\n"); });
    return result.empty() ? "no answer" : result;
  }
  SaveRows Rows() const {
    SaveRows rows;
    Query("SELECT key, type, CASE WHEN typeof(value) = 'real' THEN printf('%!.17g', value) ELSE value END FROM kv",
          [&](sqlite3_stmt* st) {
            rows[Text(st, 0)] = {Text(st, 1), Text(st, 2, "NULL")};
          });
    return rows;
  }

 private:
  template <class F>
  void Query(const char* sql, F&& row) const {
    sqlite3_stmt* st = nullptr;
    if (db_ && sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
  }
  static std::string Text(sqlite3_stmt* st, int column, const char* null = "") {
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? reinterpret_cast<const char*>(text) : null;
  }
  void Close() {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  sqlite3* db_ = nullptr;
};

}  // namespace e2e
