// The program with a save that another program holds locked, at start and in the middle of a run,
// or deletes while the game runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Process.h"
#include "engine/store/StoreTestSupport.h"

namespace {

using e2e::TempDir;
using store_test::RawDatabase;

TEST(SaveInUseTest, ASaveLockedAtStartIsRefusedWithStatusTwoAndLeftAsItWas) {
  TempDir dir("orvane_locked_start");
  const std::string save = dir / "save.db";
  ASSERT_EQ(e2e::Run("--headless --scene Demo --frames 2 --save " + save).status, 0);
  RawDatabase other(save);
  other.Exec("BEGIN IMMEDIATE");
  const std::string before = store_test::ReadBytes(save);
  auto r = e2e::Run("--headless --scene Demo --frames 30 --save " + save);
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("is in use by another program"), std::string::npos) << r.output;
  EXPECT_EQ(store_test::ReadBytes(save), before);
}

// The lock is taken once the scene is running; the run keeps trying, and its end says how much
// was not saved and exits non-zero instead of reporting success.
TEST(SaveInUseTest, ALockTakenDuringTheRunEndsItWithUnsavedChangesAndANonZeroStatus) {
  TempDir dir("orvane_locked_later");
  const std::string save = dir / "save.db";
  ASSERT_EQ(e2e::Run("--headless --scene Demo --frames 2 --save " + save).status, 0);
  // A slow game clock spreads the demo's saved spawns (one per 0.5 game seconds) over thousands
  // of frames, so some come after the lock however late it is taken.
  const std::string command =
      e2e::Binary() + " --headless --scene Demo --time-scale 0.05 --frames 6000 --save " + save + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  RawDatabase other(save);
  other.Exec("PRAGMA busy_timeout = 5000");
  std::string output;
  std::array<char, 4096> line{};
  bool locked = false;
  while (std::fgets(line.data(), line.size(), pipe)) {
    output += line.data();
    if (!locked && output.find("Scene 'Demo' loaded") != std::string::npos) {
      other.Exec("BEGIN IMMEDIATE");
      locked = true;
    }
  }
  const int raw = pclose(pipe);
  other.Exec("ROLLBACK");
  ASSERT_TRUE(locked) << output;
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 3) << raw << "\n" << output;
  EXPECT_NE(output.find("change(s) could not be saved to " + save), std::string::npos) << output;
}

// Deleted while the game runs, the save took every later commit with it: the run ended with status
// 0 and no save at all. The game writes its whole state to a new file there and says so.
TEST(SaveInUseTest, ASaveDeletedDuringTheRunIsWrittenAgainInFull) {
  TempDir dir("orvane_deleted_save");
  const std::string save = dir / "save.db";
  ASSERT_EQ(e2e::Run("--headless --scene Demo --frames 2 --save " + save).status, 0);  // DemoRuns 1
  bool deleted = false;
  const e2e::Result r = e2e::RunArgs({"--headless", "--scene", "Demo", "--frames", "600", "--save", save},
                                     [&](pid_t, const std::string& output) {
                                       if (deleted || output.find("Scene 'Demo' loaded") == std::string::npos) return;
                                       for (const char* suffix : {"", "-wal", "-shm"})
                                         std::filesystem::remove(save + suffix);
                                       deleted = true;
                                     });
  ASSERT_TRUE(deleted) << r.output;
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("'" + save + "' was deleted while the game ran; writing all"), std::string::npos) << r.output;
  ASSERT_TRUE(std::filesystem::exists(save));
  EXPECT_EQ(RawDatabase(save).QueryText("SELECT value FROM kv WHERE key = 'DemoRuns'"), "2") << r.output;
}

}  // namespace
