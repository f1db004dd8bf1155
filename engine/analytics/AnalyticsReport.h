#pragma once
// The funnel a publisher reads from delivered events: for each step, how many installations
// reached it, how many events it counted and when in play it came (the median over installations of
// the play time of each one's first event of the step, from the events' "play"), read from a JSON
// lines file (JsonLinesSink's format). The steps are the game's: it names them once with SetFunnel.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FunnelStep {
  enum class Match {
    Exact,          // events named exactly `name`
    EachSuffix,     // events named `name` + anything: one row per distinct rest, in first-seen order
    LargestNumber,  // events named `name` + a number: one row, with the largest number seen
  };
  std::string label;
  std::string name;
  Match match = Match::Exact;
};

class AnalyticsReport {
 public:
  static void SetFunnel(std::vector<FunnelStep> steps);
  static const std::vector<FunnelStep>& Funnel();

  // False with error filled when the file cannot be read; lines that are not events are counted.
  bool Read(const std::string& path, std::string& error);
  // `play`: seconds of play when it was recorded; below 0 when the event does not say.
  void Add(std::string_view install, std::string_view name, double play = -1.0);

  struct Row {
    std::string label;
    std::size_t players = 0;
    std::size_t events = 0;
    double largest = 0.0;  // LargestNumber steps
    bool hasLargest = false;
    std::optional<double> play;  // median of the installations' first play time at this step
  };
  std::vector<Row> Rows(const std::vector<FunnelStep>& steps) const;
  std::string Format(const std::vector<FunnelStep>& steps) const;

  std::size_t Installations() const { return installs_.size(); }
  std::size_t Events() const { return events_; }
  std::size_t Unreadable() const { return unreadable_; }

 private:
  struct Name {
    std::set<std::string> installs;
    std::size_t events = 0;
    std::map<std::string, double, std::less<>> firstPlay;  // per installation, its earliest play time
  };
  static void EarliestPlay(const Name& name, std::map<std::string, double, std::less<>>& into);
  static std::optional<double> Median(const std::map<std::string, double, std::less<>>& plays);
  std::string source_;
  std::map<std::string, Name, std::less<>> names_;
  std::vector<std::string> order_;  // names in first-seen order
  std::set<std::string> installs_;
  std::size_t events_ = 0, unreadable_ = 0;
};

}  // namespace engine
