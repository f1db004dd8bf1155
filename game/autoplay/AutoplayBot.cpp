#include "game/autoplay/AutoplayBot.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Joystick.h"
#include "game/flow/TutorialPanel.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/JoystickInputManager.h"
#include "game/mining/Miner.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningSensor.h"
#include "game/mining/MiningTerrain.h"

namespace Orvane {
namespace {

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

constexpr float kArrived = 0.3f;  // units from an errand's goal that count as there
// The grid cell of the terrain a point lies in, packed: cells are counted from the first one.
std::int64_t CellKey(const MiningTerrain& terrain, glm::vec2 at) {
  const float pitch = std::max(terrain.blockDistance, 1e-3f);
  const glm::vec2 cell = glm::round((at - Flat(terrain.blockStates.front().worldPosition)) / pitch);
  return (static_cast<std::int64_t>(cell.x) << 32) ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(cell.y));
}

constexpr float kInTheWay = 0.7f;  // cosine of the widest angle between the way to a vein and rock in it

// The point of the block's footprint nearest to `from`: walking to it ends against the block's
// side rather than trying to reach its centre through it.
glm::vec2 NearestPoint(const engine::Object& block, glm::vec2 from) {
  const auto* collider = block.GetComponent<engine::Collider>();
  if (!collider) return Flat(block.GetTransform().Position());
  const engine::Bounds b = collider->WorldBounds();
  return glm::clamp(from, Flat(b.min), Flat(b.max));
}

}  // namespace

void AutoplayBot::Update() {
  if (!tallyFinished_ && rider_.ReachedTheEnd()) {
    tallyFinished_ = true;
    tally_.Finish(engine::Time::time());
  }
  if (shopper_.Step(!finger_.Down(), rider_.MayOpenScreenByKey())) {
    Lift();
    return;
  }
  const engine::Object* player = Player();
  JoystickInputManager* manager = JoystickInputManager::instance.Get();
  const engine::Joystick* stick = manager ? manager->joystick.Get() : nullptr;
  if (!player || !stick || !stick->IsActiveAndEnabled() || !stick->IsEnabled()) {
    Lift();
    return;
  }
  const glm::vec2 at = Flat(player->GetTransform().Position());
  glm::vec2 goal(0.0f);
  const AutoplayRider::Errand errand = rider_.Step(at, shopper_, goal);
  if (errand != AutoplayRider::Errand::Walk) onErrand_ = false;
  switch (errand) {
    case AutoplayRider::Errand::Rest:
      Lift();
      return;
    case AutoplayRider::Errand::Walk:
      if (!onErrand_) stuckChecks_ = 0;  // a fresh errand starts with short sidesteps
      onErrand_ = true;
      Push(*stick, glm::distance(goal, at) < kArrived ? glm::vec2(0.0f) : WalkTo(at, goal, true));
      return;
    case AutoplayRider::Errand::Mine:
      break;
  }
  Push(*stick, Decide(at));
}

void AutoplayBot::OnEnable() {
  rider_.Connect(*this);
  tally_.Connect(*this);
}

void AutoplayBot::OnDisable() { Lift(); }

// The player found once is kept while it lives, is active and keeps its tag: looking it up walks
// the whole world.
const engine::Object* AutoplayBot::Player() {
  const engine::Object* kept = player_.Get();
  if (kept && kept->ActiveInHierarchy() && kept->CompareTag("Player")) return kept;
  engine::Object* found = engine::World::Current().FindWithTag("Player");
  player_ = found;
  return found;
}

glm::vec2 AutoplayBot::Decide(glm::vec2 player) {
  if (glm::vec2 lean; Mining(player, lean)) return lean;
  if (engine::Object* ore = PickOre(player)) return WalkTo(player, Flat(ore->GetTransform().Position()));
  engine::Object* block = PickTarget(player);
  if (!block) return glm::vec2(0.0f);
  const glm::vec2 nearest = NearestPoint(*block, player);
  // At a plain block arriving is the whole visit; at a mining block the mining volume takes over.
  if (!block->GetComponent<MiningBlock>() && glm::length(nearest - player) <= reach) {
    visited_.emplace_back(block);
    ++reached_;
    engine::Log::Info("[AutoplayBot] Reached {}", block->Name());
    target_ = nullptr;
    sidestepUntil_ = -1.0;
    return glm::vec2(0.0f);
  }
  return WalkTo(player, nearest);
}

// A block in the miner's volume: lean into the one it faces, so the walking turns the miner to
// it and keeps it within the hammer's reach while the swings come.
bool AutoplayBot::Mining(glm::vec2 player, glm::vec2& lean) {
  Miner* miner = Miner::Instance();
  MiningSensor* sensor = miner ? miner->sensor.Get() : nullptr;
  if (!sensor || sensor->numberOfCloseBlocks() == 0) return false;
  const engine::Transform& t = miner->GetTransform();
  MiningBlock* block = sensor->GetClosestBlock(t.Position(), t.Forward());
  if (!block || !InField(*block)) return false;  // outside the terrain worked: walk on through it
  const glm::vec2 to = Flat(block->GetTransform().Position()) - player;
  if (glm::length(to) < 1e-4f) return false;
  // Bare rock is worth a swing when no vein is in sight, or when it stands between the player and
  // the vein: the bot digs its way through to the vein and walks past rock off to the side.
  if (!HoldsOre(*block)) {
    const engine::Object* vein = PickTarget(player);
    const MiningBlock* veinBlock = vein ? vein->GetComponent<MiningBlock>() : nullptr;
    if (veinBlock && vein != &block->GetObject() && (HoldsOre(*veinBlock) || Hinted(*veinBlock))) {
      const glm::vec2 toVein = NearestPoint(*vein, player) - player;
      if (glm::length(toVein) < 1e-4f || glm::dot(glm::normalize(to), glm::normalize(toVein)) < kInTheWay) return false;
    }
  }
  if (Unreachable(block->GetObject()) || !Denting(*block)) return false;
  if (target_.Get() == &block->GetObject()) target_ = nullptr;  // reached: the next pick is fresh
  stuckChecks_ = 0;
  lean = glm::normalize(to) * leanStrength;
  return true;
}

// Whether leaning into `block` still dents it: a block whose hit points have not dropped for
// dentSeconds of leaning is out of the hammer's reach and is remembered as out of reach.
bool AutoplayBot::Denting(MiningBlock& block) {
  const double now = engine::Time::time();
  if (leaning_.Get() != &block.GetObject() || block.currentHP < leaningHp_) {
    leaning_ = &block.GetObject();
    leaningHp_ = block.currentHP;
    leaningSince_ = now;
    return true;
  }
  if (now - leaningSince_ < dentSeconds) return true;
  Remember(leaning_.Get());
  leaning_ = nullptr;
  return false;
}

// The nearest piece lying pickable within oreRadius, kept until it is picked or gone.
engine::Object* AutoplayBot::PickOre(glm::vec2 player) {
  auto pickable = [&](const engine::Object* o) {
    const CollectableOre* ore = o ? o->GetComponent<CollectableOre>() : nullptr;
    return ore && o->ActiveInHierarchy() && ore->CanBeCollected() && !Unreachable(*o) &&
           glm::distance(Flat(o->GetTransform().Position()), player) <= oreRadius;
  };
  if (engine::Object* kept = ore_.Get(); pickable(kept)) return kept;
  ore_ = nullptr;
  const double now = engine::Time::time();
  if (!Miner::Instance() || now < nextOreLook_) return nullptr;
  nextOreLook_ = now + oreLookSeconds;
  const int layer = engine::ProjectSettings::Current().LayerIndex("Ore");
  if (layer < 0) return nullptr;
  // What lies around, from the physics world: a walk of the whole scene would cost far more.
  engine::Physics::OverlapSphere(glm::vec3(player.x, 0.0f, player.y), oreRadius, near_, 1u << layer, false);
  float best = std::numeric_limits<float>::max();
  for (const engine::Collider* c : near_) {
    engine::Object* o = &c->GetObject();
    const float d = glm::distance(Flat(o->GetTransform().Position()), player);
    if (pickable(o) && d < best) {
      best = d;
      ore_ = o;
    }
  }
  if (ore_) {
    nextCheck_ = engine::Time::time() + progressCheckSeconds;
    lastCheckPosition_ = player;
    stuckChecks_ = 0;
  }
  return ore_.Get();
}

glm::vec2 AutoplayBot::WalkTo(glm::vec2 player, glm::vec2 to, bool errand) {
  if (!errand) {
    to = rider_.AroundTheTrain(player, to);
  } else if (glm::vec2 via; path_.Next(
                 player, to, engine::Time::time(), [this](const engine::Object& block) { return Unreachable(block); },
                 via)) {
    to = via;  // out of a terrain the bot has dug into, round what it cannot dent
  }
  const glm::vec2 toward = to - player;
  if (glm::length(toward) < 1e-4f) return glm::vec2(0.0f);
  const glm::vec2 heading = glm::normalize(toward);
  WatchProgress(player, heading, errand);
  return engine::Time::time() < sidestepUntil_ ? sidestep_ : heading;
}

engine::Object* AutoplayBot::PickTarget(glm::vec2 player) {
  if (engine::Object* current = target_.Get();
      current && current->ActiveInHierarchy() && StillAVein(*current) && !FieldLost())
    return current;
  std::vector<engine::Object*>& blocks = blocks_;
  blocks.clear();
  if (engine::Object* hinted = HintedBlock(player)) {
    target_ = hinted;
    nextCheck_ = engine::Time::time() + progressCheckSeconds;
    lastCheckPosition_ = player;
    stuckChecks_ = 0;
    return hinted;
  }
  if (MiningTerrain* field = field_.Get(); !field || !field->GetObject().ActiveInHierarchy() || !HasVein(*field))
    PickField(player);
  // In a terrain with a vein left the veins are the targets, nearest first; rock is hammered on
  // the way. A terrain of rock alone is worked block by block.
  if (const MiningTerrain* field = field_.Get()) {
    const bool veins = HasVein(*field);
    for (const BlockState& cell : field->blockStates)
      if (MiningBlock* b = cell.blockObj.Get(); b && b->GetObject().ActiveInHierarchy() && (!veins || HoldsOre(*b)))
        blocks.push_back(&b->GetObject());
  }
  // Plain blocks (a scene without mining terrains) are found by their tag, a walk of the whole
  // world: with terrains loaded their blocks are all there is, and a mined-out field asks no walk.
  terrains_.clear();
  MiningTerrain::LoadedTerrains(terrains_);
  if (blocks.empty() && terrains_.empty()) {
    engine::World::Current().FindObjectsWithTag("Block", blocks);
    std::erase_if(blocks, [](engine::Object* b) { return !b->ActiveInHierarchy(); });
  }
  // Blocks found out of reach stay out of the picks for a while, whatever the round.
  std::erase_if(blocks, [this](engine::Object* b) { return Unreachable(*b); });
  if (blocks.empty()) return nullptr;
  // A finished round starts again; the block just reached stays visited so the bot walks on.
  if (std::all_of(blocks.begin(), blocks.end(), [this](engine::Object* b) { return Visited(*b); }))
    visited_.erase(visited_.begin(), visited_.end() - 1);
  engine::Object* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (engine::Object* b : blocks) {
    const float score = Score(*b, player);
    if (!Visited(*b) && score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  target_ = best;
  nextCheck_ = engine::Time::time() + progressCheckSeconds;
  lastCheckPosition_ = player;
  stuckChecks_ = 0;
  return best;
}

// Distance to the block's side, and what digging through the rock in the way costs; less
// orePreference for a block with ore still inside.
float AutoplayBot::Score(const engine::Object& block, glm::vec2 player) const {
  const float d = glm::distance(NearestPoint(block, player), player) + RockInTheWay(player, block);
  const MiningBlock* mining = block.GetComponent<MiningBlock>();
  return mining && HoldsOre(*mining) ? d - orePreference : d;
}

// The hit points of the worked terrain's live blocks on the straight way from `from` to `to`
// (itself not counted), as units of walk: a vein behind a wall of rock counts as far away.
float AutoplayBot::RockInTheWay(glm::vec2 from, const engine::Object& to) const {
  const MiningTerrain* field = field_.Get();
  if (!field || cells_.empty() || field->blockStates.empty()) return 0.0f;
  const float pitch = std::max(field->blockDistance, 1e-3f);
  const glm::vec2 end = Flat(to.GetTransform().Position());
  const int steps = static_cast<int>(glm::distance(from, end) / (0.25f * pitch));
  float hp = 0.0f;
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
  for (int i = 1; i < steps; ++i) {
    const std::int64_t key = CellKey(*field, from + (end - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    if (key == last) continue;
    last = key;
    const auto it = cells_.find(key);
    if (it == cells_.end()) continue;
    const MiningBlock* b = field->blockStates[it->second].blockObj.Get();
    if (b && &b->GetObject() != &to && b->GetObject().ActiveInHierarchy()) hp += static_cast<float>(b->currentHP);
  }
  return hp * digCostPerHp;
}

bool AutoplayBot::HoldsOre(const MiningBlock& block) { return block.CurrentIron() + block.CurrentGold() > 0; }

// The nearest loaded terrain holding a vein not found out of reach, measured to that vein; with
// no vein left anywhere, the nearest terrain with blocks left.
MiningTerrain* AutoplayBot::PickField(glm::vec2 player) {
  const MiningTerrain* previous = field_.Get();
  field_ = nullptr;
  terrains_.clear();
  MiningTerrain::LoadedTerrains(terrains_);
  auto distance = [&](const MiningTerrain& t, bool veins) {
    float best = std::numeric_limits<float>::max();
    for (const BlockState& cell : t.blockStates)
      if (const MiningBlock* b = cell.blockObj.Get();
          b && b->GetObject().ActiveInHierarchy() && (!veins || HoldsOre(*b)) && !Unreachable(b->GetObject()))
        best = std::min(best, glm::distance(Flat(cell.worldPosition), player));
    return best;
  };
  for (const bool veins : {true, false}) {
    float best = std::numeric_limits<float>::max();
    for (MiningTerrain* t : terrains_) {
      if (const float d = distance(*t, veins); d < best) {
        best = d;
        field_ = t;
      }
    }
    if (field_) break;
  }
  cells_.clear();
  if (MiningTerrain* field = field_.Get()) {
    fieldMin_ = glm::vec2(std::numeric_limits<float>::max());
    fieldMax_ = -fieldMin_;
    for (std::size_t i = 0; i < field->blockStates.size(); ++i) {
      const BlockState& cell = field->blockStates[i];
      cells_[CellKey(*field, Flat(cell.worldPosition))] = i;
      fieldMin_ = glm::min(fieldMin_, Flat(cell.worldPosition) - glm::vec2(field->blockDistance * 0.5f));
      fieldMax_ = glm::max(fieldMax_, Flat(cell.worldPosition) + glm::vec2(field->blockDistance * 0.5f));
    }
    if (field != previous) engine::Log::Info("[AutoplayBot] Mining in {}", field->GetObject().Name());
  }
  return field_.Get();
}

// No terrain is being worked though one is loaded: the field was picked while none was (between
// two zones, the old one's terrains unloaded and the new one's not yet loaded). The picks start
// again in a terrain instead of going on for the block picked then, which the bot would walk to
// hammering all the rock in the way (no terrain worked, every block counts) for minutes.
bool AutoplayBot::FieldLost() {
  if (field_.Get()) return false;
  terrains_.clear();
  MiningTerrain::LoadedTerrains(terrains_);
  return !terrains_.empty();
}

// A vein hammered empty is rock: while the terrain has veins left the bot picks another.
bool AutoplayBot::StillAVein(const engine::Object& target) const {
  const MiningBlock* block = target.GetComponent<MiningBlock>();
  const MiningTerrain* field = field_.Get();
  return !block || HoldsOre(*block) || Hinted(*block) || !field || !HasVein(*field);
}

// The tutorial's step that asks for a hit on a kind of block: a player goes and hits one.
bool AutoplayBot::Hinted(const MiningBlock& block) {
  return engine::Store().GetInt(TutorialPanel::kStepKey, 0) == TutorialStep::HitBlock &&
         block.BlockName() == TutorialPanel::kTutorialBlock;
}

// While the tutorial asks for that hit, the nearest such block of the loaded terrains.
engine::Object* AutoplayBot::HintedBlock(glm::vec2 player) {
  if (engine::Store().GetInt(TutorialPanel::kStepKey, 0) != TutorialStep::HitBlock) return nullptr;
  terrains_.clear();
  MiningTerrain::LoadedTerrains(terrains_);
  engine::Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const MiningTerrain* t : terrains_) {
    for (const BlockState& cell : t->blockStates) {
      MiningBlock* b = cell.blockObj.Get();
      if (!b || !b->GetObject().ActiveInHierarchy() || !Hinted(*b) || Unreachable(b->GetObject())) continue;
      if (const float d = glm::distance(Flat(cell.worldPosition), player); d < bestDistance) {
        bestDistance = d;
        best = &b->GetObject();
      }
    }
  }
  return best;
}

// A live block holding ore that has not been found out of reach.
bool AutoplayBot::HasVein(const MiningTerrain& terrain) const {
  return std::any_of(terrain.blockStates.begin(), terrain.blockStates.end(), [this](const BlockState& cell) {
    const MiningBlock* b = cell.blockObj.Get();
    return b && b->GetObject().ActiveInHierarchy() && HoldsOre(*b) && !Unreachable(b->GetObject());
  });
}

// Inside the cell rectangle of the terrain being worked (terrains do not overlap); with no
// terrain being worked every block counts.
bool AutoplayBot::InField(const MiningBlock& block) const {
  if (!field_.Get()) return true;
  const glm::vec2 p = Flat(block.GetTransform().Position());
  return glm::all(glm::greaterThanEqual(p, fieldMin_)) && glm::all(glm::lessThanEqual(p, fieldMax_));
}

bool AutoplayBot::Unreachable(const engine::Object& block) const {
  const double now = engine::Time::time();
  return std::any_of(unreachable_.begin(), unreachable_.end(),
                     [&](const GivenUp& g) { return g.block.Get() == &block && now < g.until; });
}

bool AutoplayBot::Visited(const engine::Object& block) const {
  return std::any_of(visited_.begin(), visited_.end(), [&](const auto& v) { return v.Get() == &block; });
}

// Every check without enough headway starts a sidestep across the heading, to the other side
// than the last one, so a block in the way is passed on one side or the other. A target that
// stays out of reach after giveUpChecks of them is given up: remembered as out of reach for
// unreachableSeconds, another is picked.
void AutoplayBot::WatchProgress(glm::vec2 player, glm::vec2 heading, bool errand) {
  const double now = engine::Time::time();
  if (now < nextCheck_) return;
  const bool stuck = glm::distance(player, lastCheckPosition_) < minProgress && now >= sidestepUntil_;
  nextCheck_ = now + progressCheckSeconds;
  lastCheckPosition_ = player;
  if (!stuck) return;
  // On an errand with rock in front the miner hammers its way through: pushing on gets there.
  if (errand && RockInFront(player, heading)) return;
  if (++stuckChecks_ >= giveUpChecks && !errand) {
    GiveUp();
    return;
  }
  sidestep_ = sidestepSign_ * glm::vec2(-heading.y, heading.x);
  sidestepSign_ = -sidestepSign_;
  // An errand is never given up, so its sidesteps grow, one side and then the other, until one
  // clears what stands in the way (people waiting on a platform): sidesteps of one length would
  // bring the player back to the same spots for ever.
  const int lengths = errand ? std::min(stuckChecks_, errandSidesteps) : 1;
  sidestepUntil_ = now + sidestepSeconds * static_cast<float>(lengths);
}

// Rock ahead that the hammer is denting: pushing on breaks through it.
bool AutoplayBot::RockInFront(glm::vec2 player, glm::vec2 heading) {
  Miner* miner = Miner::Instance();
  MiningSensor* sensor = miner ? miner->sensor.Get() : nullptr;
  if (!sensor || sensor->numberOfCloseBlocks() == 0) return false;
  const engine::Transform& t = miner->GetTransform();
  MiningBlock* block = sensor->GetClosestBlock(t.Position(), t.Forward());
  if (!block || Unreachable(block->GetObject())) return false;
  const glm::vec2 to = Flat(block->GetTransform().Position()) - player;
  return glm::length(to) > 1e-4f && glm::dot(glm::normalize(to), heading) >= kInTheWay && Denting(*block);
}

void AutoplayBot::Remember(engine::Object* block) {
  // Forgotten ones make room: the list stays as short as the blocks now out of reach.
  const double now = engine::Time::time();
  std::erase_if(unreachable_, [now](const GivenUp& g) { return !g.block.Get() || now >= g.until; });
  unreachable_.push_back({engine::Ref<engine::Object>(block), now + unreachableSeconds});
  ++givenUp_;
}

void AutoplayBot::GiveUp() {
  engine::Object* target = ore_ ? ore_.Get() : target_.Get();
  if (target) {
    Remember(target);
    engine::Log::Info("[AutoplayBot] Gave up on {}: no way through", target->Name());
  }
  ore_ = nullptr;
  target_ = nullptr;
  stuckChecks_ = 0;
}

// World x is screen right and world z is screen up (the controller's mapping): screen y flipped.
void AutoplayBot::Push(const engine::Joystick& stick, glm::vec2 direction) {
  finger_.Push(stick, glm::vec2(direction.x, -direction.y));
}

void AutoplayBot::Lift() { finger_.Lift(); }

ORVANE_REGISTER_COMPONENT(AutoplayBot);

}  // namespace Orvane
