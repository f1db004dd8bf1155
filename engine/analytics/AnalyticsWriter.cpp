#include "engine/analytics/AnalyticsWriter.h"

#include <fmt/format.h>

#include <chrono>
#include <utility>

namespace engine {

AnalyticsWriter::AnalyticsWriter(std::unique_ptr<AnalyticsQueue> queue, std::unique_ptr<AnalyticsSink> sink)
    : queue_(std::move(queue)), sink_(std::move(sink)), thread_([this] { Run(); }) {}

AnalyticsWriter::~AnalyticsWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void AnalyticsWriter::HandOver(QueueBatch& batch) {
  if (batch.Empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (inbox_.Empty())
      std::swap(inbox_, batch);
    else
      inbox_.Append(batch);
    busy_ = true;
  }
  wake_.notify_one();
}

bool AnalyticsWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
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
    if (work.Empty() && undelivered_.empty())
      wake_.wait(lock, [this] { return stop_ || !inbox_.Empty(); });
    else
      wake_.wait_for(lock, retry, [this] { return stop_ || !inbox_.Empty(); });
    const bool stopping = stop_;
    work.Append(inbox_);
    lock.unlock();
    Process(work);
    lock.lock();
    committed_ = work.Empty();
    if (inbox_.Empty()) {
      busy_ = false;
      idle_.notify_all();
    }
    if (stopping) return;
  }
}

void AnalyticsWriter::Process(QueueBatch& work) {
  std::string error;
  if (!work.Empty()) {
    if (!queue_->Commit(work, error)) {
      if (!commitFailing_) Report(fmt::format("cannot queue {} event(s): {}; will retry", work.events.size(), error));
      commitFailing_ = true;
      return;
    }
    commitFailing_ = false;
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
