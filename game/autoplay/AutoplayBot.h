#pragma once
// A bot that plays through the player's own input: the soak test, the end-to-end run and the
// attract mode. Each frame it looks at the scene (the object tagged "Player", the objects tagged
// "Block"), picks the nearest block it has not visited yet, and pushes the on-screen joystick
// towards it with a finger queued into engine::InputSystem, exactly as a person's finger would
// arrive. It never sets game state. When the player stops making headway it sidesteps for a
// moment, alternating sides; a target it cannot reach after a few sidesteps is given up for
// another and remembered as out of reach for a while (rounds of visits do not bring it back), and
// when every block has been visited it starts the round again. A rider's errand is never given up:
// its sidesteps grow instead, one side then the other, until one clears what stands in the way.
//
// With a miner in the scene the bot mines: while a block is in the miner's mining volume it
// leans gently into that block so the miner faces it and swings; between blocks it walks over
// the ore pieces lying pickable nearby before it heads for the next block. Blocks showing iron or
// gold count as nearer than they are, so the bot goes for the veins as a player would, and it swings
// at bare rock only when no vein is in sight (rock in the way is hammered as it walks on). With mining
// terrains loaded it works one terrain at a time, the nearest with a vein it has not found out of
// reach, and stays there while such a vein is left: a player digs where the ore is rather than
// touring the zone. With no vein left in any terrain it hammers the nearest terrain's rock. While
// the tutorial asks for a hit on a kind of block it goes and hits the nearest one, as a player would.
// Lying pieces are looked for a few times a second, in the physics world around the player, and
// the terrains in MiningTerrain's list of loaded ones: no pick walks the whole world.
//
// When the coins cover an upgrade it shops at the upgrade screen (AutoplayShopper): the joystick
// rests while a finger taps the buy buttons. With a train in the scene the railway errands
// (AutoplayRider) come first: paying the rail as it goes, boarding, resting aboard,
// selling gold and shopping at the wagons after a station stop.
//
// The app adds it (by its registered name "AutoplayBot") when started with --autoplay.
#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/autoplay/AutoplayPath.h"
#include "game/autoplay/AutoplayRider.h"
#include "game/autoplay/AutoplayShopper.h"
#include "game/autoplay/AutoplayTally.h"
#include "game/mining/MiningTerrain.h"
#include "game/spine/Autopilot.h"

namespace engine {
class Collider;
class Joystick;
class Object;
}  // namespace engine

namespace Orvane {

class MiningBlock;

class AutoplayBot final : public Autopilot {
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
  float orePreference = 8.0f;         // units nearer a block holding ore counts as
  float digCostPerHp = 5.0f;          // units of walk a hit point of rock in the way counts as
  float unreachableSeconds = 120.0f;  // how long a target given up stays out of the picks
  float dentSeconds = 4.0f;           // leaning into a block this long without a dent gives it up
  float oreLookSeconds = 0.2f;        // how often lying pieces are looked for
  int errandSidesteps = 8;            // an errand's longest sidestep, in sidestepSeconds

  void Reflect(engine::Visitor& v) override {
    v("reach", reach);
    v("progressCheckSeconds", progressCheckSeconds);
    v("minProgress", minProgress);
    v("sidestepSeconds", sidestepSeconds);
    v("giveUpChecks", giveUpChecks);
    v("oreRadius", oreRadius);
    v("leanStrength", leanStrength);
    v("orePreference", orePreference);
    v("digCostPerHp", digCostPerHp);
    v("unreachableSeconds", unreachableSeconds);
    v("dentSeconds", dentSeconds);
    v("oreLookSeconds", oreLookSeconds);
    v("errandSidesteps", errandSidesteps);
  }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  int BlocksReached() const { return reached_; }
  int TargetsGivenUp() const { return givenUp_; }
  // Whether `block` was given up as out of reach less than unreachableSeconds ago.
  bool Unreachable(const engine::Object& block) const;
  const MiningTerrain* Field() const { return field_.Get(); }
  int UpgradeTaps() const { return shopper_.Taps(); }
  const AutoplayRider& Rider() const { return rider_; }

 private:
  const engine::Object* Player();
  glm::vec2 Decide(glm::vec2 player);
  bool Mining(glm::vec2 player, glm::vec2& lean);
  engine::Object* PickOre(glm::vec2 player);
  // `errand`: the rider's goal, walked to however long it takes (never given up).
  glm::vec2 WalkTo(glm::vec2 player, glm::vec2 to, bool errand = false);
  engine::Object* PickTarget(glm::vec2 player);
  void Candidates(std::vector<engine::Object*>& out);
  MiningTerrain* PickField(glm::vec2 player);
  bool InField(const MiningBlock& block) const;
  bool HasVein(const MiningTerrain& terrain) const;
  bool StillAVein(const engine::Object& target) const;
  bool FieldLost();
  static bool Hinted(const MiningBlock& block);
  engine::Object* HintedBlock(glm::vec2 player);
  bool RockInFront(glm::vec2 player, glm::vec2 heading);
  float Score(const engine::Object& block, glm::vec2 player) const;
  float RockInTheWay(glm::vec2 from, const engine::Object& to) const;
  bool Visited(const engine::Object& block) const;
  static bool HoldsOre(const MiningBlock& block);
  void WatchProgress(glm::vec2 player, glm::vec2 heading, bool errand);
  void GiveUp();
  void Remember(engine::Object* block);
  bool Denting(MiningBlock& block);
  void Push(const engine::Joystick& stick, glm::vec2 direction);
  void Lift();

  AutoplayShopper shopper_;
  AutoplayRider rider_;
  AutoplayPath path_;
  AutoplayTally tally_;
  bool tallyFinished_ = false;
  engine::Ref<engine::Object> player_;
  engine::Ref<engine::Object> target_;
  engine::Ref<engine::Object> ore_;      // the piece being fetched
  std::vector<engine::Object*> blocks_;  // scratch of PickTarget, kept for its storage
  std::vector<engine::Collider*> near_;  // scratch of PickOre
  std::vector<engine::Ref<engine::Object>> visited_;
  struct GivenUp {
    engine::Ref<engine::Object> block;
    double until = 0.0;  // game time it may be picked again
  };
  std::vector<GivenUp> unreachable_;
  // The block being leaned into, its hit points when last dented, and since when.
  engine::Ref<engine::Object> leaning_;
  double leaningHp_ = 0.0;
  double leaningSince_ = 0.0;
  // The terrain being worked, its cells' footprint, and its cells by grid position (x, y packed).
  engine::Ref<MiningTerrain> field_;
  glm::vec2 fieldMin_{0.0f}, fieldMax_{0.0f};
  std::unordered_map<std::int64_t, std::size_t> cells_;
  std::vector<MiningTerrain*> terrains_;  // scratch of PickField
  double nextOreLook_ = 0.0;
  int reached_ = 0;
  int givenUp_ = 0;
  int stuckChecks_ = 0;    // stuck checks in a row on the current target or errand
  bool onErrand_ = false;  // last frame walked a rider's errand

  // Headway: where the player was at the last check, and an active sidestep.
  glm::vec2 lastCheckPosition_{0.0f};
  double nextCheck_ = 0.0;
  double sidestepUntil_ = -1.0;
  glm::vec2 sidestep_{0.0f};
  float sidestepSign_ = 1.0f;
  AutoplayFinger finger_{kFinger};
};

}  // namespace Orvane
