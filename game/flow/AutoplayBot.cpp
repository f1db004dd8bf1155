#include "game/flow/AutoplayBot.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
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

// The point of the block's footprint nearest to `from`: walking to it ends against the block's
// side rather than trying to reach its centre through it.
glm::vec2 NearestPoint(const engine::Object& block, glm::vec2 from) {
  const auto* collider = block.GetComponent<engine::Collider>();
  if (!collider) return Flat(block.GetTransform().Position());
  const engine::Bounds b = collider->WorldBounds();
  return glm::clamp(from, Flat(b.min), Flat(b.max));
}

engine::InputSystem* Input() {
  return engine::World::HasCurrent() ? engine::World::Current().FindSubsystem<engine::InputSystem>() : nullptr;
}

}  // namespace

void AutoplayBot::Update() {
  if (!tallyFinished_ && rider_.ReachedTheEnd()) {
    tallyFinished_ = true;
    tally_.Finish(engine::Time::time());
  }
  if (shopper_.Step(!fingerDown_, rider_.MayOpenScreenByKey())) {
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
  switch (rider_.Step(at, shopper_, goal)) {
    case AutoplayRider::Errand::Rest:
      Lift();
      return;
    case AutoplayRider::Errand::Walk:
      Push(*stick, glm::distance(goal, at) < kArrived ? glm::vec2(0.0f) : WalkTo(at, goal));
      return;
    case AutoplayRider::Errand::Mine:
      break;
  }
  Push(*stick, Decide(at));
}

void AutoplayBot::OnEnable() {
  mined_ = MiningBlock::OnBlockMined.Add([this](MiningBlock& block) { BlockMined(block); });
  rider_.Connect();
  tally_.Connect();
}

void AutoplayBot::OnDisable() {
  mined_.Disconnect();
  rider_.Disconnect();
  tally_.Disconnect();
  Lift();
}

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
  if (!sensor || sensor->numberOfCloseBlocks() == 0 || minedInField_ >= blocksPerField) return false;
  const engine::Transform& t = miner->GetTransform();
  MiningBlock* block = sensor->GetClosestBlock(t.Position(), t.Forward());
  if (!block || !InField(*block)) return false;  // outside the terrain worked: walk on through it
  // Bare rock is worth a swing only when no vein is in sight: otherwise the bot walks on to the
  // vein, and the miner hammers what stands in the way as it passes.
  if (!HoldsOre(*block)) {
    const engine::Object* vein = PickTarget(player);
    if (vein && vein != &block->GetObject() && vein->GetComponent<MiningBlock>() &&
        HoldsOre(*vein->GetComponent<MiningBlock>()))
      return false;
  }
  const glm::vec2 to = Flat(block->GetTransform().Position()) - player;
  if (glm::length(to) < 1e-4f) return false;
  if (target_.Get() == &block->GetObject()) target_ = nullptr;  // reached: the next pick is fresh
  stuckChecks_ = 0;
  lean = glm::normalize(to) * leanStrength;
  return true;
}

// The nearest piece lying pickable within oreRadius, kept until it is picked or gone.
engine::Object* AutoplayBot::PickOre(glm::vec2 player) {
  auto pickable = [&](const engine::Object* o) {
    const CollectableOre* ore = o ? o->GetComponent<CollectableOre>() : nullptr;
    return ore && o->ActiveInHierarchy() && ore->CanBeCollected() && !Visited(*o) &&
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

glm::vec2 AutoplayBot::WalkTo(glm::vec2 player, glm::vec2 to) {
  const glm::vec2 toward = to - player;
  if (glm::length(toward) < 1e-4f) return glm::vec2(0.0f);
  const glm::vec2 heading = glm::normalize(toward);
  WatchProgress(player, heading);
  return engine::Time::time() < sidestepUntil_ ? sidestep_ : heading;
}

engine::Object* AutoplayBot::PickTarget(glm::vec2 player) {
  if (engine::Object* current = target_.Get(); current && current->ActiveInHierarchy()) return current;
  std::vector<engine::Object*>& blocks = blocks_;
  blocks.clear();
  if (MiningTerrain* field = field_.Get();
      !field || !field->GetObject().ActiveInHierarchy() || minedInField_ >= blocksPerField)
    field = PickField(player);
  if (const MiningTerrain* field = field_.Get())
    for (const BlockState& cell : field->blockStates)
      if (MiningBlock* b = cell.blockObj.Get(); b && b->GetObject().ActiveInHierarchy())
        blocks.push_back(&b->GetObject());
  if (blocks.empty()) {
    engine::World::Current().FindObjectsWithTag("Block", blocks);
    std::erase_if(blocks, [](engine::Object* b) { return !b->ActiveInHierarchy(); });
  }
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

// Distance to the block's side, less orePreference for a block with ore still inside.
float AutoplayBot::Score(const engine::Object& block, glm::vec2 player) const {
  const float d = glm::distance(NearestPoint(block, player), player);
  const MiningBlock* mining = block.GetComponent<MiningBlock>();
  return mining && HoldsOre(*mining) ? d - orePreference : d;
}

bool AutoplayBot::HoldsOre(const MiningBlock& block) { return block.CurrentIron() + block.CurrentGold() > 0; }

// The nearest loaded terrain with blocks left that has not been worked this round; once every
// one has been, a new round starts without the one just worked (unless it is the only one).
MiningTerrain* AutoplayBot::PickField(glm::vec2 player) {
  MiningTerrain* previous = field_.Get();
  field_ = nullptr;
  minedInField_ = 0;
  terrains_.clear();
  engine::World::Current().FindObjectsOfType(terrains_);
  auto done = [this](const MiningTerrain* t) {
    return std::any_of(fieldsDone_.begin(), fieldsDone_.end(), [t](const auto& d) { return d.Get() == t; });
  };
  // Distance to the terrain's nearest live block; none left rules it out.
  auto distance = [player](const MiningTerrain& t) {
    float best = std::numeric_limits<float>::max();
    for (const BlockState& cell : t.blockStates)
      if (const MiningBlock* b = cell.blockObj.Get(); b && b->GetObject().ActiveInHierarchy())
        best = std::min(best, glm::distance(Flat(cell.worldPosition), player));
    return best;
  };
  for (int round = 0; round < 2 && !field_; ++round) {
    float best = std::numeric_limits<float>::max();
    for (MiningTerrain* t : terrains_) {
      if (!t->IsLoaded() || done(t)) continue;
      if (const float d = distance(*t); d < best) {
        best = d;
        field_ = t;
      }
    }
    if (field_) break;
    fieldsDone_.clear();
    if (previous && terrains_.size() > 1) fieldsDone_.emplace_back(previous);
  }
  if (MiningTerrain* field = field_.Get()) {
    fieldsDone_.emplace_back(field);
    fieldMin_ = glm::vec2(std::numeric_limits<float>::max());
    fieldMax_ = -fieldMin_;
    for (const BlockState& cell : field->blockStates) {
      fieldMin_ = glm::min(fieldMin_, Flat(cell.worldPosition) - glm::vec2(field->blockDistance * 0.5f));
      fieldMax_ = glm::max(fieldMax_, Flat(cell.worldPosition) + glm::vec2(field->blockDistance * 0.5f));
    }
    engine::Log::Info("[AutoplayBot] Mining in {}", field->GetObject().Name());
  }
  return field_.Get();
}

// Blocks mined in the terrain being worked count towards moving on; the block being walked to
// is dropped once the count is full, so the next pick is in the next terrain.
void AutoplayBot::BlockMined(MiningBlock& block) {
  const MiningTerrain* field = field_.Get();
  if (!field) return;
  if (InField(block) && ++minedInField_ >= blocksPerField) target_ = nullptr;
}

// Inside the cell rectangle of the terrain being worked (terrains do not overlap); with no
// terrain being worked every block counts.
bool AutoplayBot::InField(const MiningBlock& block) const {
  if (!field_.Get()) return true;
  const glm::vec2 p = Flat(block.GetTransform().Position());
  return glm::all(glm::greaterThanEqual(p, fieldMin_)) && glm::all(glm::lessThanEqual(p, fieldMax_));
}

bool AutoplayBot::Visited(const engine::Object& block) const {
  return std::any_of(visited_.begin(), visited_.end(), [&](const auto& v) { return v.Get() == &block; });
}

// Every check without enough headway starts a sidestep across the heading, to the other side
// than the last one, so a block in the way is passed on one side or the other.
// Every check without enough headway starts a sidestep across the heading, to the other side
// than the last one, so a block in the way is passed on one side or the other. A target that
// stays out of reach after giveUpChecks of them is given up: marked visited, another is picked.
void AutoplayBot::WatchProgress(glm::vec2 player, glm::vec2 heading) {
  const double now = engine::Time::time();
  if (now < nextCheck_) return;
  const bool stuck = glm::distance(player, lastCheckPosition_) < minProgress && now >= sidestepUntil_;
  nextCheck_ = now + progressCheckSeconds;
  lastCheckPosition_ = player;
  if (!stuck) return;
  if (++stuckChecks_ >= giveUpChecks) {
    GiveUp();
    return;
  }
  sidestep_ = sidestepSign_ * glm::vec2(-heading.y, heading.x);
  sidestepSign_ = -sidestepSign_;
  sidestepUntil_ = now + sidestepSeconds;
}

void AutoplayBot::GiveUp() {
  engine::Object* target = ore_ ? ore_.Get() : target_.Get();
  if (target) {
    visited_.emplace_back(target);
    ++givenUp_;
    engine::Log::Info("[AutoplayBot] Gave up on {}: no way through", target->Name());
  }
  ore_ = nullptr;
  target_ = nullptr;
  stuckChecks_ = 0;
}

// World x is screen right and world z is screen up (the controller's mapping), so a push of
// `direction` puts the finger that far from where it landed, screen y flipped.
void AutoplayBot::Push(const engine::Joystick& stick, glm::vec2 direction) {
  engine::InputSystem* input = Input();
  if (!input) return;
  if (direction == glm::vec2(0.0f)) {
    Lift();
    return;
  }
  if (fingerDown_ && !stick.Held()) {
    Lift();  // let go by the joystick (disabled, or the press was taken): land again next frame
    return;
  }
  if (!fingerDown_) {
    fingerDown_ = true;
    fingerBase_ = fingerAt_ = stick.BaseScreen();  // the idle base: the middle of the joystick's area
    input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchBegan, kFinger, fingerBase_));
    return;  // the joystick puts its base under the finger first; the push follows next frame
  }
  const auto* area = stick.GetComponent<engine::RectTransform>();
  const float range = stick.range * (area ? area->CanvasScale() : 1.0f);
  const glm::vec2 to = fingerBase_ + glm::vec2(direction.x, -direction.y) * range;
  if (to == fingerAt_) return;
  fingerAt_ = to;
  input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchMoved, kFinger, to));
}

void AutoplayBot::Lift() {
  if (!fingerDown_) return;
  fingerDown_ = false;
  if (engine::InputSystem* input = Input())
    input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchEnded, kFinger, fingerAt_));
}

ORVANE_REGISTER_COMPONENT(AutoplayBot);

}  // namespace Orvane
