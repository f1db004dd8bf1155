#pragma once
// Helpers shared by the analytics tests: a sink that keeps what it is sent, a temporary folder,
// the lines of a file, and a child process that ends without flushing anything (a kill).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSink.h"
#include "support/TempDir.h"

namespace analytics_test {

namespace fs = std::filesystem;

// Shared with the test, which keeps reading after the service took the sink.
struct Delivered {
  std::mutex mutex;
  std::vector<engine::QueuedEvent> events;
  std::vector<std::string> Names() {
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const auto& q : events) names.push_back(q.event.name);
    return names;
  }
};

class CaptureSink final : public engine::AnalyticsSink {
 public:
  explicit CaptureSink(std::shared_ptr<Delivered> into) : into_(std::move(into)) {}
  bool Send(std::string_view, std::span<const engine::QueuedEvent> events, std::string&) override {
    std::lock_guard lock(into_->mutex);
    into_->events.insert(into_->events.end(), events.begin(), events.end());
    return true;
  }

 private:
  std::shared_ptr<Delivered> into_;
};

using test_support::TempDir;

inline std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs body in a child process that then ends at once, as a kill would end it: what body leaves
// alive (made with new) is never destroyed, so nothing is flushed that was not committed.
inline void RunAndKill(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
}

}  // namespace analytics_test
