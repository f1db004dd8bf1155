/*
 * Records named steady-clock times in a fixed array and formats them as one line, in the order
 * they were marked, separated by single spaces.
 */
#include "engine/app/PhaseMarks.h"

#include <fmt/format.h>

#include <chrono>

namespace engine {

void PhaseMarks::Mark(const char* name) {
  if (count_ == kMost) return;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  marks_[count_++] = {name, std::chrono::duration<double, std::milli>(now).count()};
}

std::string PhaseMarks::Line() const {
  std::string line;
  for (std::size_t i = 0; i < count_; ++i)
    line += fmt::format("{}{}={:.3f}", i ? " " : "", marks_[i].name, marks_[i].ms);
  return line;
}

}  // namespace engine
