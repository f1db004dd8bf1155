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
// ORVANE_KILL_SEED, ORVANE_KILL_COUNT and ORVANE_KILL_LONGEST (environment: the list's seed, its
// length and the longest run in frames) set the list; tools/kill-soak.sh uses them for a long run
// with a summary. In ./test the runs are short (30 to 600 frames, in the sanitizer build): the bot
// mines; the soak's longer runs let it pay, ride, change zones, stop at stations and buy.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>

#include "Process.h"
#include "SaveFile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kGameSeed = "4";
constexpr long kIntervalFrames = 15;                  // the store's 0.25 s commit interval at the headless 1/60 s
constexpr long kShortestRun = 30, kLongestRun = 600;  // frames of a run before its kill (./test)

// What the checks need to know about the content: its zones and upgrade tables.
struct ZoneFacts {
  std::string id;
  int segments = 60;  // Zone.NumberOfSegments and the rest: the component's defaults when absent
  int startingSegment = 0;
  int ironToBuild = 1;
};

struct ContentFacts {
  std::vector<ZoneFacts> zones;              // in the order the zone loader lists them
  std::map<std::string, int> upgradeLevels;  // upgradeType to its number of levels
  std::string firstZone;

  // Place in the chain; past the end for an unknown zone.
  std::size_t Index(const std::string& id) const {
    std::size_t i = 0;
    while (i < zones.size() && zones[i].id != id) ++i;
    return i;
  }
  const ZoneFacts* Zone(const std::string& id) const {
    for (const ZoneFacts& z : zones)
      if (z.id == id) return &z;
    return nullptr;
  }
};

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  if (auto components = object.find("components"); components != object.end())
    for (const auto& c : *components)
      if (c.value("type", "") == type) return &c;
  if (auto children = object.find("children"); children != object.end())
    for (const auto& child : *children)
      if (const nlohmann::json* found = FindComponent(child, type)) return found;
  return nullptr;
}

ContentFacts ReadContent() {
  const fs::path content = e2e::Content();
  ContentFacts facts;
  const nlohmann::json game = ReadJson(content / "scenes/Game.json");
  for (const auto& root : game["objects"])
    if (const nlohmann::json* loader = FindComponent(root, "ZoneLoader"))
      for (const auto& path : (*loader)["zones"]) {
        const nlohmann::json templ = ReadJson(content / path.get<std::string>());
        const nlohmann::json& zone = *FindComponent(templ, "Zone");
        facts.zones.push_back({zone["ID"], zone.value("NumberOfSegments", 60), zone.value("StartingSegment", 0),
                               zone.value("IronToBuild", 1)});
      }
  if (!facts.zones.empty()) facts.firstZone = facts.zones.front().id;
  for (const auto& entry : fs::directory_iterator(content / "tables")) {
    const nlohmann::json table = ReadJson(entry.path());
    if (table.contains("upgradeType"))
      facts.upgradeLevels[table["upgradeType"]] = static_cast<int>(table["upgradeDefinitions"].size());
  }
  return facts;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::optional<double> Number(const e2e::SavedValue& v) {
  char* end = nullptr;
  const double d = std::strtod(v.text.c_str(), &end);
  if (v.text.empty() || *end != '\0') return std::nullopt;
  return d;
}

// Every inconsistency of one save's rows, one line each.
class StateCheck {
 public:
  StateCheck(const ContentFacts& content, const e2e::SaveRows& rows) : content_(content), rows_(rows) {}

  std::vector<std::string> Problems() {
    const std::string current = CurrentZone();
    for (const auto& [key, value] : rows_) {
      CheckRail(key, value);
      CheckZoneKeys(key, current);
      CheckAmounts(key, value);
    }
    return problems_;
  }

 private:
  std::string CurrentZone() {
    auto it = rows_.find("LastZone");
    if (it == rows_.end()) return content_.firstZone;
    if (!content_.Zone(it->second.text)) Fail("LastZone names no zone of the content: " + it->second.text);
    return it->second.text;
  }

  void CheckRail(const std::string& key, const e2e::SavedValue& value) {
    static const std::regex kSegment(R"((.+?)-.+-Segment (\d+))");
    std::smatch m;
    if (EndsWith(key, "-CurrentSegment")) {
      const ZoneFacts* zone = ZoneNamed(key, key.substr(0, key.size() - 15));
      const int frontier = std::stoi(value.text);
      if (zone && (frontier < 0 || frontier > zone->segments))
        Fail(key + " = " + value.text + ", outside 0 ... " + std::to_string(zone->segments));
    } else if (std::regex_match(key, m, kSegment)) {
      const ZoneFacts* zone = ZoneNamed(key, m[1]);
      if (!zone) return;
      const int index = std::stoi(m[2]), remaining = std::stoi(value.text);
      const int frontier = Int(zone->id + "-CurrentSegment", zone->startingSegment);
      if (index < frontier || index >= zone->segments)
        Fail(key + ": an unpaid segment outside the frontier " + std::to_string(frontier) + " ... " +
             std::to_string(zone->segments));
      if (remaining < 0 || remaining > zone->ironToBuild)
        Fail(key + " = " + value.text + ", outside 0 ... " + std::to_string(zone->ironToBuild));
    }
  }

  void CheckZoneKeys(const std::string& key, const std::string& current) {
    if (EndsWith(key, "-TrainPosition")) {
      // Written only while the train is on the current zone's rails; a zone the train has left keeps
      // its last position (on its transition rail), which is never read again. A position under a
      // zone past the current one would be a ride the save does not know of.
      const std::string zone = key.substr(0, key.size() - 14);
      if (content_.Index(zone) > content_.Index(current))
        Fail(key + ": a train position under a zone past the current one (" + current + ")");
      const auto d = Number(rows_.at(key));
      if (!d || !std::isfinite(*d) || *d < 0) Fail(key + " = " + rows_.at(key).text);
    } else if (EndsWith(key, "-Setup")) {
      ZoneNamed(key, key.substr(0, key.size() - 6));
    } else if (StartsWith(key, "TrainArrived-")) {
      ZoneNamed(key, key.substr(13, key.find('-', 13) - 13));
    }
  }

  void CheckAmounts(const std::string& key, const e2e::SavedValue& value) {
    const auto n = Number(value);
    if (StartsWith(key, "Currency-") && (!n || !std::isfinite(*n) || *n < 0))
      Fail(key + " = " + value.text + ": not a finite amount of 0 or more");
    if ((StartsWith(key, "Backpack-") || key == "TrainLoadedPassengers") && (!n || *n < 0))
      Fail(key + " = " + value.text + ": a negative count");
    if (StartsWith(key, "UpgradeLevel:")) {
      auto table = content_.upgradeLevels.find(key.substr(13));
      if (table == content_.upgradeLevels.end())
        Fail(key + ": no upgrade table of that type");
      else if (!n || *n < 0 || *n >= table->second)
        Fail(key + " = " + value.text + ", outside 0 ... " + std::to_string(table->second - 1));
    }
  }

  const ZoneFacts* ZoneNamed(const std::string& key, const std::string& id) {
    const ZoneFacts* zone = content_.Zone(id);
    if (!zone) Fail(key + ": no zone '" + id + "' in the content");
    return zone;
  }
  int Int(const std::string& key, int fallback) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? fallback : std::stoi(it->second.text);
  }
  void Fail(std::string problem) { problems_.push_back(std::move(problem)); }

  const ContentFacts& content_;
  const e2e::SaveRows& rows_;
  std::vector<std::string> problems_;
};

int Failures() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int n = 0;
  for (int i = 0; i < result->total_part_count(); ++i) n += result->GetTestPartResult(i).failed() ? 1 : 0;
  return n;
}

long EnvOr(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

std::vector<std::string> PlayArgs(const std::string& save) {
  return {"--headless", "--autoplay", "--scene",   "Game",         "--seed",      kGameSeed,
          "--save",     save,         "--content", e2e::Content(), "--analytics", "off"};
}

// The save and its write-ahead log: what a copy of a killed game's save must take along.
void CopySave(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) fs::copy(entry.path(), to / entry.path().filename());
}

struct KillOutcome {
  bool killed = false;
  int signal = 0;
  long savedFrame = -1;
  std::string output;
};

KillOutcome PlayUntilKilled(const std::string& save, long frame) {
  std::vector<std::string> args = PlayArgs(save);
  for (const char* a : {"--log-level", "warning", "--kill-at-frame"}) args.push_back(a);
  args.push_back(std::to_string(frame));
  const e2e::Result r = e2e::RunArgs(args);
  KillOutcome out{r.signal == SIGKILL, r.signal, -1, r.output};
  static const std::regex kLine(R"(killed at the start of frame (\d+); the save holds the end of frame (\d+))");
  std::smatch m;
  if (std::regex_search(r.output, m, kLine) && std::stol(m[1]) == frame) out.savedFrame = std::stol(m[2]);
  return out;
}

e2e::Result PlayFrames(const std::string& save, long frames) {
  std::vector<std::string> args = PlayArgs(save);
  args.push_back("--frames");
  args.push_back(std::to_string(frames));
  return e2e::RunArgs(args);
}

std::string Short(const std::string& text) { return text.size() <= 60 ? text : text.substr(0, 60) + "..."; }

std::string Describe(const e2e::SaveRows& killed, const e2e::SaveRows& clean) {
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

// The chain of kills on one save. The clean run that judges kill k starts from the copy of the save
// kill k started from; it runs beside kill k + 1, which starts from the save kill k left, so the two
// programs share the wall time.
class KillAnyMoment {
 public:
  explicit KillAnyMoment(const fs::path& dir) : dir_(dir), live_(dir / "live") { fs::create_directories(live_); }
  ~KillAnyMoment() { Judge(); }

  void KillAt(long frame, int index) {
    SCOPED_TRACE("kill " + std::to_string(index) + " at frame " + std::to_string(frame));
    const int before = Failures();
    const fs::path copy = dir_ / ("copy" + std::to_string(index % 2));
    CopySave(live_, copy);  // what the killed run starts from
    const KillOutcome kill = PlayUntilKilled(Save(live_), frame);
    EXPECT_TRUE(kill.killed) << "signal " << kill.signal << ":\n" << kill.output;
    EXPECT_GE(kill.savedFrame, 0) << kill.output;
    EXPECT_GE(kill.savedFrame, frame - 1 - kIntervalFrames) << "the save is older than the commit interval";
    const e2e::SaveRows killed = CheckFile(Save(live_));
    if (Failures() != before) unsound_.insert(index);
    Judge();
    if (kill.savedFrame >= 0)
      pending_ = {std::async(std::launch::async, PlayFrames, Save(copy), kill.savedFrame),
                  copy,
                  killed,
                  kill.savedFrame,
                  index,
                  frame};
  }

  void StartsAgain() {
    Judge();
    const e2e::Result r = PlayFrames(Save(live_), 20);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  }

  e2e::SaveRows Rows() const { return e2e::SaveFile(Save(live_)).Rows(); }
  std::size_t Unsound() const { return unsound_.size(); }

 private:
  struct Pending {
    std::future<e2e::Result> clean;
    fs::path copy;
    e2e::SaveRows killed;
    long savedFrame = -1;
    int index = -1;
    long frame = 0;
  };

  static std::string Save(const fs::path& dir) { return (dir / "save.db").string(); }

  e2e::SaveRows CheckFile(const std::string& save) {
    const e2e::SaveFile file(save);
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.IntegrityCheck(), "ok");
    const e2e::SaveRows rows = file.Rows();
    for (const std::string& problem : StateCheck(content_, rows).Problems()) ADD_FAILURE() << problem;
    return rows;
  }

  // The clean run from the killed run's start, stopped at the frame the killed save holds, must
  // leave the same rows; its start is also the start from the save the previous kill left.
  void Judge() {
    if (!pending_.clean.valid()) return;
    SCOPED_TRACE("kill " + std::to_string(pending_.index) + " at frame " + std::to_string(pending_.frame));
    const int before = Failures();
    const e2e::Result clean = pending_.clean.get();
    EXPECT_EQ(clean.status, 0) << "signal " << clean.signal << ":\n" << clean.output;
    EXPECT_EQ(clean.output.find("error"), std::string::npos) << clean.output;
    const e2e::SaveRows expected = e2e::SaveFile(Save(pending_.copy)).Rows();
    EXPECT_TRUE(pending_.killed == expected)
        << "the killed save is not the game at frame " << pending_.savedFrame << ":\n"
        << Describe(pending_.killed, expected);
    if (Failures() != before) unsound_.insert(pending_.index);
  }

  fs::path dir_, live_;
  ContentFacts content_ = ReadContent();
  Pending pending_;
  std::set<int> unsound_;
};

TEST(KillAnyMomentTest, EverySaveAKillLeavesIsWholeConsistentAndLosesNoMoreThanTheCommitInterval) {
  const long seed = EnvOr("ORVANE_KILL_SEED", 15), count = EnvOr("ORVANE_KILL_COUNT", 16);
  const long longest = std::max(kShortestRun + 1, EnvOr("ORVANE_KILL_LONGEST", kLongestRun));
  e2e::TempDir dir("h15b_kill_any_moment");
  KillAnyMoment game(dir.path);
  std::mt19937_64 random(static_cast<std::uint64_t>(seed));
  // Log-uniform: most runs are short (many kills around start-up and the first steps), some long
  // enough for the bot to get somewhere before its kill.
  std::uniform_real_distribution<double> logFrames(std::log(double(kShortestRun)), std::log(double(longest)));
  const auto start = std::chrono::steady_clock::now();
  long played = 0;
  for (long i = 0; i < count; ++i) {
    const long frame = std::lround(std::exp(logFrames(random)));
    played += frame - 1;
    game.KillAt(frame, static_cast<int>(i));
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
  std::printf("kill-any-moment: seed %ld, %ld kills, %ld sound saves, %ld frames played (%.0f game s), %.1f s\n", seed,
              count, count - static_cast<long>(game.Unsound()), played, played / 60.0, seconds);
  std::string keys;
  for (const auto& [key, value] : rows)
    if (value.text.size() < 40) keys += "  " + key + " = " + value.text + "\n";
  std::printf("kill-any-moment: the save at the end:\n%s", keys.c_str());
}

}  // namespace
