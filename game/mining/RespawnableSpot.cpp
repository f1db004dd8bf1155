/*
 * Keeps a spot filled by watching root's child count. Awake creates the first copy at once or
 * through ScheduleCreation, and Update schedules the next once root is empty. While a delayed
 * creation waits, underCooldownForRespawn keeps Update from scheduling another.
 */
#include "game/mining/RespawnableSpot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/mining/MiningStructure.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {

void RespawnableSpot::Reflect(engine::Visitor& v) {
  v("spawnTemplate", spawnTemplate);
  v("root", root);
  v("delayForFirstSpawn", delayForFirstSpawn);
  v("timeToRespawn", timeToRespawn);
}

std::string RespawnableSpot::Validate() const {
  if (!spawnTemplate) return "spawnTemplate names no template";
  if (delayForFirstSpawn < 0.0f) return "delayForFirstSpawn is below 0";
  if (timeToRespawn < 0.0f) return "timeToRespawn is below 0";
  return {};
}

void RespawnableSpot::Awake() {
  if (!root) root = &GetObject();
  // Children already under root stand in for the copy; Update takes over once they are gone.
  if (root->ChildCount() > 0) return;
  if (delayForFirstSpawn == 0.0f)
    CreateInstance();
  else
    ScheduleCreation(delayForFirstSpawn);
}

void RespawnableSpot::Update() {
  if (underCooldownForRespawn || !root || root->ChildCount() > 0) return;
  ScheduleCreation(timeToRespawn);
}

void RespawnableSpot::ScheduleCreation(float delay) {
  underCooldownForRespawn = true;
  KobResources::KobUtils::GenericCoroutines::DoAfterTime(
      delay, [this] { CreateInstance(); }, this);
}

void RespawnableSpot::CreateInstance() {
  // Lowered before the early return, so a creation that could not be carried out is scheduled
  // again by a later Update.
  underCooldownForRespawn = false;
  if (!spawnTemplate || !root) return;
  engine::Transform& spot = GetTransform();
  engine::Object* copy = engine::Instantiate(*spawnTemplate.Get(), spot.Position(), spot.Rotation(), root.Get());
  if (auto* structure = copy->GetComponent<MiningStructure>()) structure->blockRoot = &GetObject();
}

ORVANE_REGISTER_COMPONENT(RespawnableSpot);

}  // namespace Orvane
