/*
 * Subscribes to the engine log on construction and copies each message, with its level, into a
 * list that tests query by exact text, by level or by part of a text.
 */
#pragma once
// Collects the log lines written while it lives, for tests that check a message.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test {

class LogCapture {
 public:
  LogCapture()
      : connection_(engine::Log::OnMessage().Add([this](const engine::LogMessage& m) {
          lines.push_back({std::string(m.text), m.level});
        })) {}

  struct Line {
    std::string text;
    engine::LogLevel level;
  };
  std::vector<Line> lines;

  int Count(const std::string& text, engine::LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level && l.text == text; }));
  }
  int Count(engine::LogLevel level) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level; }));
  }
  bool Contains(const std::string& part) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(part) != std::string::npos; });
  }

 private:
  // Declared after lines, so it is destroyed first and no message can reach a list that is gone.
  // The callback holds this, so the object must stay where it was built.
  engine::ScopedConnection connection_;
};

}  // namespace test
