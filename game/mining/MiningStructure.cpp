/*
 * Wears a formation of parts down hit by hit until it breaks into ore. Awake gathers the rigid
 * bodies, sorts them by height and works out how many go per hit; GetHit then frees that many from
 * the front of the list and hands over to Break once the hit points run out. Delayed routines
 * clear away what has fallen and the broken structure itself. SetState and SetAsBroken bring about
 * a worn or broken state directly, without giving ore or raising events.
 */
#include "game/mining/MiningStructure.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/mining/CollectableOre.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {
namespace {
using KobResources::KobUtils::GenericCoroutines;
// GLM's constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);
constexpr float kSinkDepth = 3.0f;    // units a fallen part sinks before it goes
constexpr float kSinkSeconds = 1.0f;  // how long the sinking takes
}  // namespace

void MiningStructure::Reflect(engine::Visitor& v) {
  MiningBlock::Reflect(v);
  v("ore", ore);
  v("oreAward", oreAward);
  v("hitsToBreak", hitsToBreak);
  v("forceToFall", forceToFall);
  v("timeAfterBreak", timeAfterBreak);
  v("oreSpawnHeightMin", oreSpawnHeightMin);
  v("oreSpawnHeightMax", oreSpawnHeightMax);
  v("oreSpawnRadius", oreSpawnRadius);
  v("partsParent", partsParent);
  v("onDestroyedEvent", onDestroyedEvent);
  v("onRemovedEvent", onRemovedEvent);
}

// Returns the first problem found. A hitsToBreak of 0 must not get through, as GetHit and SetState
// divide by it.
std::string MiningStructure::Validate() const {
  if (hitsToBreak < 1) return "hitsToBreak must be at least 1";
  if (oreAward < 0) return "oreAward is below 0";
  if (oreSpawnHeightMin > oreSpawnHeightMax) return "oreSpawnHeightMin is above oreSpawnHeightMax";
  return MiningBlock::Validate();
}

void MiningStructure::Awake() {
  mineCollider = GetComponent<engine::Collider>();
  // A repeated Awake must not restore the hit points or list fallen parts again.
  if (!initialized) {
    currentHP = hitsToBreak;
    SetupParts();
    initialized = true;
  }
  // The whole structure is the root unless one was set before, for instance through SetShakeRoot.
  if (!blockRoot) blockRoot = &GetObject();
}

int MiningStructure::SortObjectsByY(const engine::Rigidbody& a, const engine::Rigidbody& b) {
  const float ya = a.GetTransform().Position().y, yb = b.GetTransform().Position().y;
  return ya > yb ? -1 : (yb > ya ? 1 : 0);
}

// Walks by the objects' own switches: while the structure wakes, its children are not yet
// active in the hierarchy, but the ones switched on will be.
void MiningStructure::CollectParts(engine::Object& object) {
  // The starting object's own body counts too. A child that is switched off drops out with its
  // whole subtree.
  if (auto* body = object.GetComponent<engine::Rigidbody>()) parts.emplace_back(body);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    if (engine::Object* child = object.GetChild(i); child->ActiveSelf()) CollectParts(*child);
}

void MiningStructure::SetupParts() {
  if (initialized) return;
  // Only Awake sets initialized, so a direct call before it is followed by a second one; clearing
  // keeps parts from being listed twice.
  parts.clear();
  if (partsParent) CollectParts(*partsParent);
  std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return SortObjectsByY(*a, *b) < 0; });
  const int count = static_cast<int>(parts.size());
  // Rounds up so that the hits together clear the whole list: 7 parts over 3 hits give (7 + 2) / 3
  // = 3 per hit, falling as 3, 3 and 1. Without parts the result is 1.
  partsPerHit = std::max(1, (count + hitsToBreak - 1) / std::max(1, hitsToBreak));
}

void MiningStructure::KnockOff(int count, std::vector<engine::Ref<engine::Rigidbody>>& fallen) {
  const glm::vec3 centre = GetTransform().Position();
  for (int i = 0; i < count && !parts.empty(); ++i) {
    engine::Ref<engine::Rigidbody> part = parts.front();
    parts.erase(parts.begin());
    // A part that was destroyed elsewhere still uses up one of this hit's count.
    if (!part) continue;
    part->SetIsKinematic(false);
    glm::vec3 away = part->GetTransform().Position() - centre;
    away.y = 0.0f;
    const float length = glm::length(away);
    // A part exactly over the centre has no sideways direction, so it gets no push.
    if (length > 0.0f) part->SetVelocity(part->Velocity() + away / length * forceToFall);
    fallen.push_back(part);
  }
}

void MiningStructure::GetHit(double, const glm::vec3& point, const glm::vec3&) {
  // A broken structure stays in the world until its delay ends; this keeps later hits from giving
  // the ore again.
  if (currentHP <= 0.0) return;
  // Raised before the hit is counted, so listeners still read the previous CurrentState.
  OnBlockHit.Raise(*this, point);
  std::vector<engine::Ref<engine::Rigidbody>> fallen;
  KnockOff(partsPerHit, fallen);
  engine::StartRoutine(*this, Despawn(std::move(fallen), timeAfterBreak));
  currentHP -= 1.0;
  // With hitsToBreak at 3 the first hit leaves 2 / 3, about 0.67.
  CurrentState = std::clamp(static_cast<float>(currentHP / hitsToBreak), 0.0f, 1.0f);
  if (currentHP > 0.0)
    Shake();
  else
    Break();
}

void MiningStructure::Break() {
  static const std::string kinds[] = {"Iron", "Gold"};
  const std::string& kind = ore == kinds[1] ? kinds[1] : (ore == kinds[0] ? kinds[0] : ore);
  const glm::vec3 centre = GetTransform().Position();
  for (int i = 0; i < oreAward; ++i) {
    // Only angle and height are random; the distance is fixed, so the pieces land on a ring. Angle
    // 0 with radius 1 puts a piece one unit along x.
    const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
    const float height = engine::Random::Range(oreSpawnHeightMin, oreSpawnHeightMax);
    const glm::vec3 at = centre + glm::vec3(std::cos(angle) * oreSpawnRadius, height, std::sin(angle) * oreSpawnRadius);
    CollectableOre::GetOre(kind, at, kIdentity, false);
  }
  OnBlockMined.Raise(*this);
  if (mineCollider) mineCollider->SetEnabled(false);
  currentHP = 0.0;
  onDestroyedEvent.Invoke();
  engine::StartRoutine(*this, Despawn(timeAfterBreak));
}

// The list is taken by value because the routine outlives GetHit: a reference to its local list
// would dangle after the first wait. Parts destroyed during the wait read as null and are skipped.
engine::Routine MiningStructure::Despawn(std::vector<engine::Ref<engine::Rigidbody>> objs, float time) {
  co_await engine::Seconds(time);
  for (const auto& part : objs) {
    if (!part) continue;
    engine::Object& object = part->GetObject();
    if (auto* collider = object.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    part->SetIsKinematic(true);  // sinks through the ground along its path, not by gravity
    const glm::vec3 below = object.GetTransform().Position() - glm::vec3(0.0f, kSinkDepth, 0.0f);
    engine::Ref<engine::Object> target(&object);
    GenericCoroutines::Interpolate(
        target, kSinkSeconds,
        [target] {
          if (target) target->SetActive(false);
        },
        this, std::vector<glm::vec3>{below});
  }
}

engine::Routine MiningStructure::Despawn(float time) {
  co_await engine::Seconds(time);
  // Invoked before Destroy, so listeners can still use the structure.
  onRemovedEvent.Invoke();
  engine::Destroy(&GetObject());
}

void MiningStructure::SetState(float state) {
  // Rounding recovers whole hits from a stored fraction: 0.67 x 3 = 2.01 gives 2 left and 1 taken.
  // The loss is counted from an untouched structure, so the parts must be sorted and still
  // complete when this runs.
  const int left = static_cast<int>(std::nearbyint(std::clamp(state, 0.0f, 1.0f) * hitsToBreak));
  const int taken = hitsToBreak - left;
  for (int i = 0; i < taken * partsPerHit && !parts.empty(); ++i) {
    if (parts.front()) parts.front()->GetObject().SetActive(false);
    parts.erase(parts.begin());
  }
  currentHP = left;
  CurrentState = static_cast<float>(left) / static_cast<float>(hitsToBreak);
  if (left == 0) GetObject().SetActive(false);
}

// Bypasses Break: no ore appears, no event is raised and nothing is destroyed.
void MiningStructure::SetAsBroken() {
  currentHP = 0.0;
  GetObject().SetActive(false);
}

ORVANE_REGISTER_COMPONENT(MiningStructure);

}  // namespace Orvane
