/*
 * Takes ore pieces from a pool and moves them between ground and backpack modes. A ground piece
 * waits out a delay that Update watches, then its pickup child is switched on and can lead through
 * OnPickup to BeCollected, which raises OnBlockCollected. BeNotCollected puts a piece back into
 * the pickable state without a delay. FixedUpdate limits sideways speed while physics moves the
 * piece, and OnDisable clears the state that must not follow it into its next use.
 */
#include "game/mining/CollectableOre.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/economy/CurrencyCollectable.h"
#include "game/utils/ObjectPool.h"

namespace Orvane {

void CollectableOre::Reflect(engine::Visitor& v) {
  v("oreTable", oreTable);
  v("timeBeforeCollect", timeBeforeCollect);
  v("backpackRenderer", backpackRenderer);
  v("collectable", collectable);
  v("stackFullEvent", stackFullEvent);
  v("sideVelocityCap", sideVelocityCap);
  v.ReadOnly("sideVelocityCapSqr", sideVelocityCapSqr);
  v.ReadOnly("oreName", oreName);
}

std::string CollectableOre::Validate() const {
  if (sideVelocityCap < 0.0f) return "sideVelocityCap is below 0";
  if (timeBeforeCollect < 0.0f) return "timeBeforeCollect is below 0";
  return {};
}

CollectableOre* CollectableOre::GetOre(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                                       bool isBackpack) {
  engine::Object* copy = KobResources::KobUtils::ObjectPool::GetObject(kPoolId, position, rotation);
  CollectableOre* ore = copy ? copy->GetComponent<CollectableOre>() : nullptr;
  if (!ore) return nullptr;
  if (isBackpack)
    ore->SetAsBackpack();
  else
    ore->SetAsGround();
  ore->SetAsOre(name);
  ore->SetCurrency(name);
  return ore;
}

void CollectableOre::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  col = GetComponent<engine::Collider>();
  // Recomputes the root from the cap, since Reflect exposes the root as read-only and the cap may
  // differ from its default.
  SetSideVelocityCap(sideVelocityCap);
  // Linked once for the life of the piece: a pooled piece is switched on and off many times, and
  // the handler ignores pickups while the piece is off.
  if (collectable) ListenForLife(collectable->OnCollectableInstanceCollected, [this] { OnPickup(); });
}

void CollectableOre::SetSideVelocityCap(float cap) {
  sideVelocityCap = cap;
  sideVelocityCapSqr = std::sqrt(cap);
}

// A body's motion change re-adds it to the physics world: only when it really changes.
void CollectableOre::SetKinematic(bool kinematic) {
  if (rb && rb->isKinematic != kinematic) rb->SetIsKinematic(kinematic);
}

void CollectableOre::SetAsGround() {
  SetKinematic(false);
  if (col) col->SetEnabled(true);
  SetCollectable(false);
  // Dropped at time 10 with a delay of 0.7, the piece becomes pickable in the first Update at 10.7
  // or later.
  pickableAt_ = engine::Time::time() + timeBeforeCollect;
}

void CollectableOre::SetAsBackpack() {
  SetKinematic(true);
  if (col) col->SetEnabled(false);
  SetCollectable(false);
  // Cancels a delay left from ground mode, or Update would switch the pickup on while the piece is
  // carried.
  pickableAt_ = -1.0;
}

void CollectableOre::SetAsOre(const std::string& name) {
  const OreDefinition* kind = oreTable ? oreTable->Find(name) : nullptr;
  if (!kind) {
    engine::Log::Warning("[CollectableOre] There is not a definition for ore with name: {}", name);
    return;
  }
  if (backpackRenderer) kind->oreMaterial.ApplyTo(*backpackRenderer);
  if (oreName != name) oreName = name;
}

void CollectableOre::SetCollectable(bool on) {
  if (collectable) collectable->GetObject().SetActive(on);
}

void CollectableOre::SetCurrency(const std::string& currency) {
  if (collectable) collectable->SetCurrency(currency);
}

void CollectableOre::AddForce(const glm::vec3& direction) {
  if (rb) rb->SetVelocity(rb->Velocity() + direction);
}

void CollectableOre::OnPickup() {
  if (IsActiveAndEnabled()) BeCollected();
}

void CollectableOre::BeCollected() {
  // Both flags change before the event is raised, so a repeated pickup stops here, and a listener
  // may call BeNotCollected without its result being overwritten afterwards.
  if (!onGround || collected) return;
  collected = true;
  onGround = false;
  OnBlockCollected.Raise(*this);
}

void CollectableOre::BeNotCollected() {
  // Whatever the piece was doing (a flight it runs itself) ends here: it stays where it is.
  engine::StopAllRoutines(*this);
  // Ends a pending ground delay, as the piece becomes pickable right here.
  pickableAt_ = -1.0;
  collected = false;
  if (col) col->SetEnabled(true);
  SetCollectable(true);
  SetKinematic(true);
  onGround = true;
  if (!stackFullEvent.Empty()) stackFullEvent.Invoke();
}

void CollectableOre::Update() {
  if (pickableAt_ < 0.0 || engine::Time::time() < pickableAt_) return;
  // Back to the idle value, so this runs once per drop.
  pickableAt_ = -1.0;
  SetCollectable(true);
  onGround = true;
}

void CollectableOre::FixedUpdate() {
  if (!rb || rb->isKinematic) return;
  const glm::vec3 velocity = rb->Velocity();
  glm::vec3 side(velocity.x, 0.0f, velocity.z);
  const float squared = glm::dot(side, side);
  if (squared <= sideVelocityCap) return;
  // With a cap of 6 and a sideways velocity of (3, 4), squared is 25 and the factor about 2.449 /
  // 5 = 0.49, giving about (1.47, 1.96). The direction is kept, and the vertical speed is left
  // alone so falling is not slowed.
  side *= sideVelocityCapSqr / std::sqrt(squared);
  rb->SetVelocity({side.x, velocity.y, side.z});
}

void CollectableOre::OnDisable() {
  pickableAt_ = -1.0;
  // Stops the body so that a reused piece does not start with its old speed.
  if (rb) rb->SetVelocity(glm::vec3(0.0f));
  collected = false;
  onGround = false;
}

ORVANE_REGISTER_COMPONENT(CollectableOre);

}  // namespace Orvane
