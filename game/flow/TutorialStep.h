#pragma once
// The tutorial's steps by name, in the order they run. The number is what "TutorialStep" stores
// (a number above Last: the tutorial is over) and what TutorialPanel's OnStartTutorialStep and
// OnEndTutorialStep carry, so whoever follows the tutorial (its wait hints, the bots) names the
// step it means.
namespace Orvane {

struct TutorialStep {
  static constexpr int Move = 0;        // push the joystick
  static constexpr int GetOres = 1;     // hammer a block
  static constexpr int BuildRails = 2;  // pay iron into the rail up to the tutorial's last segment
  static constexpr int EnterTrain = 3;
  static constexpr int GetToStation = 4;
  static constexpr int HitBlock = 5;  // hit the tutorial's own block (TutorialPanel::kTutorialBlock)
  static constexpr int SellGold = 6;
  static constexpr int UpgradeHammer = 7;
  static constexpr int Last = UpgradeHammer;
};

}  // namespace Orvane
