#include "engine/analytics/AnalyticsService.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/analytics/AnalyticsWriter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/BrokenFileMover.h"
#include "engine/store/StoreService.h"

namespace engine {
namespace {

// Opens the queue, moving a file that is not one aside first.
std::unique_ptr<AnalyticsQueue> OpenQueue(const std::string& path, std::string& error) {
  auto queue = std::make_unique<AnalyticsQueue>();
  AnalyticsQueue::OpenResult result = queue->Open(path);
  if (result.status == AnalyticsQueue::Status::NotAQueue) {
    queue = std::make_unique<AnalyticsQueue>();  // closes the file before it is renamed
    std::string movedTo;
    if (!BrokenFileMover::MoveAside(path, movedTo, error)) {
      error = fmt::format("Cannot create an analytics queue at '{}': it is not one ({}) and {}", path, result.reason,
                          error);
      return nullptr;
    }
    Log::Warning("[Analytics] '{}' is not a usable analytics queue ({}); kept it as '{}' and started a fresh one", path,
                 result.reason, movedTo);
    result = queue->Open(path);
  }
  if (result.status != AnalyticsQueue::Status::Ok) {
    error = fmt::format("Cannot create an analytics queue at '{}': {}", path, result.reason);
    return nullptr;
  }
  return queue;
}

// Beside the queue: "/data/save.analytics.db" keeps "/data/save.analytics.held.db"; none in memory.
std::string HeldBeside(const std::string& queuePath) {
  if (queuePath == ":memory:") return {};
  return std::filesystem::path(queuePath).replace_extension(".held.db").string();
}

void RemoveQueueFile(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
}

}  // namespace

AnalyticsService::AnalyticsService(World& world) : world_(world) {}

AnalyticsService::~AnalyticsService() {
  if (!writer_) return;
  HandOver();
  writer_.reset();  // the writer finishes what it was handed
}

bool AnalyticsService::Open(const std::string& queuePath, std::unique_ptr<AnalyticsSink> sink, std::string& error) {
  auto queue = OpenQueue(queuePath, error);
  if (!queue) return false;
  const std::string heldPath = HeldBeside(queuePath);
  std::int64_t nextSeq = queue->NextSeq();
  const std::size_t heldBefore = QueueHeldEvents(*queue, heldPath, nextSeq);
  std::vector<std::string> markers;
  if (!queue->ReadMarkers(markers, error)) {
    error = fmt::format("Cannot read the analytics queue '{}': {}", queuePath, error);
    return false;
  }
  if (writer_) Flush();
  writer_.reset();
  install_ = queue->InstallId();
  nextSeq_ = nextSeq;
  writer_ = std::make_unique<AnalyticsWriter>(std::move(queue), std::move(sink), heldPath, heldBefore);
  disabled_ = false;
  ready_ = announce_ = true;
  RestoreMarkers(markers);
  return true;
}

// Events an earlier run kept beside the queue go into it, and the file goes. Returns how many still
// wait there (the queue is still refused): new events are then numbered after them, so that they
// may join them there.
std::size_t AnalyticsService::QueueHeldEvents(AnalyticsQueue& queue, const std::string& heldPath,
                                              std::int64_t& nextSeq) {
  std::error_code ec;
  if (heldPath.empty() || !std::filesystem::exists(heldPath, ec)) return 0;
  std::string error;
  auto held = OpenQueue(heldPath, error);
  QueueBatch batch;
  if (!held || !held->ReadEvents(batch.events, error) || !held->ReadMarkers(batch.addMarkers, error)) {
    Log::Error("[Analytics] Cannot read the events an earlier run kept in '{}': {}", heldPath, error);
    return 0;
  }
  const std::size_t count = batch.events.size();
  if (!queue.Commit(batch, error)) {
    Log::Warning("[Analytics] {} event(s) an earlier run kept in '{}' wait there: the queue refuses them ({})", count,
                 heldPath, error);
    nextSeq = std::max(nextSeq, held->NextSeq());
    return count;
  }
  held.reset();
  RemoveQueueFile(heldPath);
  if (count > 0) Log::Info("[Analytics] {} event(s) an earlier run kept in '{}' are queued now", count, heldPath);
  nextSeq = std::max(nextSeq, queue.NextSeq());
  return 0;
}

AnalyticsLeftover AnalyticsService::Finish() {
  if (!writer_) return {};
  HandOver();
  const AnalyticsLeftover left = writer_->Stop();
  LogWriterMessages();
  writer_.reset();
  return left;
}

void AnalyticsService::Disable() {
  if (writer_) Flush();
  writer_.reset();
  pending_.Clear();
  markersInQueue_.clear();
  markedPending_ = false;
  disabled_ = true;
  ready_ = announce_ = true;
}

// A marker in the queue that the store lacks: the event was committed and the store's commit of
// its marker did not happen before the process ended.
void AnalyticsService::RestoreMarkers(const std::vector<std::string>& markers) {
  KeyValueStore& store = world_.GetSubsystem<StoreService>().Store();
  for (const std::string& key : markers) {
    if (!store.HasKey(key)) {
      store.SetInt(key, 1);
      Log::Info("[Analytics] Marker '{}' restored from the analytics queue: its event was already queued", key);
    }
    markersInQueue_.push_back(key);
  }
}

void AnalyticsService::Record(AnalyticsEvent event) {
  if (disabled_) return;
  Stamp(event);
  pending_.events.push_back({0, std::move(event)});
}

void AnalyticsService::RecordMarked(std::string_view markerKey, AnalyticsEvent event) {
  if (disabled_) return;
  Stamp(event);
  pending_.events.push_back({0, std::move(event)});
  pending_.addMarkers.emplace_back(markerKey);
  markedPending_ = true;
}

void AnalyticsService::Stamp(AnalyticsEvent& event) const {
  if (event.play < 0.0 && playClock_) event.play = playClock_();
}

void AnalyticsService::HandOver() {
  if (!writer_) return;
  for (QueuedEvent& q : pending_.events) q.seq = nextSeq_++;
  for (const std::string& key : pending_.addMarkers) markersInQueue_.push_back(key);
  writer_->HandOver(pending_);
  markedPending_ = false;
  lastHandOver_ = world_.Clock().realtimeSinceStartup;
}

bool AnalyticsService::Flush() {
  if (!writer_) return true;  // nothing opened: nothing to commit
  HandOver();
  const bool committed = writer_->WaitIdle();
  LogWriterMessages();
  return committed;
}

void AnalyticsService::SetCommitInterval(double seconds) { interval_ = std::max(0.0, seconds); }

void AnalyticsService::EndFrame() {
  if (announce_) {
    announce_ = false;
    OnInitialized.Raise();
  }
  if (!writer_) return;
  LogWriterMessages();
  if (auto* store = world_.FindSubsystem<StoreService>()) DropSavedMarkers(store->Store());
  if (markedPending_) {
    // Committed before the store (next in the frame) may write the marker.
    Flush();
    return;
  }
  const double now = world_.Clock().realtimeSinceStartup;
  if (lastHandOver_ < 0.0 || now < lastHandOver_) lastHandOver_ = now;
  if (now - lastHandOver_ >= interval_) HandOver();
}

// Markers the store has committed itself (or whose key is gone from it) need no row in the queue.
void AnalyticsService::DropSavedMarkers(const KeyValueStore& store) {
  if (markersInQueue_.empty()) return;
  auto saved = [&](const std::string& key) { return !store.HasUnsavedChange(key); };
  auto kept = std::stable_partition(markersInQueue_.begin(), markersInQueue_.end(),
                                    [&](const std::string& key) { return !saved(key); });
  for (auto it = kept; it != markersInQueue_.end(); ++it) pending_.dropMarkers.push_back(std::move(*it));
  markersInQueue_.erase(kept, markersInQueue_.end());
}

void AnalyticsService::OnApplicationPause(bool paused) {
  if (paused) Flush();
}

void AnalyticsService::LogWriterMessages() {
  for (const std::string& message : writer_->TakeMessages()) Log::Error("[Analytics] {}", message);
}

AnalyticsService& Analytics() { return World::Current().GetSubsystem<AnalyticsService>(); }

}  // namespace engine
