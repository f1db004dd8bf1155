#pragma once
// What the autoplay bot was doing when a run was killed, read from the run's log, and a run of the
// program that is stopped (SIGTERM: the save is flushed) as soon as a line appears in its log.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
  Result r;
  int out[2];
  if (pipe(out) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    const std::string binary = Binary();
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  bool stopped = false;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(out[0], buffer.data(), buffer.size())) > 0;) {
    r.output.append(buffer.data(), n);
    if (!stopped && r.output.find(line) != std::string::npos) stopped = kill(pid, SIGTERM) == 0;
  }
  close(out[0]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  return r;
}

}  // namespace e2e
