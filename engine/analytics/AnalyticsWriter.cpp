/*
 * Runs the thread that commits events to the queue and delivers them to the sink. HandOver puts a
 * batch in inbox_, Run takes it into its own work batch, Process commits that, and Deliver sends
 * what is committed and then removes it from the queue. Commits to the queue and sends run with
 * mutex_ released, so a caller handing over does not wait for the disk or the sink. Stop ends the
 * thread after a last try, and the destructor calls it if nobody has.
 */
#include "engine/analytics/AnalyticsWriter.h"

#include <fmt/format.h>

#include <chrono>
#include <utility>

namespace engine {

AnalyticsWriter::AnalyticsWriter(std::unique_ptr<AnalyticsQueue> queue, std::unique_ptr<AnalyticsSink> sink,
                                 std::string heldPath, std::size_t heldBefore)
    : queue_(std::move(queue)),
      sink_(std::move(sink)),
      left_{.held = heldBefore, .heldPath = std::move(heldPath), .why = {}},
      thread_([this] { Run(); }) {}

AnalyticsWriter::~AnalyticsWriter() {
  // After an explicit Stop the thread is no longer joinable, and joining it twice would throw.
  if (thread_.joinable()) Stop();
}

AnalyticsLeftover AnalyticsWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  // The thread fills in left_ until it ends, so left_ is read only after the join.
  thread_.join();
  return left_;
}

void AnalyticsWriter::HandOver(QueueBatch& batch) {
  if (batch.Empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (inbox_.Empty())
      std::swap(inbox_, batch);
    else
      inbox_.Append(batch);
    // Set under the same lock as the inbox, so a WaitIdle right after this call cannot see the
    // writer as idle.
    busy_ = true;
  }
  wake_.notify_one();
}

bool AnalyticsWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  // Waits for one attempt, not for success: a refused batch also ends the wait, and the result is
  // then false.
  idle_.wait(lock, [this] { return !busy_; });
  return committed_;
}

std::vector<std::string> AnalyticsWriter::TakeMessages() {
  std::lock_guard lock(mutex_);
  return std::exchange(messages_, {});
}

void AnalyticsWriter::Run() {
  std::string error;
  if (!queue_->ReadEvents(undelivered_, error)) Report("cannot read the queued events: " + error);
  Deliver();
  QueueBatch work;  // what failed to commit stays here for the next try
  std::unique_lock lock(mutex_);
  for (;;) {
    const auto retry = std::chrono::duration<double>(kRetrySeconds);
    // Sleeps without a timeout only when nothing is left to retry.
    if (work.Empty() && undelivered_.empty())
      wake_.wait(lock, [this] { return stop_ || !inbox_.Empty(); });
    else
      wake_.wait_for(lock, retry, [this] { return stop_ || !inbox_.Empty(); });
    // Read together with the inbox: a stop that arrives during Process brings one more round,
    // which takes what was handed over before it.
    const bool stopping = stop_;
    // New changes go behind the ones that failed, which keeps events in sequence order.
    work.Append(inbox_);
    lock.unlock();
    Process(work);
    lock.lock();
    committed_ = work.Empty();
    // A batch that came in during Process keeps the writer busy, so waiters stay for it too.
    if (inbox_.Empty()) {
      busy_ = false;
      idle_.notify_all();
    }
    if (stopping) {
      if (!work.Empty()) Hold(work);
      left_.queued = undelivered_.size();
      return;
    }
  }
}

// The queue would not take these to the end (another program holds it locked, a full disk): a file
// of the same kind beside it keeps them, with their numbers and markers, for the next start.
void AnalyticsWriter::Hold(QueueBatch& work) {
  const std::size_t count = work.events.size();
  std::string error;
  AnalyticsQueue held;
  if (left_.heldPath.empty()) {
    error = "no file to keep them in";
  } else if (const AnalyticsQueue::OpenResult opened = held.Open(left_.heldPath);
             opened.status != AnalyticsQueue::Status::Ok) {
    error = opened.reason;
  } else if (held.Commit(work, error)) {
    // Added, because heldBefore may have counted events already in that file: 5 before and 3 now
    // make 8.
    left_.held += count;
    return;
  }
  left_.lost += count;
  Report(fmt::format("{} event(s) the queue would not take are lost: '{}': {}", count, left_.heldPath, error));
}

void AnalyticsWriter::Process(QueueBatch& work) {
  std::string error;
  if (!work.Empty()) {
    if (!queue_->Commit(work, error)) {
      // Only the first of a row of failures is reported, not every retry.
      if (!commitFailing_) Report(fmt::format("cannot queue {} event(s): {}; will retry", work.events.size(), error));
      commitFailing_ = true;
      left_.why = error;
      return;
    }
    commitFailing_ = false;
    // Events become deliverable only after their commit, so none is sent that the queue has not
    // stored.
    for (QueuedEvent& e : work.events) undelivered_.push_back(std::move(e));
    work.Clear();
  }
  Deliver();
}

void AnalyticsWriter::Deliver() {
  if (!sink_ || undelivered_.empty()) return;
  std::string error;
  if (!sink_->Send(queue_->InstallId(), undelivered_, error)) {
    if (!sendFailing_) Report(fmt::format("cannot deliver {} event(s): {}; will retry", undelivered_.size(), error));
    sendFailing_ = true;
    return;
  }
  sendFailing_ = false;
  QueueBatch removal;
  // The list is in sequence order, so its last seq covers it all: after sending 5, 6 and 7,
  // everything up to 7 is removed.
  removal.deliveredUpTo = undelivered_.back().seq;
  undelivered_.clear();
  // A failed removal only means these events may be delivered again, which sinks expect.
  if (!queue_->Commit(removal, error)) Report("cannot remove delivered events from the queue: " + error);
}

void AnalyticsWriter::Report(std::string message) {
  std::lock_guard lock(mutex_);
  messages_.push_back(std::move(message));
}

}  // namespace engine
