#pragma once
// The autoplay bot's shopping at the upgrade screen, through the player's own input. While the
// screen shows a buy button it can press (the coins cover the price), a finger taps the middle of
// that button and lifts a frame later, exactly as a person's would. With no upgrade wagon to walk
// to (`mayOpenByKey`), it opens the screen with the developer key when the coins cover a next
// level, and closes it again once nothing more is affordable.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace engine {
class Button;
}  // namespace engine

namespace Orvane {

class UpgradeScreen;
class UpgradeScreenKey;

class AutoplayShopper {
 public:
  // Apart from the joystick's finger and the input script's.
  static constexpr engine::TouchId kFinger = 0xB071;

  // One frame of shopping; true while busy at the screen (the joystick's finger should rest).
  // `handsFree`: no other finger of the bot is down, so a tap can land now.
  bool Step(bool handsFree, bool mayOpenByKey = true);
  int Taps() const { return taps_; }
  // The coins cover a next level of some upgrade of the screen (once the screen has been found).
  bool Affordable() const;

 private:
  UpgradeScreen* Screen();
  // The first buy button the coins cover that can be tapped now; `notLaidOut` when one is
  // affordable but not yet on screen.
  const engine::Button* AffordableButton(const UpgradeScreen& screen, bool& notLaidOut) const;
  bool AnyLevelAffordable(const UpgradeScreen& screen) const;
  void Tap(const engine::Button& button);
  void PressOpener();

  engine::Ref<UpgradeScreen> screen_;
  engine::Ref<UpgradeScreenKey> opener_;
  double nextLookup_ = 0.0;
  bool fingerDown_ = false;
  glm::vec2 tapAt_{0.0f};  // screen pixels
  bool openedByKey_ = false;
  int taps_ = 0;
};

}  // namespace Orvane
