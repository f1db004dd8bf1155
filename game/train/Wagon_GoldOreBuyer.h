#pragma once
// The gold buyer: the moment the player steps up to it, all the gold the player carries is sold
// at goldOrePrice coins a unit. Up to ten pieces fly out of the backpack into the wagon, the coins
// are credited with a floating amount and a stream of coins flying to the coin counter, which
// counts them in as they arrive, and the sale is announced. A wagon not yet unlocked (still
// hidden) buys nothing.
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/SceneEvent.h"
#include "game/train/WagonUnlock.h"
#include "game/train/Wagon_Interactable.h"

namespace Orvane {

class Wagon_GoldOreBuyer : public Wagon_Interactable {
  ORVANE_COMPONENT(Wagon_GoldOreBuyer)
 public:
  static inline engine::Event<> OnOreBought;
  static constexpr const char* kGold = "Gold";
  static constexpr int kFlyingPieces = 10;
  static constexpr float kPieceJumpHeight = 3.0f;  // world units
  static constexpr float kPieceJumpTime = 0.5f;    // seconds
  static constexpr float kPieceStagger = 0.05f;    // seconds between two pieces

  int goldOrePrice = 5;  // coins per unit of gold
  engine::SceneEvent buyOresEvent;
  bool mustBecomeActive = false;

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  void MustBecomeActive() { mustBecomeActive = true; }
  void PlayerEnter() override;
  VisibilityDetector* visibilityDetector() const { return unlock_.detector.Get(); }

 protected:
  void OnCreated() override;

 private:
  void FlyIntoWagon(int gold);
  void StreamCoins(double coins, glm::vec3 from);

  WagonUnlock unlock_;
};

}  // namespace Orvane
