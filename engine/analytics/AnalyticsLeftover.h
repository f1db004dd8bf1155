#pragma once
// What the analytics service could not deliver by the end of a run, and where it waits: events
// committed to the queue that the sink did not take stay in the queue; events the queue could not
// take (another program held it locked to the end, a full disk) are kept in a file of the same kind
// beside it (`<queue>.held.db`), which the next start moves into the queue.
#include <cstddef>
#include <string>

namespace engine {

struct AnalyticsLeftover {
  std::size_t queued = 0;  // in the queue, not delivered
  std::size_t held = 0;    // not in the queue: kept in heldPath
  std::size_t lost = 0;    // neither: the held file could not take them either
  std::string heldPath;
  std::string why;  // the last reason the queue refused a commit

  std::size_t Undelivered() const { return queued + held + lost; }
};

}  // namespace engine
