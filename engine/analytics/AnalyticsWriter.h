#pragma once
// The analytics service's background thread: it owns the open queue and the sink. The main thread
// hands over batches (a swap of buffers under a lock, no disk work); the writer commits each in one
// transaction, then delivers the committed events to the sink and removes the delivered ones. A
// commit or a delivery that fails is retried with the next batch, or after kRetrySeconds.
//
// The writer never logs (the log's listeners live on the main thread): problems are collected for
// the main thread to take with TakeMessages. What it cannot commit by the time it stops is kept in
// the held file (an AnalyticsQueue of its own) for the next start.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsLeftover.h"
#include "engine/analytics/AnalyticsQueue.h"
#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class AnalyticsWriter {
 public:
  static constexpr double kRetrySeconds = 1.0;

  // Starts the thread, which first delivers whatever the queue still holds from earlier runs.
  // sink may be null: events then stay queued. heldPath names the held file (empty: none);
  // heldBefore counts the events an earlier run left there.
  AnalyticsWriter(std::unique_ptr<AnalyticsQueue> queue, std::unique_ptr<AnalyticsSink> sink, std::string heldPath = {},
                  std::size_t heldBefore = 0);
  // Stop, unless it was called.
  ~AnalyticsWriter();
  AnalyticsWriter(const AnalyticsWriter&) = delete;
  AnalyticsWriter& operator=(const AnalyticsWriter&) = delete;

  // Takes batch's changes; batch comes back empty, often holding the buffers of an earlier hand-over.
  void HandOver(QueueBatch& batch);
  // Blocks until everything handed over has been tried. True when it is all committed.
  bool WaitIdle();
  // Problems since the last call, as log lines (error level), oldest first.
  std::vector<std::string> TakeMessages();
  // Finishes the work handed over (one last try), keeps what the queue would not take in the held
  // file, stops the thread and tells what was left undelivered.
  AnalyticsLeftover Stop();

 private:
  void Run();
  void Process(QueueBatch& work);
  void Deliver();
  void Hold(QueueBatch& work);
  void Report(std::string message);

  std::unique_ptr<AnalyticsQueue> queue_;
  std::unique_ptr<AnalyticsSink> sink_;
  std::vector<QueuedEvent> undelivered_;              // committed, not yet taken by the sink (writer thread only)
  bool commitFailing_ = false, sendFailing_ = false;  // writer thread only: one message per outage
  AnalyticsLeftover left_;                            // writer thread only, until it has stopped

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  QueueBatch inbox_;
  std::vector<std::string> messages_;
  bool stop_ = false;
  bool busy_ = false;
  bool committed_ = true;  // the last commit succeeded
  std::thread thread_;     // last: starts once everything above exists
};

}  // namespace engine
