/*
 * Counts a line by its level, prints it to stderr if it reaches a threshold, then raises it to
 * listeners whatever the threshold. The threshold and the counts are shared by the whole process
 * and take no lock.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {
LogLevel gStderrLevel = LogLevel::Info;
std::array<int, 3> gCounts{};
// Indexed by LogLevel, so the order must follow the enum's values; ParseLevel relies on it as
// well.
constexpr std::array<const char*, 3> kLevelNames{"info", "warning", "error"};
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (level == LogLevel::None) return;
  gCounts[static_cast<int>(level)]++;
  // None is 3, above Error's 2, so that threshold silences stderr.
  if (level >= gStderrLevel) {
    std::fprintf(stderr, "%-7s %.*s\n", kLevelNames[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
  }
  OnMessage().Raise(LogMessage{message, {}, level});
}

void Log::SetStderrLevel(LogLevel level) { gStderrLevel = level; }
LogLevel Log::StderrLevel() { return gStderrLevel; }

bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  for (int i = 0; i < 3; ++i)
    if (text == kLevelNames[i]) {
      out = static_cast<LogLevel>(i);
      return true;
    }
  if (text == "none") {
    out = LogLevel::None;
    return true;
  }
  return false;
}

int Log::Count(LogLevel level) { return level == LogLevel::None ? 0 : gCounts[static_cast<int>(level)]; }
void Log::ResetCounts() { gCounts = {}; }

Event<const LogMessage&>& Log::OnMessage() {
  static Event<const LogMessage&> event;
  return event;
}

}  // namespace engine
