// The bot's session recorded with --record is a player's session: played again headless from the
// recording alone, with no bot, it leaves the same save, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Process.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RecordTest, TheBotsRecordedSessionReplaysWithoutTheBotToTheSameSave) {
  e2e::TempDir dir("orvane_record");
  const std::string recording = dir / "bot.json", played = dir / "bot.db", replayed = dir / "replay.db";
  const e2e::Result bot = e2e::Run("--headless --autoplay --seed 9 --seconds 20 --save " + played + " --record " +
                                   recording + " --content " + e2e::Content());
  ASSERT_EQ(bot.status, 0) << bot.output;
  // Neither seed, length nor bot is given here, so all three runs' worth of setup must come from
  // the recording. The 20 seconds played at 60 frames a second are the 1200 frames expected below.
  const e2e::Result replay =
      e2e::Run("--headless --input " + recording + " --save " + replayed + " --content " + e2e::Content());
  ASSERT_EQ(replay.status, 0) << replay.output;
  EXPECT_NE(replay.output.find("1200 frames"), std::string::npos) << "the recording sets the end\n" << replay.output;
  EXPECT_EQ(replay.output.find("Autoplay"), std::string::npos) << replay.output;
  const std::string a = Bytes(played);
  // Two missing saves would both read as empty and compare equal, so the first must hold
  // something.
  ASSERT_FALSE(a.empty());
  // Compared inside EXPECT_TRUE so that a failure doesn't print two whole databases.
  EXPECT_TRUE(a == Bytes(replayed)) << "the replay's save differs from the bot's";
}

TEST(RecordTest, RecordWithInputIsRefused) {
  e2e::TempDir dir("orvane_record_input");
  // An empty but well-formed script, so that the refusal is about the pair of options and not
  // about a missing input file.
  e2e::WriteFile(dir / "in.json", "[]");
  const e2e::Result r =
      e2e::Run("--headless --save :memory: --input " + (dir / "in.json") + " --record " + (dir / "out.json"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--record with --input"), std::string::npos) << r.output;
}

}  // namespace
