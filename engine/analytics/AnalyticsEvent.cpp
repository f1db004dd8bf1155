/*
 * Builds analytics events stamped with the wall clock, and turns their enums into text and back.
 * One name table per enum serves both directions, with the enumerator's value as the index, so
 * whatever KindName or StatusName writes reads back through ParseKind or ParseStatus.
 */
#include "engine/analytics/AnalyticsEvent.h"

#include <array>
#include <chrono>

namespace engine {
namespace {

constexpr std::array<std::string_view, 2> kKinds{"design", "progression"};
// Follows the enumerators' order in the header: Complete is 1 and kStatuses[1] is "Complete".
// Reordering one side alone would give stored rows another meaning.
constexpr std::array<std::string_view, 3> kStatuses{"Start", "Complete", "Fail"};

std::int64_t NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Writes out on a match only, so unknown text leaves the caller's value standing.
template <class E, std::size_t N>
bool ParseName(const std::array<std::string_view, N>& names, std::string_view text, E& out) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == text) {
      out = static_cast<E>(i);
      return true;
    }
  return false;
}

}  // namespace

AnalyticsEvent AnalyticsEvent::Design(std::string_view name, double value) {
  AnalyticsEvent e;
  e.kind = AnalyticsKind::Design;
  e.name = name;
  e.value = value;
  e.unixMillis = NowMillis();
  return e;
}

AnalyticsEvent AnalyticsEvent::Progression(ProgressionStatus status, std::string_view name, int score) {
  AnalyticsEvent e;
  e.kind = AnalyticsKind::Progression;
  e.name = name;
  e.status = status;
  e.score = score;
  e.unixMillis = NowMillis();
  return e;
}

std::string_view KindName(AnalyticsKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }
std::string_view StatusName(ProgressionStatus status) { return kStatuses[static_cast<std::size_t>(status)]; }
bool ParseKind(std::string_view text, AnalyticsKind& out) { return ParseName(kKinds, text, out); }
bool ParseStatus(std::string_view text, ProgressionStatus& out) { return ParseName(kStatuses, text, out); }

}  // namespace engine
