#pragma once
// What the autoplay bot was doing when a run was killed, read from the run's log, and a run of the
// program that is stopped (SIGTERM: the save is flushed) as soon as a line appears in its log.
#include <signal.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Process.h"

namespace e2e {

// The log lines that tell a phase of the game, in the words of the bot and the game.
struct PhaseLine {
  std::string_view text;
  std::string_view phase;
};

inline constexpr std::string_view kMining = "mining", kPaying = "paying", kRiding = "riding",
                                  kZoneChange = "zone change", kStation = "station", kPurchase = "purchase";

inline constexpr std::array<PhaseLine, 10> kPhaseLines{{
    {"[AutoplayBot] Mining in ", kMining},
    {"[AutoplayBot] Reached ", kMining},
    {"[AutoplayBot] Paying the rail of ", kPaying},
    {"[AutoplayBot] Boarded the train", kRiding},
    {"[Zone] Instantiating next zone", kZoneChange},
    {"[Train] Has passed spline", kZoneChange},
    {"[AutoplayBot] At station", kStation},
    {"[AutoplayBot] Sold the gold", kStation},
    {"[AutoplayBot] Shopping at the upgrade wagon", kPurchase},
    {"KPIs: Upgraded", kPurchase},
}};

// What one killed run went through: the phase of the last phase line before the kill (empty when
// the run logged none) and whether a zone change happened in it.
struct RunPhases {
  std::string last;
  bool zoneChanged = false;
};

inline RunPhases PhasesOf(std::string_view output) {
  RunPhases phases;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string_view::npos) end = output.size();
    const std::string_view line = output.substr(start, end - start);
    for (const PhaseLine& p : kPhaseLines)
      if (line.find(p.text) != std::string_view::npos) {
        phases.last = std::string(p.phase);
        phases.zoneChanged = phases.zoneChanged || p.phase == kZoneChange;
        break;
      }
    start = end + 1;
  }
  return phases;
}

// Runs the program and ends it with SIGTERM (it flushes the save and exits) once its log shows
// line; a program that ends on its own first is left to end.
inline Result RunUntilLine(const std::vector<std::string>& args, std::string_view line) {
  bool stopped = false;
  return RunArgs(args, [&](pid_t pid, const std::string& output) {
    if (!stopped && output.find(line) != std::string::npos) stopped = kill(pid, SIGTERM) == 0;
  });
}

}  // namespace e2e
