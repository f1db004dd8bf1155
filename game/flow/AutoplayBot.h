#pragma once
// A bot that plays through the player's own input: the soak test, the end-to-end run and the
// attract mode. Each frame it looks at the scene (the object tagged "Player", the objects tagged
// "Block"), picks the nearest block it has not visited yet, and pushes the on-screen joystick
// towards it with a finger queued into engine::InputSystem, exactly as a person's finger would
// arrive. It never sets game state. When the player stops making headway it sidesteps for a
// moment, alternating sides; a target it cannot reach after a few sidesteps is given up for
// another, and when every block has been visited it starts the round again.
//
// With a miner in the scene the bot mines: while a block is in the miner's mining volume it
// leans gently into that block so the miner faces it and swings; between blocks it walks over
// the ore pieces lying pickable nearby before it heads for the next block.
//
// When the coins cover an upgrade it shops at the upgrade screen (AutoplayShopper): the joystick
// rests while a finger taps the buy buttons.
//
// The app adds it (by its registered name "AutoplayBot") when started with --autoplay.
#include <glm/glm.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "game/flow/AutoplayShopper.h"

namespace engine {
class Joystick;
class Object;
}  // namespace engine

namespace Orvane {

class AutoplayBot final : public engine::Behaviour {
  ORVANE_COMPONENT(AutoplayBot)
 public:
  // Far from the small ids platforms hand out and from the input script's fingers.
  static constexpr engine::TouchId kFinger = 0xB070;

  float reach = 0.6f;                 // units from a block's side that count as arrived
  float progressCheckSeconds = 0.5f;  // how often headway is measured
  float minProgress = 0.2f;           // units per check below which the player counts as stuck
  float sidestepSeconds = 0.6f;       // how long a sidestep lasts
  int giveUpChecks = 6;               // stuck checks in a row after which a target is given up
  float oreRadius = 7.0f;             // units within which lying ore pieces are fetched
  float leanStrength = 0.35f;         // joystick push towards the block being mined (0..1)
  float oreScanSeconds = 0.5f;        // how often the scene is searched for lying pieces

  void Reflect(engine::Visitor& v) override {
    v("reach", reach);
    v("progressCheckSeconds", progressCheckSeconds);
    v("minProgress", minProgress);
    v("sidestepSeconds", sidestepSeconds);
    v("giveUpChecks", giveUpChecks);
    v("oreRadius", oreRadius);
    v("leanStrength", leanStrength);
    v("oreScanSeconds", oreScanSeconds);
  }

  void Update() override;
  void OnDisable() override;

  int BlocksReached() const { return reached_; }
  int TargetsGivenUp() const { return givenUp_; }
  int UpgradeTaps() const { return shopper_.Taps(); }

 private:
  const engine::Object* Player();
  glm::vec2 Decide(glm::vec2 player);
  bool Mining(glm::vec2 player, glm::vec2& lean);
  engine::Object* PickOre(glm::vec2 player);
  glm::vec2 WalkTo(glm::vec2 player, glm::vec2 to);
  engine::Object* PickTarget(glm::vec2 player);
  bool Visited(const engine::Object& block) const;
  void WatchProgress(glm::vec2 player, glm::vec2 heading);
  void GiveUp();
  void Push(const engine::Joystick& stick, glm::vec2 direction);
  void Lift();

  AutoplayShopper shopper_;
  engine::Ref<engine::Object> player_;
  engine::Ref<engine::Object> target_;
  engine::Ref<engine::Object> ore_;      // the piece being fetched
  std::vector<engine::Object*> blocks_;  // scratch of PickTarget, kept for its storage
  std::vector<engine::Ref<engine::Object>> visited_;
  int reached_ = 0;
  int givenUp_ = 0;
  int stuckChecks_ = 0;
  double nextOreScan_ = 0.0;  // stuck checks in a row on the current target
  // Headway: where the player was at the last check, and an active sidestep.
  glm::vec2 lastCheckPosition_{0.0f};
  double nextCheck_ = 0.0;
  double sidestepUntil_ = -1.0;
  glm::vec2 sidestep_{0.0f};
  float sidestepSign_ = 1.0f;
  // The finger on the joystick: where it landed and where it is, in screen pixels.
  bool fingerDown_ = false;
  glm::vec2 fingerBase_{0.0f};
  glm::vec2 fingerAt_{0.0f};
};

}  // namespace Orvane
