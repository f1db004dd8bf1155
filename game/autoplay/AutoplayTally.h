#pragma once
// What the autoplay bot took in each zone of its run, for the balance table: the game time spent
// there, the iron mined (every rise of the "Iron" currency), the coins earned (every rise of
// "Default": passengers' fares and gold sold) and the upgrades bought. A zone's tally is logged in
// one line when the next zone is entered or the end of the line is reached:
//   "[AutoplayBot] Zone Zone01: 412.30 s, iron mined 58, coins earned 44, upgrades 1"
// and the first upgrade of the run once: "[AutoplayBot] First upgrade at 233.10 s".
#include <string>

#include "engine/core/Behaviour.h"

namespace Orvane {

class Zone;

struct ZoneTallyCounts {
  double seconds = 0.0;
  double iron = 0.0;
  double coins = 0.0;
  int upgrades = 0;
};

class AutoplayTally {
 public:
  // Listens through `host` (the bot) while the host is switched on.
  void Connect(engine::Behaviour& host);
  // Closes the zone being tallied (logging its line) and starts on `zoneId` at `now`.
  void Enter(const std::string& zoneId, double now);
  // Logs the zone being tallied, once; called when the run's end is reached.
  void Finish(double now);
  void AddIron(double amount) { counts_.iron += amount; }
  void AddCoins(double amount) { counts_.coins += amount; }
  void AddUpgrade(double now);

  const std::string& ZoneId() const { return zone_; }
  const ZoneTallyCounts& Counts() const { return counts_; }
  static std::string Line(const std::string& zoneId, const ZoneTallyCounts& counts);

 private:
  std::string zone_;
  double since_ = 0.0;
  ZoneTallyCounts counts_;
  bool firstUpgradeLogged_ = false;
};

}  // namespace Orvane
