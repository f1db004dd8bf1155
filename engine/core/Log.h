#pragma once
// The application log: info, warning and error lines. Every line goes to the stderr sink (when
// its level passes the switch) and to OnMessage, which in-game listeners such as a debug console
// subscribe to. Lines carry their own bracketed tag or prefix, e.g. "[Zone] Entered 3".
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

struct LogMessage {
  std::string_view text;
  std::string_view stackTrace;  // empty where the platform gives none
  LogLevel level;
};

class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

  static void Write(LogLevel level, std::string_view message);

  // Lines below this level are not written to stderr; listeners still receive every line.
  static void SetStderrLevel(LogLevel level);
  static LogLevel StderrLevel();
  // Parses "info", "warning", "error" or "none"; false for anything else.
  static bool ParseLevel(std::string_view text, LogLevel& out);

  // Counts of lines written since start (or since ResetCounts), for tests and run summaries.
  static int Count(LogLevel level);
  static void ResetCounts();

  static Event<const LogMessage&>& OnMessage();
};

}  // namespace engine
