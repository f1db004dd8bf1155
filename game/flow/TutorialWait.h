#pragma once
// What a tutorial step needs before the player can do what it asks, so that no hint asks for the
// impossible: the rail step the iron still owed on the rail's frontier segment, the sale some
// gold, the hammer upgrade its price in coins. While a step is short of it, the tutorial shows
// how much is missing instead of the step's own hint, and the pointer leads to where it is got.
#include <optional>

#include "game/flow/TutorialStep.h"

namespace Orvane {

class TutorialWait {
 public:
  enum class Currency { Iron, Gold, Coins };
  struct Need {
    Currency currency = Currency::Iron;
    int missing = 0;  // whole units still to gather, at least 1
  };
  // What the player holds, as far as the steps ask.
  struct Wallet {
    double iron = 0.0, gold = 0.0, coins = 0.0;
    std::optional<double> frontierRemaining;  // iron owed on the frontier segment; none: no rail to pay
    std::optional<double> hammerPrice;        // the next hammer level's price; none: no table, or maxed out
  };

  // What `step` still lacks with `wallet`; none when it can be done now (or asks for nothing).
  static std::optional<Need> Missing(int step, const Wallet& wallet);
  // The wallet of the running game; none without a currency manager (there is nothing to judge by).
  static std::optional<Wallet> Read();
};

}  // namespace Orvane
