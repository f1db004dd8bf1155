#pragma once
// An owned SQLite connection: closed when this object dies. Statements prepared on it must die
// first (declare them after the database in any class that holds both).
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;
  ~SqliteDatabase();

  // Opens for reading and writing, creating the file if missing. Returns the SQLite result code;
  // on failure Message() says why and the connection stays closed.
  int Open(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }

  // Runs one or more statements that return no rows of interest.
  int Exec(std::string_view sql);
  // Reads the first column of the first row of a query as an integer (a PRAGMA value, a count).
  int QueryInt(std::string_view sql, long long& out);
  // Reads the first column of the first row as text.
  int QueryText(std::string_view sql, std::string& out);

  // The last error, with the OS error where SQLite had one ("unable to open database file
  // (errno 2: No such file or directory)").
  std::string Message() const;
  bool ReadOnly() const;
  // How long a statement waits for another connection's lock before it fails with SQLITE_BUSY.
  void SetBusyTimeout(int milliseconds);
  bool InTransaction() const;
  // Whether the path it was opened at no longer names its file (deleted, or another file moved
  // there): what it writes would be lost with the last handle. False when closed or in memory.
  bool FileMoved() const;

 private:
  sqlite3* db_ = nullptr;
  std::string openError_;
};

}  // namespace engine
