#pragma once
// Where the analytics service delivers queued events: a publisher's endpoint, a file, a test's
// list. Called on the analytics writer's thread only, with events in sequence order; an event may
// come again after a kill (delivered, but its removal from the queue was not committed), so a sink
// that must not double skips a seq of an installation it has already taken.
#include <span>
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsEvent.h"

namespace engine {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // True when every event is delivered; false (error filled) leaves them queued for the next try.
  virtual bool Send(std::string_view install, std::span<const QueuedEvent> events, std::string& error) = 0;
};

}  // namespace engine
