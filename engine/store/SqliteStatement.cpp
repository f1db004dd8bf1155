/*
 * Owns one sqlite3_stmt, with null as the empty state that finalize and reset both accept. A
 * statement is prepared once, then bound, stepped and read, and reset before it is bound again.
 * Bind indexes start at 1, column indexes at 0.
 */
#include "engine/store/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this test a self-move would finalize the statement and then keep the dead pointer.
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  // The length is passed, so sql needs no terminator. Only its first statement is compiled; the
  // null tail pointer drops the rest unreported.
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_STATIC: the caller's text lives until Reset, which clears the binding.
  sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::BindInt(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
void SqliteStatement::BindInt64(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
void SqliteStatement::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

// sqlite3_reset takes a statement that failed to prepare (null); sqlite3_clear_bindings does not.
void SqliteStatement::Reset() {
  sqlite3_reset(stmt_);
  if (stmt_) sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::Run() {
  const int rc = Step();
  // Ends the execution and drops the bound views, so the next caller can bind at once; a row the
  // step returned is lost.
  Reset();
  return rc;
}

// Ask before reading the value: a read that converts it leaves the reported type undefined.
int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
int SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int(stmt_, column); }
long long SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (text == nullptr) return {};
  // The size is asked for after the text, so it counts the UTF-8 bytes just produced, embedded
  // zeros included. The view dies at the next Step or Reset.
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

}  // namespace engine
