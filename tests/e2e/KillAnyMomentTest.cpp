// The autoplay bot plays one save through many runs of the program, each killed (SIGKILL through
// --kill-at-frame: no flush, no destructor) at the next frame of a seeded list, and each following
// run starts from the save the kill left. As the runs add up the bot mines, pays the rail, rides,
// changes zones, stops at stations and buys, as far as the content goes; the checks read the save
// through its keys and the content's zones and tables only, so they hold for any number of zones.
//
// After every kill:
// - the file passes SQLite's integrity check;
// - the state is one the game can be in: the saved zone is a zone of the content, each zone's rail
//   frontier lies within 0 ... its segment count and its unpaid segments at or past the frontier
//   within 0 ... their price, a train position is kept only under the current zone's key or a zone
//   the train has left (never one past the current zone), currencies
//   are finite and not negative, backpack counts are not negative, upgrade levels lie within their
//   tables;
// - no progress older than the store's commit interval (0.25 s) is lost. The killed run prints the
//   frame M whose end state its save file holds; a clean run of the same seed from a copy of the save
//   the killed run started from, stopped after frame M (its quit flushes every change), must leave
//   exactly the same rows, and M must lie within the interval before the kill. This is sound because
//   a headless run is repeatable to the byte for one save and seed: the killed run and the clean
//   run are the same game up to frame M, so equal rows mean the killed save holds every change up
//   to M and nothing half made, and nothing older than M was lost. The program's own report only
//   picks the frame to compare at: a wrong M could not pass the equality.
// - the game starts from it: the next kill's clean run starts from a copy of this save and must end
//   with status 0 and no "error" line (after the last kill, one short run does that).
//
// A clean run must have played all its frames and ended by itself: SIGTERM or SIGINT from another
// program ends it early with status 0 and a flushed save of an earlier frame, which would read as a
// killed save ahead of its judge. Such a run, and a killed run ended from outside before its kill,
// is played again from the same save (the list says so); a crash of the game is never.
//
// ORVANE_KILL_SEED, ORVANE_KILL_COUNT and ORVANE_KILL_LONGEST (environment: the list's seed, its
// length and the longest run in frames) set the list of the first chain; tools/kill-soak.sh uses
// them for a long run with a summary. In ./test its runs are short (30 to 600 frames, in the
// sanitizer build): the bot mines. The second chain picks its kills by the bot's phase, every run at
// four times the speed: for each of paying, riding, a station, a purchase and a zone change in turn,
// a scout run from the chain's save stops where its log shows the phase begin and tells that frame;
// the killed run, the same game, is killed a little after it, then one short run more. The phase
// each kill hit comes from its own log.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "KillChain.h"
#include "KillPhases.h"
#include "Process.h"
#include "SaveFile.h"

namespace {

using kill_test::KillChain;

constexpr long kShortestRun = 30, kLongestRun = 600;  // frames of a run before its kill (first chain)
constexpr int kMostTriesPerPhase = 3;                 // scouts of the second chain for one phase

long EnvOr(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(KillAnyMomentTest, EverySaveAKillLeavesIsWholeConsistentAndLosesNoMoreThanTheCommitInterval) {
  const long seed = EnvOr("ORVANE_KILL_SEED", 15), count = EnvOr("ORVANE_KILL_COUNT", 16);
  const long longest = std::max(kShortestRun + 1, EnvOr("ORVANE_KILL_LONGEST", kLongestRun));
  e2e::TempDir dir("h16d_kill_any_moment");
  KillChain game(dir.Path());
  std::mt19937_64 random(static_cast<std::uint64_t>(seed));
  // Log-uniform: most runs are short (many kills around start-up and the first steps), some long
  // enough for the bot to get somewhere before its kill.
  std::uniform_real_distribution<double> logFrames(std::log(double(kShortestRun)), std::log(double(longest)));
  const auto start = std::chrono::steady_clock::now();
  long played = 0;
  for (long i = 0; i < count; ++i) {
    const long frame = std::lround(std::exp(logFrames(random)));
    played += frame - 1;
    game.KillAt(frame);
    if ((i + 1) % 100 == 0) {
      std::printf("kill-any-moment: %ld kills, %zu unsound\n", i + 1, game.Unsound());
      std::fflush(stdout);
    }
  }
  game.StartsAgain();
  // The runs added up to a game that went somewhere: the bot hit a block (a cell below its full state).
  const e2e::SaveRows rows = game.Rows();
  bool mined = false;
  static const std::regex kHitCell(R"(\(\d+;\d+;0(\.\d+)?;)");
  for (const auto& [key, value] : rows) mined = mined || std::regex_search(value.text, kHitCell);
  EXPECT_TRUE(mined) << "no block was ever hit";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("kill-list:\n%s", game.List().c_str());
  std::printf(
      "kill-any-moment: seed %ld, %ld kills, %ld sound saves, %ld frames played (%.0f game s), %d run(s) played "
      "again, %.1f s\n",
      seed, count, count - static_cast<long>(game.Unsound()), played, played / 60.0, game.Replays(), seconds);
  std::string keys;
  for (const auto& [key, value] : rows)
    if (value.text.size() < 40) keys += "  " + key + " = " + value.text + "\n";
  std::printf("kill-any-moment: the save at the end:\n%s", keys.c_str());
}

// Each phase to hit and the log line that shows it begin.
struct PhaseStop {
  std::string_view phase;
  std::string_view line;
};

constexpr PhaseStop kRidePlan[] = {
    {e2e::kPaying, "[AutoplayBot] Paying the rail of "},
    {e2e::kRiding, "[AutoplayBot] Boarded the train"},
    {e2e::kStation, "[AutoplayBot] At station"},
    {e2e::kPurchase, "[AutoplayBot] Shopping at the upgrade wagon"},
    {e2e::kZoneChange, "[Zone] Instantiating next zone"},
};

// Plays a copy of the chain's save as the chain's next run would, stopped when the log shows line:
// the number of frames it played, the frame the line came at or a few after (-1: never came).
long FramesUntil(const KillChain& game, const std::filesystem::path& scratch, std::string_view line,
                 std::string& tail) {
  kill_test::CopySave(std::filesystem::path(game.LiveSave()).parent_path(), scratch);
  std::vector<std::string> args = kill_test::PlayArgs((scratch / "save.db").string());
  args.insert(args.end(), game.Extra().begin(), game.Extra().end());
  // A purchase may have to wait for the next station (a restart at a station with no coins to spend
  // sends the bot on), most of a zone away.
  for (const char* a : {"--seconds", "900", "--log-level", "info"}) args.push_back(a);
  const e2e::Result r = e2e::RunUntilLine(args, line);
  // What the bot did, for a message: its own lines and the zones'.
  std::istringstream lines(r.output);
  tail.clear();
  for (std::string l; std::getline(lines, l);)
    if (l.find("[AutoplayBot]") != std::string::npos || l.find("[Zone]") != std::string::npos) tail += l + "\n";
  tail = kill_test::Tail(tail, 4000);
  std::smatch m;
  static const std::regex kFrames(R"(orvane: (\d+) frames,)");
  if (r.output.find(line) == std::string::npos || !std::regex_search(r.output, m, kFrames)) return -1;
  return std::stol(m[1]);
}

TEST(KillAnyMomentTest, KillsThroughPayingRidingAStationAPurchaseAndAZoneChangeLeaveWholeSaves) {
  e2e::TempDir dir("h16d_kill_ride");
  // Four times the speed for every run, killed and clean: the chain gets through the game in fewer
  // frames, and the commit interval is still 15 frames (it runs on the unscaled clock).
  KillChain game(dir.Path(), {"--time-scale", "4"});
  // The start: a fresh save played up to the bot's first rail payment at eight times the speed, not
  // judged (the first kill is judged from the save it leaves), so the chain's runs are short.
  std::vector<std::string> prepare = kill_test::PlayArgs(game.LiveSave());
  for (const char* a : {"--time-scale", "8", "--seconds", "1200", "--log-level", "info"}) prepare.push_back(a);
  const e2e::Result prepared = e2e::RunUntilLine(prepare, kRidePlan[0].line);
  ASSERT_EQ(prepared.status, 0) << kill_test::Tail(prepared.output);
  ASSERT_NE(prepared.output.find(kRidePlan[0].line), std::string::npos) << kill_test::Tail(prepared.output);
  std::set<std::string_view> hit;
  std::mt19937_64 random(16);
  for (const PhaseStop& stop : kRidePlan) {
    // A scout run finds the frame the phase begins at; the killed run, the same game from the same
    // save, is killed a little after it, wherever the bot's pace puts the phase.
    for (int tries = 0; tries < kMostTriesPerPhase && !hit.count(stop.phase); ++tries) {
      std::string scouted;
      const long begins = FramesUntil(game, dir.Path() / "scout", stop.line, scouted);
      ASSERT_GE(begins, 0) << "the bot never reached " << stop.phase << "; the scout's log ends:\n" << scouted;
      game.KillAt(begins + std::uniform_int_distribution<long>(5, 40)(random));
      // Then a short run from there: a kill in the restarted game around the same moment.
      game.KillAt(std::uniform_int_distribution<long>(30, 90)(random));
      for (const kill_test::KillRecord& kill : game.Kills())
        for (const PhaseStop& p : kRidePlan)
          if (kill.phase == p.phase || (kill.zoneChanged && p.phase == e2e::kZoneChange)) hit.insert(p.phase);
    }
  }
  game.StartsAgain();
  std::printf("kill-list:\n%s", game.List().c_str());
  for (const PhaseStop& p : kRidePlan) EXPECT_TRUE(hit.count(p.phase)) << "no kill hit " << p.phase;
  EXPECT_EQ(game.Unsound(), 0u);
}

// What kill 438 of a long soak showed: a killed save ahead of its judge by one play-time report and
// the ore of that minute. A clean run that a signal from another program stops early (SIGTERM: it
// flushes and exits 0) holds an earlier frame; the chain must see that it did not play its frames
// and play it again rather than call the killed save unsound.
TEST(KillAnyMomentTest, ACleanRunStoppedFromOutsideIsSeenAsUnfinishedAndPlayedAgain) {
  e2e::TempDir dir("h16d_kill_stopped_judge");
  const std::string killedSave = dir / "killed/save.db", judgeSave = dir / "judge/save.db";
  std::filesystem::create_directories(dir / "killed");
  std::filesystem::create_directories(dir / "judge");
  // 0.1 s frames: a play-time report (60 s) within 640 frames.
  const auto args = [](const std::string& save, std::vector<std::string> more) {
    std::vector<std::string> a = kill_test::PlayArgs(save);
    a.push_back("--frame-dt");
    a.push_back("0.1");
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  const e2e::Result kill = e2e::RunArgs(args(killedSave, {"--kill-at-frame", "640"}));
  std::smatch m;
  static const std::regex kLine(R"(the save holds the end of frame (\d+))");
  ASSERT_TRUE(std::regex_search(kill.output, m, kLine)) << kill.output;
  const long saved = std::stol(m[1]);
  const e2e::SaveRows killed = e2e::SaveFile(killedSave).Rows();
  ASSERT_TRUE(killed.count("GameCurrentPlaytime")) << "no play-time report in the killed run";

  const std::vector<std::string> judge = args(judgeSave, {"--frames", std::to_string(saved), "--log-level", "info"});
  const e2e::Result stopped = e2e::RunUntilLine(judge, "[AutoplayBot] Mining in ");
  EXPECT_EQ(stopped.status, 0) << "a stopped run exits as a finished one does";
  EXPECT_NE(kill_test::Unfinished(stopped, saved), "");
  EXPECT_TRUE(kill_test::FromOutside(stopped));
  const e2e::SaveRows early = e2e::SaveFile(judgeSave).Rows();
  EXPECT_FALSE(early.count("GameCurrentPlaytime")) << "the stopped judge reached the report";
  EXPECT_FALSE(early == killed);

  std::filesystem::remove_all(dir / "judge");
  std::filesystem::create_directories(dir / "judge");
  const e2e::Result replay = e2e::RunArgs(judge);
  EXPECT_EQ(kill_test::Unfinished(replay, saved), "") << kill_test::Tail(replay.output);
  const e2e::SaveRows again = e2e::SaveFile(judgeSave).Rows();
  EXPECT_TRUE(again == killed) << kill_test::Describe(killed, again);
}

}  // namespace
