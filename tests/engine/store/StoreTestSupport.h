#pragma once
// Helpers shared by the store tests: a temporary folder, a log recorder, whole-file reads and
// writes, and a second SQLite connection that looks at a save file the way any other tool would.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace store_test {

namespace fs = std::filesystem;

using test_support::TempDir;

// Records every log line of one level while alive.
class LogRecorder {
 public:
  explicit LogRecorder(engine::LogLevel level)
      : connection_(engine::Log::OnMessage().Add([this, level](const engine::LogMessage& m) {
          if (m.level == level) lines_.emplace_back(m.text);
        })) {}
  const std::vector<std::string>& Lines() const { return lines_; }
  int CountContaining(const std::string& text) const {
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }

 private:
  std::vector<std::string> lines_;
  engine::ScopedConnection connection_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A separate connection to a save file, as the sqlite3 tool would open it.
class RawDatabase {
 public:
  explicit RawDatabase(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
  }
  ~RawDatabase() { sqlite3_close(db_); }
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << message;
    sqlite3_free(message);
  }

  // The first column of the first row as text; nullopt for no row (or a NULL).
  std::optional<std::string> QueryText(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return std::nullopt;
    }
    std::optional<std::string> result;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return result;
  }

  // "type:value" of a key's row in the store table, or nullopt when the file has no such row.
  std::optional<std::string> Row(const std::string& key) {
    return QueryText("SELECT type || ':' || value FROM kv WHERE key = '" + key + "'");
  }
  int RowCount() { return std::stoi(QueryText("SELECT count(*) FROM kv").value_or("-1")); }

 private:
  sqlite3* db_ = nullptr;
};

// The rows of a table that a save's database file holds on its own, without its log: what
// checkpoints have copied into it. A copy is read, so the save is left alone; 0 when the copy
// does not read (no such table yet, or a page caught while a checkpoint wrote it).
inline long long RowsInFileAlone(const TempDir& dir, const std::string& path, const std::string& table) {
  const std::string copy = dir.File("alone.db");
  fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
  fs::remove(copy + "-wal");
  fs::remove(copy + "-shm");
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  long long rows = 0;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    rows = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// A writer process killed with SIGKILL: the child runs writer(fd), which writes a byte to fd after
// each commit and never returns; the parent waits for the first commit (so a loaded machine slow
// to start the child still sees kills among the commits), lets it run delayMs more, kills it and
// reaps it. commits: the bytes the child sent. False, with a test failure, when the writer never
// committed or had ended before the kill.
template <class Writer>
bool KillWriterAfter(Writer writer, int delayMs, long long& commits) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    writer(pipeEnds[1]);
  }
  close(pipeEnds[1]);
  pollfd firstCommit{pipeEnds[0], POLLIN, 0};
  const bool committed = child != -1 && poll(&firstCommit, 1, 10000) == 1;
  if (committed) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  int status = 0;
  if (child != -1) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  commits = 0;
  char buffer[4096];
  for (ssize_t n; committed && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) commits += n;
  close(pipeEnds[0]);
  if (!committed) ADD_FAILURE() << "the writer never committed";
  if (committed && !WIFSIGNALED(status)) ADD_FAILURE() << "the writer ended before the kill";
  return committed && WIFSIGNALED(status);
}

}  // namespace store_test
