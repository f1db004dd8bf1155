#pragma once
// The chain of killed runs on one save and the clean runs that judge them (see
// KillAnyMomentTest.cpp for what is checked and why it is sound).
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <future>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "KillPhases.h"
#include "KillStateCheck.h"
#include "Process.h"
#include "SaveFile.h"

namespace kill_test {

namespace fs = std::filesystem;

constexpr const char* kGameSeed = "4";
constexpr long kIntervalFrames = 15;  // the store's 0.25 s commit interval at the headless 1/60 s
// A run ended from outside the test is played again from the same save this often before the
// kill counts as unsound.
constexpr int kMaxReplays = 2;

inline int Failures() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int n = 0;
  for (int i = 0; i < result->total_part_count(); ++i) n += result->GetTestPartResult(i).failed() ? 1 : 0;
  return n;
}

inline std::vector<std::string> PlayArgs(const std::string& save) {
  return {"--headless", "--autoplay", "--scene",   "Game",         "--seed",      kGameSeed,
          "--save",     save,         "--content", e2e::Content(), "--analytics", "off"};
}

// The save and its write-ahead log: what a copy of a killed game's save must take along.
inline void CopySave(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) fs::copy(entry.path(), to / entry.path().filename());
}

inline std::string Tail(const std::string& text, std::size_t n = 1500) {
  return text.size() <= n ? text : "..." + text.substr(text.size() - n);
}

struct KillOutcome {
  bool killed = false;
  long savedFrame = -1;  // from the run's own line; -1 when it ended before its kill
  e2e::Result run;
  e2e::RunPhases phases;
};

// At info level, so the log tells what the bot was doing when the kill came.
inline KillOutcome PlayUntilKilled(const std::string& save, long frame, const std::vector<std::string>& extra) {
  std::vector<std::string> args = PlayArgs(save);
  args.insert(args.end(), extra.begin(), extra.end());
  for (const char* a : {"--log-level", "info", "--kill-at-frame"}) args.push_back(a);
  args.push_back(std::to_string(frame));
  KillOutcome out;
  out.run = e2e::RunArgs(args);
  out.killed = out.run.signal == SIGKILL;
  static const std::regex kLine(R"(killed at the start of frame (\d+); the save holds the end of frame (\d+))");
  std::smatch m;
  if (std::regex_search(out.run.output, m, kLine) && std::stol(m[1]) == frame) out.savedFrame = std::stol(m[2]);
  out.phases = e2e::PhasesOf(out.run.output);
  return out;
}

inline e2e::Result PlayFrames(const std::string& save, long frames, const std::vector<std::string>& extra) {
  std::vector<std::string> args = PlayArgs(save);
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back("--frames");
  args.push_back(std::to_string(frames));
  return e2e::RunArgs(args);
}

// Empty when a run with --frames played all of them and ended by itself. SIGTERM and SIGINT end
// the program early with exit status 0 and a flushed save, so a status of 0 alone does not show
// that the save holds the frame the run was asked to stop after.
inline std::string Unfinished(const e2e::Result& r, long frames) {
  if (r.signal != 0) return "ended by signal " + std::to_string(r.signal);
  if (r.output.find("[App] Stopped by a signal") != std::string::npos) return "stopped by a signal";
  if (r.output.find("orvane: " + std::to_string(frames) + " frames,") == std::string::npos)
    return "did not play its " + std::to_string(frames) + " frames";
  return {};
}

// A signal some other program may send to every process of the machine, as opposed to a crash of
// the game itself (which is never played again).
inline bool FromOutside(const e2e::Result& r) {
  constexpr std::array kOutside{SIGKILL, SIGTERM, SIGINT, SIGHUP};
  for (int s : kOutside)
    if (r.signal == s) return true;
  return r.status == 0 && r.output.find("[App] Stopped by a signal") != std::string::npos;
}

inline std::string Short(const std::string& text) { return text.size() <= 60 ? text : text.substr(0, 60) + "..."; }

inline std::string Describe(const e2e::SaveRows& killed, const e2e::SaveRows& clean) {
  std::string text;
  for (const auto& [key, value] : clean) {
    auto it = killed.find(key);
    if (it == killed.end())
      text += "  lost " + key + " = " + Short(value.text) + "\n";
    else if (!(it->second == value))
      text += "  " + key + ": killed " + Short(it->second.text) + ", clean " + Short(value.text) + "\n";
  }
  for (const auto& [key, value] : killed)
    if (!clean.count(key)) text += "  extra " + key + " = " + Short(value.text) + "\n";
  return text;
}

// One kill as the chain saw it.
struct KillRecord {
  int index = 0;
  long frame = 0;
  long savedFrame = -1;
  std::string phase;         // of the last phase line before the kill; empty when the run logged none
  bool zoneChanged = false;  // the run went from one zone into the next
  std::string zone;          // the zone the killed save holds
  int replays = 0;           // runs ended from outside and played again
};

// The clean run that judges kill k starts from a copy of the save kill k started from; it runs
// beside kill k + 1, which starts from the save kill k left, so the two programs share the wall time.
class KillChain {
 public:
  // extra: arguments every run of the chain gets (a time scale), the killed and the clean alike.
  explicit KillChain(const fs::path& dir, std::vector<std::string> extra = {})
      : dir_(dir), live_(dir / "live"), extra_(std::move(extra)) {
    fs::create_directories(live_);
  }
  ~KillChain() { Judge(); }

  const KillRecord& KillAt(long frame) {
    KillRecord record;
    record.index = static_cast<int>(kills_.size());
    record.frame = frame;
    SCOPED_TRACE("kill " + std::to_string(record.index) + " at frame " + std::to_string(frame));
    const int before = Failures();
    const fs::path start = dir_ / ("start" + std::to_string(record.index % 2));
    CopySave(live_, start);  // what the killed run and its judge start from
    KillOutcome kill = PlayUntilKilled(Save(live_), frame, extra_);
    while (kill.savedFrame < 0 && FromOutside(kill.run) && record.replays < kMaxReplays) {
      Note(record.index, "the killed run ended before its kill", kill.run);
      ++record.replays;
      CopySave(start, live_);
      kill = PlayUntilKilled(Save(live_), frame, extra_);
    }
    EXPECT_TRUE(kill.killed) << "signal " << kill.run.signal << ":\n" << Tail(kill.run.output);
    EXPECT_GE(kill.savedFrame, 0) << Tail(kill.run.output);
    EXPECT_GE(kill.savedFrame, frame - 1 - kIntervalFrames) << "the save is older than the commit interval";
    const e2e::SaveRows killed = CheckFile(Save(live_));
    record.savedFrame = kill.savedFrame;
    record.phase = kill.phases.last;
    record.zoneChanged = kill.phases.zoneChanged;
    auto zone = killed.find("LastZone");
    record.zone = zone == killed.end() ? content_.firstZone : zone->second.text;
    if (Failures() != before) unsound_.insert(record.index);
    Judge();
    if (kill.savedFrame >= 0) {
      const fs::path copy = dir_ / ("copy" + std::to_string(record.index % 2));
      CopySave(start, copy);
      pending_ = {std::async(std::launch::async, PlayFrames, Save(copy), kill.savedFrame, extra_), start, copy, killed,
                  record.index};
    }
    kills_.push_back(record);
    return kills_.back();
  }

  // Judges the last kill and plays a short run from the save it left: it must start with no error.
  void StartsAgain() {
    Judge();
    if (!keep_.empty()) CopySave(live_, keep_ / "end");
    const e2e::Result r = PlayFrames(Save(live_), 20, extra_);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  }

  std::string LiveSave() const { return Save(live_); }
  const std::vector<std::string>& Extra() const { return extra_; }
  e2e::SaveRows Rows() const { return e2e::SaveFile(Save(live_)).Rows(); }
  std::size_t Unsound() const { return unsound_.size(); }
  const std::vector<KillRecord>& Kills() const { return kills_; }
  int Replays() const {
    int n = 0;
    for (const KillRecord& k : kills_) n += k.replays;
    return n;
  }

  // One line per kill: its run, the frame the save holds, the phase it hit and the saved zone.
  std::string List() const {
    std::string text;
    for (const KillRecord& k : kills_) {
      char line[200];
      std::snprintf(line, sizeof line, "  kill %3d: run of %4ld frames, save at %4ld, %-12s %s%s%s%s\n", k.index,
                    k.frame, k.savedFrame, (k.phase.empty() ? "(no line)" : k.phase).c_str(), k.zone.c_str(),
                    k.zoneChanged ? ", after a zone change" : "", unsound_.count(k.index) ? ", UNSOUND" : "",
                    k.replays ? ", played again" : "");
      text += line;
    }
    return text;
  }

 private:
  struct Pending {
    std::future<e2e::Result> clean;
    fs::path start, copy;
    e2e::SaveRows killed;
    int index = -1;
  };

  static std::string Save(const fs::path& dir) { return (dir / "save.db").string(); }

  static void Note(int index, const char* what, const e2e::Result& r) {
    std::printf("kill-any-moment: kill %d: %s (status %d, signal %d); played again from the same save\n", index, what,
                r.status, r.signal);
    std::fflush(stdout);
  }

  e2e::SaveRows CheckFile(const std::string& save) {
    const e2e::SaveFile file(save);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.IntegrityCheck(), "ok");
    const e2e::SaveRows rows = file.Rows();
    for (const std::string& problem : StateCheck(content_, rows).Problems()) ADD_FAILURE() << problem;
    return rows;
  }

  // The clean run from the killed run's start, stopped at the frame the killed save holds, must
  // leave the same rows; its start is also the start from the save the previous kill left. A clean
  // run ended early from outside holds an earlier frame, which says nothing of the kill: it is played
  // again from the same start.
  void Judge() {
    if (!pending_.clean.valid()) return;
    KillRecord& record = kills_[static_cast<std::size_t>(pending_.index)];
    SCOPED_TRACE("kill " + std::to_string(record.index) + " at frame " + std::to_string(record.frame));
    const int before = Failures();
    e2e::Result clean = pending_.clean.get();
    for (int tries = 0; !Unfinished(clean, record.savedFrame).empty() && FromOutside(clean) && tries < kMaxReplays;
         ++tries) {
      Note(record.index, ("the clean run " + Unfinished(clean, record.savedFrame)).c_str(), clean);
      ++record.replays;
      CopySave(pending_.start, pending_.copy);
      clean = PlayFrames(Save(pending_.copy), record.savedFrame, extra_);
    }
    EXPECT_EQ(Unfinished(clean, record.savedFrame), "") << "the clean run:\n" << Tail(clean.output);
    EXPECT_EQ(clean.status, 0) << "signal " << clean.signal << ":\n" << Tail(clean.output);
    EXPECT_EQ(clean.output.find("error"), std::string::npos) << clean.output;
    const e2e::SaveRows expected = e2e::SaveFile(Save(pending_.copy)).Rows();
    EXPECT_TRUE(pending_.killed == expected)
        << "the killed save is not the game at frame " << record.savedFrame << ":\n"
        << Describe(pending_.killed, expected) << "the clean run's log ends:\n"
        << Tail(clean.output, 600);
    if (Failures() != before) {
      unsound_.insert(record.index);
      Keep(record);
    }
    pending_ = {};
  }

  // ORVANE_KILL_KEEP names a folder that gets, for each unsound kill, the save its runs started
  // from (to play the kill again by hand), and the save the chain ended with.
  void Keep(const KillRecord& record) const {
    if (keep_.empty()) return;
    const fs::path to = keep_ / ("kill-" + std::to_string(record.index));
    CopySave(pending_.start, to / "start");
    std::ofstream(to / "frames.txt") << "killed at frame " << record.frame << ", saved frame " << record.savedFrame
                                     << "\n";
  }

  fs::path dir_, live_;
  std::vector<std::string> extra_;
  fs::path keep_ = std::getenv("ORVANE_KILL_KEEP") ? std::getenv("ORVANE_KILL_KEEP") : "";
  ContentFacts content_ = ReadContent();
  Pending pending_;
  std::vector<KillRecord> kills_;
  std::set<int> unsound_;
};

}  // namespace kill_test
