#pragma once
// One analytics event as a publisher's service takes it: a design event (a name and a value) or a
// progression event (a status, a progression name and a score), stamped with the wall clock when it
// was recorded and with the installation's play time then (the service's play clock, when the game
// set one). A queued event also carries its place in the installation's sequence.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class AnalyticsKind : std::uint8_t { Design, Progression };
enum class ProgressionStatus : std::uint8_t { Start, Complete, Fail };

struct AnalyticsEvent {
  AnalyticsKind kind = AnalyticsKind::Design;
  std::string name;
  double value = 0.0;                                   // design events
  ProgressionStatus status = ProgressionStatus::Start;  // progression events
  int score = 0;                                        // progression events
  std::int64_t unixMillis = 0;                          // when it was recorded
  double play = -1.0;  // seconds of play of the installation when it was recorded; below 0: not known

  static AnalyticsEvent Design(std::string_view name, double value = 0.0);
  static AnalyticsEvent Progression(ProgressionStatus status, std::string_view name, int score = 0);
};

// An event as the durable queue holds it: seq numbers one installation's events in record order.
struct QueuedEvent {
  std::int64_t seq = 0;
  AnalyticsEvent event;
};

// "design" / "progression", "Start" / "Complete" / "Fail": the spellings of the queue file and the
// JSON lines. Parsing returns false for any other text.
std::string_view KindName(AnalyticsKind kind);
std::string_view StatusName(ProgressionStatus status);
bool ParseKind(std::string_view text, AnalyticsKind& out);
bool ParseStatus(std::string_view text, ProgressionStatus& out);

}  // namespace engine
