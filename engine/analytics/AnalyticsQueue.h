#pragma once
// The durable side of the analytics service: a SQLite file holding the events recorded but not
// yet delivered, the installation's id and sequence, and the marker keys of once-only events whose
// store marker may not have reached the save yet. Every change is one transaction, so an event and
// its marker are in the file together or not at all. Knows nothing of threads or timing: the
// analytics writer owns it once it is open.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"

namespace engine {

// One transaction's worth of changes.
struct QueueBatch {
  std::vector<QueuedEvent> events;       // appended, seq already assigned
  std::vector<std::string> addMarkers;   // marker keys recorded with this batch's events
  std::vector<std::string> dropMarkers;  // markers the save now holds for itself
  std::int64_t deliveredUpTo = 0;        // events with seq up to this were delivered: removed

  bool Empty() const { return events.empty() && addMarkers.empty() && dropMarkers.empty() && deliveredUpTo == 0; }
  void Clear();
  // Moves other's changes behind this batch's; other is left empty.
  void Append(QueueBatch& other);
};

class AnalyticsQueue {
 public:
  enum class Status { Ok, NotAQueue, CannotOpen };
  struct OpenResult {
    Status status;
    std::string reason;
  };

  // ":memory:" keeps the queue in memory. NotAQueue: the file exists but is damaged, some other
  // program's, or ours with tables this build does not read; nothing was written to it (it is
  // checked before its journal mode is switched). A queue of layout 1, from before events carried
  // their play time, gains the column in one transaction first (its waiting events' play: -1).
  OpenResult Open(const std::string& path);
  const std::string& InstallId() const { return install_; }
  std::int64_t NextSeq() const { return nextSeq_; }

  // All or nothing; on failure the file is as before and error says why.
  bool Commit(const QueueBatch& batch, std::string& error);
  bool ReadEvents(std::vector<QueuedEvent>& out, std::string& error);
  bool ReadMarkers(std::vector<std::string>& out, std::string& error);

 private:
  OpenResult Identify(bool& fresh, bool& withoutPlay);
  OpenResult CheckTables();
  OpenResult AddPlayColumn();
  OpenResult Configure(bool fresh);
  OpenResult ReadInstall();
  bool Prepare();
  bool Apply(const QueueBatch& batch);
  bool Fail(std::string& error);

  std::string path_;
  std::string install_;
  std::int64_t nextSeq_ = 1;
  SqliteDatabase db_;
  // Declared after db_ so they are finalized before it closes.
  SqliteStatement begin_, commit_, rollback_, insert_, addMarker_, dropMarker_, deliver_, setNext_;
  SqliteStatement selectEvents_, selectMarkers_;
  SqliteStatement readMeta_, insertMeta_;  // used while the queue opens, then finalized
};

}  // namespace engine
