#pragma once
// Marks on the monotonic clock at the steps of a run's start and end (--phases). The clock is the
// machine's, not the process's, so a program that spawned this one and noted the time can tell
// where the start-up went: the dynamic loader before the first mark, each step between two marks,
// the operating system's exit after the last. Marking costs a clock read; nothing is allocated.
#include <array>
#include <cstddef>
#include <string>

namespace engine {

class PhaseMarks {
 public:
  static constexpr std::size_t kMost = 12;
  // `name` must outlive the marks (a literal); marks past kMost are dropped.
  void Mark(const char* name);
  // "main=1234.567 checked=1235.012 ..." in milliseconds of the monotonic clock.
  std::string Line() const;
  std::size_t Count() const { return count_; }

 private:
  struct Entry {
    const char* name;
    double ms;
  };
  std::array<Entry, kMost> marks_{};
  std::size_t count_ = 0;
};

}  // namespace engine
