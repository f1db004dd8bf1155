#pragma once
// The SQLite side of KeyValueStore: opens a file as a store (creating the table in a new file),
// reads every row, and writes batches of changes in one transaction each. Knows nothing of
// timing or of the in-memory map.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"
#include "engine/store/StoreValue.h"
#include "engine/store/WalCheckpointer.h"

namespace engine {

// One key to write: a value, or StoreType::None to remove the row.
struct StoreChange {
  std::string_view key;
  const StoreValue* value;
};

class StoreDatabase {
 public:
  enum class Status { Ok, NotAStore, CannotOpen, InUse };
  struct OpenResult {
    Status status;
    std::string reason;  // empty when Ok
  };
  using RowVisitor = std::function<void(std::string_view key, StoreValue value)>;

  // NotAStore: the file exists but is damaged or belongs to something else; nothing was written
  // to it. CannotOpen: the path cannot hold a store at all (missing folder, no permission).
  // InUse: another program holds the file locked; nothing was written to it.
  // A file in WAL mode is checkpointed by a thread of its own (see WalCheckpointer), so no
  // commit waits for the disk to sync; limits say when.
  OpenResult Open(const std::string& path, WalCheckpointer::Limits limits = {});
  // Stops the checkpoint thread, finalizes the statements and closes the file (the last
  // connection to close copies the rest of the log back); a later Open starts again.
  void Close();

  // Visits every row. A row that breaks the schema (edited by hand) is skipped with a warning.
  // False, with error filled, when the table cannot be read.
  bool Load(const RowVisitor& visit, std::string& error);

  // All or nothing: on failure the file is as before and error says why.
  bool Commit(bool clearFirst, std::span<const StoreChange> changes, std::string& error);

  const WalCheckpointer& Checkpointer() const { return checkpointer_; }
  // The file was deleted or replaced since it was opened.
  bool FileMoved() const { return db_.FileMoved(); }

 private:
  OpenResult Identify(bool& fresh);
  int QuickCheck(std::string& damage);
  OpenResult CheckTable();
  OpenResult CheckNotInUse();
  OpenResult Configure(bool fresh);
  void StartCheckpointer(const std::string& mode);
  bool PrepareStatements();
  bool Apply(const StoreChange& change);
  bool Fail(std::string& error);
  void WarnSkippedRow(std::string_view key, std::string_view why) const;

  std::string path_;
  SqliteDatabase db_;
  // Declared after db_ so they are finalized before it closes.
  SqliteStatement begin_;
  SqliteStatement commit_;
  SqliteStatement rollback_;
  SqliteStatement upsert_;
  SqliteStatement delete_;
  SqliteStatement deleteAll_;
  SqliteStatement selectAll_;
  WalCheckpointer::Limits limits_;
  // Declared last: its thread stops before anything it uses goes.
  WalCheckpointer checkpointer_;
};

}  // namespace engine
