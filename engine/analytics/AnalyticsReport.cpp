/*
 * Turns a JSON lines file of events into a funnel table. Read parses each line and passes it to
 * Add, which tallies, per event name, the installations seen, the number of events and each
 * installation's earliest play time. Rows matches a list of steps against those tallies, and
 * Format prints the result as text. Tallies only grow: a second Read adds to the first, while the
 * heading names just the last file opened. The step list set by SetFunnel is shared by the whole
 * process and is not consulted by Rows or Format, which use the steps passed in.
 */
#include "engine/analytics/AnalyticsReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FloatChars.h"

namespace engine {
namespace {

std::vector<FunnelStep>& Steps() {
  static std::vector<FunnelStep> steps;
  return steps;
}

// The whole text has to be the number: "12" passes, while "12b" stops at the b and is refused.
bool ParseNumber(std::string_view text, double& out) {
  const auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void AnalyticsReport::SetFunnel(std::vector<FunnelStep> steps) { Steps() = std::move(steps); }
const std::vector<FunnelStep>& AnalyticsReport::Funnel() { return Steps(); }

bool AnalyticsReport::Read(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = fmt::format("cannot read '{}': {}", path, std::strerror(errno));
    return false;
  }
  source_ = path;
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty()) continue;
    // With exceptions turned off, a malformed line gives a discarded value, which is not an object
    // and so is counted as unreadable below.
    const auto line = nlohmann::json::parse(text, nullptr, false);
    // For a non-object both iterators equal end(), so the test below stops before dereferencing
    // either.
    const auto name = line.is_object() ? line.find("name") : line.end();
    const auto install = line.is_object() ? line.find("install") : line.end();
    if (name == line.end() || install == line.end() || !name->is_string() || !install->is_string()) {
      ++unreadable_;
      continue;
    }
    const auto play = line.find("play");
    Add(install->get<std::string>(), name->get<std::string>(),
        play != line.end() && play->is_number() ? play->get<double>() : -1.0);
  }
  return true;
}

void AnalyticsReport::Add(std::string_view install, std::string_view name, double play) {
  auto it = names_.find(name);
  if (it == names_.end()) {
    // A name enters order_ only when it is new to names_, so order_ has no duplicates and Rows can
    // look up its entries without checking.
    it = names_.emplace(std::string(name), Name{}).first;
    order_.emplace_back(name);
  }
  it->second.installs.emplace(install);
  ++it->second.events;
  if (play >= 0.0) {
    const auto [first, fresh] = it->second.firstPlay.emplace(std::string(install), play);
    // Lines need not be in time order: plays of 30 and then 12 from one installation leave 12.
    if (!fresh) first->second = std::min(first->second, play);
  }
  installs_.emplace(install);
  ++events_;
}

// Merges one name's times into a map shared by several names, so an installation at 40 s under one
// and 90 s under another counts once, at 40.
void AnalyticsReport::EarliestPlay(const Name& name, std::map<std::string, double, std::less<>>& into) {
  for (const auto& [install, play] : name.firstPlay) {
    const auto [at, fresh] = into.emplace(install, play);
    if (!fresh) at->second = std::min(at->second, play);
  }
}

std::optional<double> AnalyticsReport::Median(const std::map<std::string, double, std::less<>>& plays) {
  if (plays.empty()) return std::nullopt;
  std::vector<double> values;
  for (const auto& [install, play] : plays) values.push_back(play);
  std::sort(values.begin(), values.end());
  // For 10, 20, 60 mid is 1, giving 20; for 10, 20, 60, 100 mid is 2, giving (20 + 60) / 2 = 40.
  // The empty case has returned already, so mid - 1 cannot wrap.
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) * 0.5;
}

std::vector<AnalyticsReport::Row> AnalyticsReport::Rows(const std::vector<FunnelStep>& steps) const {
  std::vector<Row> rows;
  for (const FunnelStep& step : steps) {
    if (step.match == FunnelStep::Match::Exact) {
      Row row;
      row.label = step.label;
      // A step nobody reached still gets its row, with zeros and no play time.
      if (auto it = names_.find(step.name); it != names_.end()) {
        row.players = it->second.installs.size();
        row.events = it->second.events;
        row.play = Median(it->second.firstPlay);
      }
      rows.push_back(row);
      continue;
    }
    Row total;
    total.label = step.label;
    std::set<std::string> players;
    std::map<std::string, double, std::less<>> firstPlay;
    bool any = false;
    for (const std::string& name : order_) {
      if (!name.starts_with(step.name)) continue;
      const Name& seen = names_.find(name)->second;
      const std::string_view rest = std::string_view(name).substr(step.name.size());
      any = true;
      if (step.match == FunnelStep::Match::EachSuffix) {
        Row row;
        row.label = step.label + " " + std::string(rest);
        row.players = seen.installs.size();
        row.events = seen.events;
        row.play = Median(seen.firstPlay);
        rows.push_back(row);
        continue;
      }
      // A union, not a sum: an installation that sent several of the matching names is one player,
      // while its events all add up.
      players.insert(seen.installs.begin(), seen.installs.end());
      EarliestPlay(seen, firstPlay);
      total.events += seen.events;
      // A rest that is not a number still counts in players and events. hasLargest lets the first
      // number in even when it is 0 or negative.
      if (double number = 0; ParseNumber(rest, number) && (!total.hasLargest || number > total.largest)) {
        total.largest = number;
        total.hasLargest = true;
      }
    }
    total.players = players.size();
    total.play = Median(firstPlay);
    // An EachSuffix step without matches shows this zero row, so the step does not vanish from the
    // table.
    if (step.match == FunnelStep::Match::LargestNumber || !any) rows.push_back(total);
  }
  return rows;
}

std::string AnalyticsReport::Format(const std::vector<FunnelStep>& steps) const {
  std::string out =
      fmt::format("Analytics funnel of {}: {} installation(s), {} event(s)", source_, Installations(), Events());
  if (unreadable_ > 0) out += fmt::format(", {} line(s) that are not events skipped", unreadable_);
  out += fmt::format("\n{:<40} {:>8} {:>8} {:>8}\n", "step", "players", "events", "play s");
  for (const Row& row : Rows(steps)) {
    out += fmt::format("{:<40} {:>8} {:>8} {:>8}", row.label, row.players, row.events,
                       row.play ? fmt::format("{:.1f}", *row.play) : std::string("-"));
    if (row.hasLargest) out += fmt::format("   largest {:g}", row.largest);
    out += '\n';
  }
  return out;
}

}  // namespace engine
