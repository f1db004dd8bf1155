#pragma once
// The publisher's analytics service, as the engine's subsystem. Recording an event is a push into
// a list in memory on the main thread; the list is handed to the analytics writer's thread at the
// end of a frame at most every commit interval (0.25 s), and at once on pause, quit and Flush; the
// writer commits it to the durable queue (a SQLite file of its own) and delivers it to the sink.
// A kill loses at most the events of the last interval; delivered events are never lost to one.
//
// Once-only events: RecordMarked queues an event together with the key-value store marker that
// remembers it was sent. The event and the marker key are committed to the queue in one
// transaction, and a frame that recorded one waits for that commit before the save's own commit
// can write the marker (this service ends the frame before the store). So after a kill either
// both are lost (the event is sent again next run, never having left) or the queue holds the
// marker, and Open writes it back into a store that lost it: never lost, never twice. A marker
// row is dropped once the store has committed the marker itself (or the key was deleted).
//
// The play clock: the game says how long the installation has been played, and every event recorded
// while it is set carries that reading (an event stamped by its maker keeps its own).
//
// Until Open or Disable, events wait in memory (a test world needs no setup). Disable keeps
// nothing. OnInitialized is raised at the end of the first frame after Open or Disable.
//
// Events the queue would not take to the end of a run (another program held it locked, a full
// disk) are kept in a file of the queue's own kind beside it, "<queue>.held.db"; Open moves them
// into the queue, in their order and with their markers, before anything new is recorded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/AnalyticsEvent.h"
#include "engine/analytics/AnalyticsLeftover.h"
#include "engine/analytics/AnalyticsQueue.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/analytics/SecondaryAnalytics.h"
#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

namespace engine {

class World;
class AnalyticsWriter;
class KeyValueStore;

class AnalyticsService final : public Subsystem {
 public:
  explicit AnalyticsService(World& world);
  ~AnalyticsService() override;  // hands over and waits for what is left

  // Opens the queue at queuePath (":memory:" for none on disk) and starts delivering to sink
  // (null: events stay queued). A file that is not a queue is kept aside as
  // "<path>.broken-<timestamp>" with a warning. False, error filled, when no queue can be made.
  bool Open(const std::string& queuePath, std::unique_ptr<AnalyticsSink> sink, std::string& error);
  void Disable();
  bool Disabled() const { return disabled_; }
  bool Ready() const { return ready_; }
  const std::string& InstallId() const { return install_; }

  void Record(AnalyticsEvent event);
  void Design(std::string_view name, double value = 0.0) { Record(AnalyticsEvent::Design(name, value)); }
  void Progression(ProgressionStatus status, std::string_view name, int score = 0) {
    Record(AnalyticsEvent::Progression(status, name, score));
  }
  // The caller has just set markerKey in the world's store.
  void RecordMarked(std::string_view markerKey, AnalyticsEvent event);
  // Seconds of play of the installation, read as each event is recorded; an empty one stamps nothing.
  void SetPlayClock(std::function<double()> clock) { playClock_ = std::move(clock); }

  // Hands everything over and waits until it is committed (and a delivery tried). True when committed.
  bool Flush();
  // The end of the run: hands everything over, stops the writer after a last try and says what was
  // not delivered and where it waits. Events recorded after it are dropped.
  AnalyticsLeftover Finish();
  std::size_t Pending() const { return pending_.events.size(); }  // recorded, not yet handed over
  void SetCommitInterval(double seconds);                         // 0 hands over at every frame end

  Event<> OnInitialized;
  SecondaryAnalytics& Secondary() { return secondary_; }

  void EndFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Stamp(AnalyticsEvent& event) const;
  void HandOver();
  void RestoreMarkers(const std::vector<std::string>& markers);
  std::size_t QueueHeldEvents(AnalyticsQueue& queue, const std::string& heldPath, std::int64_t& nextSeq);
  void DropSavedMarkers(const KeyValueStore& store);
  void LogWriterMessages();

  World& world_;
  std::unique_ptr<AnalyticsWriter> writer_;
  QueueBatch pending_;
  std::vector<std::string> markersInQueue_;  // committed with their events; the store may lag
  std::int64_t nextSeq_ = 1;
  std::string install_;
  bool markedPending_ = false;
  bool disabled_ = false;
  bool ready_ = false;
  bool announce_ = false;
  double interval_ = 0.25;
  double lastHandOver_ = -1.0;
  SecondaryAnalytics secondary_;
  std::function<double()> playClock_;
};

// The current world's analytics service.
AnalyticsService& Analytics();

}  // namespace engine
