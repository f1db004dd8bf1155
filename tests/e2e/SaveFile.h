#pragma once
// Reads a save file with SQLite itself, not through the engine's store, so a damaged file is seen as
// it is instead of being moved aside. The one reader of saves for the end-to-end tests: whole rows
// (SaveFile) or keys read as the game reads them (SavedKeys).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

struct SavedValue {
  std::string type;  // "int", "float" or "text"
  std::string text;  // the value as SQLite prints it (a text unquoted; a NaN float as "NULL")
  bool operator==(const SavedValue&) const = default;
};

using SaveRows = std::map<std::string, SavedValue>;

class SaveFile {
 public:
  // Read-write by default, as the game opens it (a kill's judge may need the log's index made);
  // SQLITE_OPEN_READONLY leaves the file and its log untouched, for byte-for-byte comparisons.
  explicit SaveFile(const std::string& path, int flags = SQLITE_OPEN_READWRITE) {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) Close();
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

// A save's keys, read as the game's store reads them: a missing key, or one that holds another type,
// gives the default, and no file at all holds no keys (a run killed before its first commit). A
// file that is there but cannot be opened is a test failure naming it, and reads as empty.
class SavedKeys {
 public:
  explicit SavedKeys(const std::string& path) {
    if (!std::filesystem::exists(path)) return;
    const SaveFile file(path);
    if (!file.IsOpen()) ADD_FAILURE() << "cannot open the save " << path;
    rows_ = file.Rows();
  }

  const SaveRows& Rows() const { return rows_; }
  bool Has(const std::string& key) const { return rows_.count(key) != 0; }
  std::vector<std::string> Keys() const {  // sorted
    std::vector<std::string> keys;
    for (const auto& [key, value] : rows_) keys.push_back(key);
    return keys;
  }
  int Int(const std::string& key, int fallback = 0) const {
    const SavedValue* v = Find(key, "int");
    return v ? std::atoi(v->text.c_str()) : fallback;
  }
  float Float(const std::string& key, float fallback = 0.0f) const {
    const SavedValue* v = Find(key, "float");
    return v ? static_cast<float>(std::strtod(v->text.c_str(), nullptr)) : fallback;
  }
  std::string Text(const std::string& key, const std::string& fallback = "") const {
    const SavedValue* v = Find(key, "text");
    return v ? v->text : fallback;
  }

 private:
  const SavedValue* Find(const std::string& key, const char* type) const {
    auto it = rows_.find(key);
    return it != rows_.end() && it->second.type == type ? &it->second : nullptr;
  }
  SaveRows rows_;
};

}  // namespace e2e
