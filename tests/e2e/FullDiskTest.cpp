// The program on a disk that fills up during the run. A file size limit plays the full disk: with
// SIGXFSZ ignored, a write past the limit fails (EFBIG) as a write to a full disk does (ENOSPC), and
// the save's log, which grows with every commit, runs into it after the game's first commits.
#include <gtest/gtest.h>

#include <string>

#include "Process.h"

namespace {

using e2e::TempDir;

// The number a line of the output gives between `before` and `after`; -1 when there is none.
int NumberIn(const std::string& output, const std::string& before, const std::string& after) {
  const std::size_t end = output.find(after);
  const std::size_t start = end == std::string::npos ? end : output.rfind(before, end);
  if (start == std::string::npos) return -1;
  return std::stoi(output.substr(start + before.size(), end - start - before.size()));
}

// The game scene's objects save what they hold as they close (each terrain its blocks): those
// writes once came after the run counted what it could not save, so the count fell short of what
// the store, closing last, found it had lost.
TEST(FullDiskTest, TheChangesCountedAsUnsavedAreAllThatWasLost) {
  TempDir dir("orvane_full_disk");
  const std::string save = dir / "save.db";
  const e2e::Result r =
      e2e::RunCommand("bash -c \"trap '' XFSZ; ulimit -f 100; exec " + e2e::Binary() +
                      " --headless --scene Game --autoplay --frames 600 --analytics off --save " + save + "\" 2>&1");
  EXPECT_EQ(r.status, 3) << r.output;
  const int counted = NumberIn(r.output, "orvane: ", " change(s) could not be saved");
  const int lost = NumberIn(r.output, "' with ", " change(s) unsaved");
  EXPECT_GT(counted, 0) << r.output;
  EXPECT_EQ(counted, lost) << r.output;
}

}  // namespace
