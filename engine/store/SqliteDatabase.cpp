#include "engine/store/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/store/SqliteStatement.h"

namespace engine {
namespace {

// SQLite names a database's journal by adding this to its full path, and refuses a file whose
// journal's full path would not fit its VFS's limit, saying only "No such file or directory".
constexpr std::string_view kLongestSuffix = "-journal";

// Empty when the path fits; otherwise says that it is too long, and by how much.
std::string WhyTooLong(const std::string& path) {
  const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  if (vfs == nullptr || path == ":memory:") return {};
  const std::size_t limit = static_cast<std::size_t>(vfs->mxPathname) - kLongestSuffix.size();
  std::error_code ec;
  const std::size_t length = std::filesystem::absolute(path, ec).string().size();
  if (ec || length <= limit) return {};
  return fmt::format("the path is too long: {} characters with its folders, SQLite takes at most {}", length, limit);
}

}  // namespace

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), openError_(std::move(other.openError_)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    openError_ = std::move(other.openError_);
  }
  return *this;
}

SqliteDatabase::~SqliteDatabase() { Close(); }

int SqliteDatabase::Open(const std::string& path) {
  Close();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open still hands back a handle that carries the message; keep the text, drop it.
    openError_ = Message();
    Close();
    if (openError_.empty()) openError_ = sqlite3_errstr(rc);
    if (std::string tooLong = WhyTooLong(path); !tooLong.empty()) openError_ = std::move(tooLong);
  }
  return rc;
}

void SqliteDatabase::Close() {
  // close_v2 defers the close until any statement still alive is finalized, so order mistakes
  // leak nothing.
  if (db_ != nullptr) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteDatabase::Exec(std::string_view sql) {
  return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr);
}

int SqliteDatabase::QueryInt(std::string_view sql, long long& out) {
  SqliteStatement statement;
  int rc = statement.Prepare(db_, sql);
  if (rc != SQLITE_OK) return rc;
  rc = statement.Step();
  if (rc == SQLITE_ROW) out = statement.ColumnInt64(0);
  return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int SqliteDatabase::QueryText(std::string_view sql, std::string& out) {
  SqliteStatement statement;
  int rc = statement.Prepare(db_, sql);
  if (rc != SQLITE_OK) return rc;
  rc = statement.Step();
  if (rc == SQLITE_ROW) out = std::string(statement.ColumnText(0));
  return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

std::string SqliteDatabase::Message() const {
  if (db_ == nullptr) return openError_;
  std::string message = sqlite3_errmsg(db_);
  // The OS error is only meaningful for failures that came from the OS; otherwise it may be stale.
  const int primary = sqlite3_errcode(db_) & 0xff;
  const bool fromOs = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL;
  if (const int err = sqlite3_system_errno(db_); fromOs && err != 0)
    message += fmt::format(" (errno {}: {})", err, std::strerror(err));
  return message;
}

bool SqliteDatabase::ReadOnly() const { return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1; }
void SqliteDatabase::SetBusyTimeout(int milliseconds) {
  if (db_ != nullptr) sqlite3_busy_timeout(db_, milliseconds);
}
bool SqliteDatabase::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

bool SqliteDatabase::FileMoved() const {
  int moved = 0;
  return db_ != nullptr && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

}  // namespace engine
