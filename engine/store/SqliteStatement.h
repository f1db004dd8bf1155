#pragma once
// A prepared SQLite statement, owned: finalized when this object dies. Binds and reads are thin
// wrappers; text is passed by view and must outlive the next Step.
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  ~SqliteStatement();

  // Returns the SQLite result code; on failure the statement stays empty.
  int Prepare(sqlite3* db, std::string_view sql);
  bool Valid() const { return stmt_ != nullptr; }

  void BindText(int index, std::string_view text);
  void BindInt(int index, int value);
  void BindInt64(int index, long long value);
  void BindDouble(int index, double value);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Clears bindings too, so no view into a caller's string survives the call.
  void Reset();
  // Steps once and resets; SQLITE_DONE (or SQLITE_ROW) on success.
  int Run();

  int ColumnType(int column) const;
  int ColumnInt(int column) const;
  long long ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string_view ColumnText(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
