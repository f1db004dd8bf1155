// The analytics queue's file as the next run finds it: any bytes (the seeds are real queue files,
// so mutations are mostly damaged queues). The queue opens it or refuses it, reads what is
// waiting and commits one more batch.
#include "engine/analytics/AnalyticsQueue.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ClearWorkDir();
  const std::string path = (fuzz::WorkDir() / "analytics.db").string();
  fuzz::WriteFile(path, fuzz::Text(data, size));

  engine::AnalyticsQueue queue;
  const auto opened = queue.Open(path);
  if (opened.status != engine::AnalyticsQueue::Status::Ok) {
    if (opened.reason.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  std::string error;
  std::vector<engine::QueuedEvent> events;
  std::vector<std::string> markers;
  if (!queue.ReadEvents(events, error) && error.empty()) __builtin_trap();
  if (!queue.ReadMarkers(markers, error) && error.empty()) __builtin_trap();

  engine::QueueBatch batch;
  batch.events.push_back({queue.NextSeq(), engine::AnalyticsEvent::Design("fuzz", 1.0)});
  batch.addMarkers.push_back("fuzz-marker");
  batch.deliveredUpTo = events.empty() ? 0 : events.front().seq;
  if (!queue.Commit(batch, error) && error.empty()) __builtin_trap();
  return 0;
}
