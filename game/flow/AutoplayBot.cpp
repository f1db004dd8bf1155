#include "game/flow/AutoplayBot.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/JoystickInputManager.h"
#include "game/mining/Miner.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningSensor.h"

namespace Orvane {
namespace {

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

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
  if (shopper_.Step(!fingerDown_)) {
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
  Push(*stick, Decide(Flat(player->GetTransform().Position())));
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
  if (!block) return false;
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
  // Looking for pieces walks the whole world: a few times a second is enough to notice them.
  const double now = engine::Time::time();
  if (!Miner::Instance() || now < nextOreScan_) return nullptr;
  nextOreScan_ = now + oreScanSeconds;
  std::vector<engine::Object*>& ores = blocks_;
  ores.clear();
  engine::World::Current().FindObjectsWithTag("Ore", ores);
  float best = std::numeric_limits<float>::max();
  for (engine::Object* o : ores) {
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
  engine::World::Current().FindObjectsWithTag("Block", blocks);
  std::erase_if(blocks, [](engine::Object* b) { return !b->ActiveInHierarchy(); });
  if (blocks.empty()) return nullptr;
  // A finished round starts again; the block just reached stays visited so the bot walks on.
  if (std::all_of(blocks.begin(), blocks.end(), [this](engine::Object* b) { return Visited(*b); }))
    visited_.erase(visited_.begin(), visited_.end() - 1);
  engine::Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (engine::Object* b : blocks) {
    const float d = glm::distance(NearestPoint(*b, player), player);
    if (!Visited(*b) && d < bestDistance) {
      best = b;
      bestDistance = d;
    }
  }
  target_ = best;
  nextCheck_ = engine::Time::time() + progressCheckSeconds;
  lastCheckPosition_ = player;
  stuckChecks_ = 0;
  return best;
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
    input->Queue([p = fingerBase_](engine::InputState& s) { s.TouchBegan(kFinger, p); });
    return;  // the joystick puts its base under the finger first; the push follows next frame
  }
  const auto* area = stick.GetComponent<engine::RectTransform>();
  const float range = stick.range * (area ? area->CanvasScale() : 1.0f);
  const glm::vec2 to = fingerBase_ + glm::vec2(direction.x, -direction.y) * range;
  if (to == fingerAt_) return;
  fingerAt_ = to;
  input->Queue([to](engine::InputState& s) { s.TouchMoved(kFinger, to); });
}

void AutoplayBot::Lift() {
  if (!fingerDown_) return;
  fingerDown_ = false;
  if (engine::InputSystem* input = Input())
    input->Queue([p = fingerAt_](engine::InputState& s) { s.TouchEnded(kFinger, p); });
}

ORVANE_REGISTER_COMPONENT(AutoplayBot);

}  // namespace Orvane
